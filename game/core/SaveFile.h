#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/Files.h"
#include "game/core/ProfileLoader.h"

namespace game {

// "player.dat" in the data folder, written through "player_next.dat" so that it is never half-written:
// the new text is written to the next file and flushed, then renamed over the save in one step.
class SaveFile {
public:
    static constexpr int ProfileVersion = 3;
    static constexpr const char* PlayerDataKey = "player.dat";
    static constexpr const char* PlayerDataKeyNext = "player_next.dat";
    // Where an unreadable save is kept before a new profile is started over it: the first one here, later
    // ones numbered after it (".1", ".2"). Once all are taken the last is replaced, so the first damaged
    // files stay and the folder never holds more than kMaxCorruptCopies of them.
    static constexpr const char* PlayerDataKeyCorrupt = "player.dat.corrupt";
    static constexpr int kMaxCorruptCopies = 3;

    struct ReadResult {
        enum class Status { Missing, Loaded, Failed };
        Status status = Status::Missing;
        std::shared_ptr<LocalPlayerProfile> profile;  // when Loaded
        std::string error;                            // when Failed
        std::filesystem::path unreadable;             // when Failed: the file that could not be used
    };

    struct KeepResult {
        std::filesystem::path kept;  // where the file now is (or its copy); empty on failure
        std::string error;           // why it could not be kept
    };

    SaveFile(engine::Files& files, std::filesystem::path folder);

    // The text a save writes: the bound inventories' pending changes copied in, non-finite floats corrected,
    // version 3 and the integrity hash stamped into the profile, then its compact JSON.
    static std::string TextOf(LocalPlayerProfile& profile);

    const std::filesystem::path& path() const { return m_path; }
    const std::filesystem::path& nextPath() const { return m_nextPath; }

    // Writes `text` as the save. On failure the previous save is untouched, the next file is removed (when
    // it can be) and the error says what failed.
    engine::FileStatus Write(std::string_view text);
    // Missing when neither file exists. The save when it loads; else a complete next file left by a write
    // that was cut off before its rename (logged as a warning; the unreadable save is kept aside first, as
    // KeepAside does); else Failed with the save's error. A next file that does not load is a write cut off
    // half way and counts as absent. A file over ProfileLoader::kMaxBytes, or one that is not a regular file,
    // is refused without being read.
    ReadResult Read(int difficultyCount);
    // Keeps an unreadable file under the next free corrupt-copy name: copied, or when it cannot be copied
    // (unreadable to this user, a folder) renamed there. Fails only when neither works.
    KeepResult KeepAside(const std::filesystem::path& unreadable);

private:
    ProfileLoadResult Load(const std::filesystem::path& path, int difficultyCount) const;
    std::filesystem::path CorruptCopyPath() const;

    engine::Files& m_files;
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    std::filesystem::path m_nextPath;
};

}  // namespace game
