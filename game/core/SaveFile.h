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
    // Where an unreadable save is kept before the player's choice starts a new profile over it.
    static constexpr const char* PlayerDataKeyCorrupt = "player.dat.corrupt";

    struct ReadResult {
        enum class Status { Missing, Loaded, Failed };
        Status status = Status::Missing;
        std::shared_ptr<LocalPlayerProfile> profile;  // when Loaded
        std::string error;                            // when Failed
        std::filesystem::path unreadable;             // when Failed: the file that could not be used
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
    // that was cut off before its rename (logged as a warning); else Failed with the save's error. A next
    // file that does not load is a write cut off half way and counts as absent.
    ReadResult Read(int difficultyCount) const;

private:
    ProfileLoadResult Load(const std::filesystem::path& path, int difficultyCount) const;

    engine::Files& m_files;
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    std::filesystem::path m_nextPath;
};

}  // namespace game
