/*
 * Writes the profile to disk and reads it back so that an interrupted save still leaves something
 * to load. TextOf produces the text, and Write puts it in a second file that then replaces the
 * real one. Read tries the real file first and falls back to that second file, keeping an
 * unreadable save under another name before a later save can replace it.
 */
#include "game/core/SaveFile.h"

#include <fmt/format.h>

#include "engine/assets/JsonCodec.h"
#include "engine/core/Log.h"
#include "game/core/PendingProfileChanges.h"
#include "game/core/ProfileChecks.h"

namespace game {

SaveFile::SaveFile(engine::Files& files, std::filesystem::path folder)
    : m_files(files),
      m_folder(std::move(folder)),
      m_path(m_folder / PlayerDataKey),
      m_nextPath(m_folder / PlayerDataKeyNext) {}

// The order matters: pending changes and float corrections alter the profile, so both come before
// the hash. A hash taken earlier would not match the written fields, and ProfileLoader would
// reject the save as corrupted.
std::string SaveFile::TextOf(LocalPlayerProfile& profile) {
    PendingProfileChanges::FlushAll();
    ProfileChecks::BeforeWrite(profile, PlayerDataKey);
    profile.version = ProfileVersion;
    profile.hash = profile.GenerateHashCode(ProfileVersion);
    engine::JsonWriter writer(PlayerDataKey);
    return engine::ToJsonText(profile, writer);
}

engine::FileStatus SaveFile::Write(std::string_view text) {
    if (engine::FileStatus made = m_files.CreateDirectories(m_folder); !made) return made;
    engine::FileStatus status = m_files.WriteText(m_nextPath, text);
    // The old save stays in place until the new text is completely written, so a failed write does
    // not touch it.
    if (status) status = m_files.AtomicReplace(m_nextPath, m_path);
    // Removes the leftover so that a later Read does not consider it. The caller still gets the
    // original error, even when the removal fails.
    if (!status && m_files.Exists(m_nextPath)) {
        if (engine::FileStatus removed = m_files.Delete(m_nextPath); !removed)
            engine::Log::Warning("Could not remove the unfinished save: {}", removed.error);
    }
    return status;
}

ProfileLoadResult SaveFile::Load(const std::filesystem::path& path, int difficultyCount) const {
    engine::FileResult<std::string> read = m_files.ReadText(path, ProfileLoader::kMaxBytes);
    if (!read) return ProfileLoadResult{nullptr, read.error};
    return ProfileLoader::FromText(read.value, path.filename().string(), difficultyCount);
}

SaveFile::ReadResult SaveFile::Read(int difficultyCount) {
    ReadResult result;
    ProfileLoadResult save;
    const bool hasSave = m_files.Exists(m_path);
    if (hasSave) {
        save = Load(m_path, difficultyCount);
        if (save.profile != nullptr) {
            result.status = ReadResult::Status::Loaded;
            result.profile = std::move(save.profile);
            return result;
        }
    }
    // Reached only when the real save is missing or did not load; a good save wins over a leftover
    // second file.
    if (m_files.Exists(m_nextPath)) {
        ProfileLoadResult next = Load(m_nextPath, difficultyCount);
        if (next.profile != nullptr) {
            engine::Log::Warning("{} is {}; using {}, which a save left before replacing it", m_path.string(),
                                 hasSave ? "unreadable" : "missing", m_nextPath.string());
            if (hasSave) {
                const KeepResult kept = KeepAside(m_path);
                if (kept.error.empty()) {
                    engine::Log::Warning("Kept the unreadable {} as {}", m_path.string(), kept.kept.string());
                } else {
                    engine::Log::Error("Could not keep the unreadable {}; the next save replaces it: {}",
                                       m_path.string(), kept.error);
                }
            }
            result.status = ReadResult::Status::Loaded;
            result.profile = std::move(next.profile);
            return result;
        }
        engine::Log::Warning("Ignoring {}, left unfinished by an interrupted save: {}", m_nextPath.string(),
                             next.error);
    }
    // With neither file present, the result goes back with its default status, which tells a first
    // run from a failed load.
    if (hasSave) {
        result.status = ReadResult::Status::Failed;
        result.error = std::move(save.error);
        result.unreadable = m_path;
    }
    return result;
}

// Tries the plain name, then the suffixes .1, .2 and so on, and returns the first free one. When
// all are taken it returns the last one tried, so KeepAside reuses that name.
std::filesystem::path SaveFile::CorruptCopyPath() const {
    std::filesystem::path last;
    for (int i = 0; i < kMaxCorruptCopies; ++i) {
        last = m_folder /
               (i == 0 ? std::string(PlayerDataKeyCorrupt) : fmt::format("{}.{}", PlayerDataKeyCorrupt, i));
        if (!m_files.Exists(last)) return last;
    }
    return last;
}

SaveFile::KeepResult SaveFile::KeepAside(const std::filesystem::path& unreadable) {
    const std::filesystem::path target = CorruptCopyPath();
    // Read no further than a save can be: a larger file is moved, not copied.
    const engine::FileResult<std::string> text = m_files.ReadText(unreadable, ProfileLoader::kMaxBytes);
    // Copying comes first because it leaves the unreadable file where it is; the move below is the
    // fallback when reading or writing fails.
    const engine::FileStatus copied =
        text ? m_files.WriteText(target, text.value) : engine::FileStatus{text.error};
    if (copied) return KeepResult{target, {}};
    const engine::FileStatus renamed = m_files.AtomicReplace(unreadable, target);
    if (renamed) {
        engine::Log::Warning("Could not copy {} ({}); moved it to {}", unreadable.string(), copied.error,
                             target.string());
        return KeepResult{target, {}};
    }
    return KeepResult{{}, fmt::format("{}; {}", copied.error, renamed.error)};
}

}  // namespace game
