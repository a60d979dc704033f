// The save file's cost for a large profile: 10 characters with 200 inventory entries each. Save is the whole
// write (corrections, hash, JSON, write with fsync, atomic rename) to a real folder; load is read, parse,
// validate and the load checks.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/assets/DiskFiles.h"
#include "engine/core/LogCapture.h"
#include "game/core/LocalPlayerProfile.h"
#include "game/core/ProfileLoader.h"
#include "game/core/SaveFile.h"

namespace {

// Sizes the profile: 10 × 200 = 2000 inventory entries. The corpses add 10 × 20 = 200 more, so a
// save writes 2200 item records before equipment is counted.
constexpr int kCharacters = 10;
constexpr int kEntries = 200;

// Builds the same content on each call, with no random input, so the save, text and load timings
// all concern an equal profile.
std::shared_ptr<game::LocalPlayerProfile> LargeProfile() {
    auto profile = std::make_shared<game::LocalPlayerProfile>();
    for (int c = 0; c < kCharacters; ++c) {
        auto character = std::make_shared<game::CharacterProfile>();
        character->Name = "Character " + std::to_string(c);
        character->CurrentZone = game::CharacterProfile::kDefaultZone;
        for (int e = 0; e < kEntries; ++e) {
            // The id ends in one of 50 suffixes, so each id occurs four times per character, while
            // count and charges cycle at other lengths. For e = 57 the id ends in 1007, the count
            // is 18 and Charges is 1.
            auto entry = std::make_shared<game::InventoryItem>(
                "5a1eab1e-a1a5-fade-d0c5-f01ded1a" + std::to_string(1000 + e % 50), 1 + e % 20);
            entry->Charges = e % 7;
            character->Inventory.push_back(entry);
        }
        // Equipment is given pointers to items already in the inventory, not new items.
        character->Equipment.EquipmentMap.Set(game::EquipmentSlot::Main_Weapon, character->Inventory[0]);
        character->Equipment.EquipmentMap.Set(game::EquipmentSlot::Chest, character->Inventory[1]);
        character->Quests = {"quest-1", "quest-2", "quest-3"};
        character->Zones = {{"zone-1", 3, true}, {"zone-2", 0, false}};
        auto corpse = std::make_shared<game::Location>();
        corpse->Id = "0d6f0b36-1c5b-4c38-9a39-8a6c7f2d9e10";
        corpse->LocationType = game::LocationType::Corpse;
        // These are copies, so the corpse shares no item object with the character. The loop needs
        // kEntries to be at least 20.
        for (int e = 0; e < 20; ++e)
            corpse->Inventory.push_back(std::make_shared<game::InventoryItem>(*character->Inventory[e]));
        character->WorldState.Locations.push_back(corpse);
        profile->CharacterProfiles.push_back(character);
    }
    return profile;
}

// A fresh folder under the system's temporary folder, removed at the end.
struct TemporaryFolder {
    // The process id keeps two runs at the same time out of each other's folder.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("survival-bench-save-" + std::to_string(::getpid()));
    TemporaryFolder() { std::filesystem::create_directories(path); }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
};

void SaveToDisk(benchmark::State& state) {
    const engine::ScopedLogCapture quiet;
    // Declared before the files and the save, so it is destroyed after them and the folder
    // outlives its users.
    const TemporaryFolder folder;
    engine::DiskFiles files;
    game::SaveFile save(files, folder.path);
    const auto profile = LargeProfile();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The text is made inside the loop, so its cost counts towards the save. ProfileToText
        // times that part alone.
        const std::string text = game::SaveFile::TextOf(*profile);
        if (!save.Write(text)) state.SkipWithError("the write failed");
        bytes = text.size();
    }
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(SaveToDisk)->Unit(benchmark::kMillisecond);

void ProfileToText(benchmark::State& state) {
    const engine::ScopedLogCapture quiet;
    const auto profile = LargeProfile();
    for (auto _ : state)
        benchmark::DoNotOptimize(game::SaveFile::TextOf(*profile));
}
BENCHMARK(ProfileToText)->Unit(benchmark::kMillisecond);

void LoadFromDisk(benchmark::State& state) {
    const engine::ScopedLogCapture quiet;
    const TemporaryFolder folder;
    engine::DiskFiles files;
    game::SaveFile save(files, folder.path);
    const auto profile = LargeProfile();
    // Written once before the timed loop, so each iteration reads the same file and no write is
    // timed.
    if (!save.Write(game::SaveFile::TextOf(*profile))) state.SkipWithError("the write failed");
    for (auto _ : state) {
        const game::SaveFile::ReadResult read = save.Read(3);
        if (read.status != game::SaveFile::ReadResult::Status::Loaded) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(read.profile);
    }
}
BENCHMARK(LoadFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
