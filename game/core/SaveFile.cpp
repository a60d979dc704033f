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
    if (status) status = m_files.AtomicReplace(m_nextPath, m_path);
    if (!status && m_files.Exists(m_nextPath)) {
        if (engine::FileStatus removed = m_files.Delete(m_nextPath); !removed)
            engine::Log::Warning("Could not remove the unfinished save: {}", removed.error);
    }
    return status;
}

ProfileLoadResult SaveFile::Load(const std::filesystem::path& path, int difficultyCount) const {
    engine::FileResult<std::string> read = m_files.ReadText(path);
    if (!read) return ProfileLoadResult{nullptr, read.error};
    return ProfileLoader::FromText(read.value, path.filename().string(), difficultyCount);
}

SaveFile::ReadResult SaveFile::Read(int difficultyCount) const {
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
    if (m_files.Exists(m_nextPath)) {
        ProfileLoadResult next = Load(m_nextPath, difficultyCount);
        if (next.profile != nullptr) {
            engine::Log::Warning("{} is {}; using {}, which a save left before replacing it", m_path.string(),
                                 hasSave ? "unreadable" : "missing", m_nextPath.string());
            result.status = ReadResult::Status::Loaded;
            result.profile = std::move(next.profile);
            return result;
        }
        engine::Log::Warning("Ignoring {}, left unfinished by an interrupted save: {}", m_nextPath.string(),
                             next.error);
    }
    if (hasSave) {
        result.status = ReadResult::Status::Failed;
        result.error = std::move(save.error);
        result.unreadable = m_path;
    }
    return result;
}

}  // namespace game
