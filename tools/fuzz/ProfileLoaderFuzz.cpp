// Feeds arbitrary text to the save file's loader. Whatever the text, the loader gives a profile or an error
// and never crashes; and any profile it gives, or any profile whose only fault was its hash, saves to a text
// that loads again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/LogCapture.h"
#include "game/core/ProfileChecks.h"
#include "game/core/ProfileLoader.h"
#include "game/core/SaveFile.h"

namespace {

constexpr int kDifficultyCount = 3;
constexpr const char* kHashMismatch = "Looks like the save data is corrupted!";

void Require(bool condition, const char* what, const std::string& detail) {
    if (condition) return;
    std::fprintf(stderr, "ProfileLoaderFuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

void CheckLoadsAgain(game::LocalPlayerProfile& profile) {
    const std::string text = game::SaveFile::TextOf(profile);
    const game::ProfileLoadResult again = game::ProfileLoader::FromText(text, "player.dat", kDifficultyCount);
    Require(again.profile != nullptr, "a saved profile does not load", again.error);
    Require(game::SaveFile::TextOf(*again.profile) == text,
            "a saved profile changes when loaded and saved again", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ScopedLogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::ProfileLoadResult loaded =
        game::ProfileLoader::FromText(text, "player.dat", kDifficultyCount);
    Require(loaded.profile != nullptr || !loaded.error.empty(), "no profile and no error", std::string(text));
    if (loaded.profile != nullptr) {
        CheckLoadsAgain(*loaded.profile);
    } else if (loaded.error == kHashMismatch) {
        // Everything but the hash was readable: what the corrections make of it must save and load.
        game::LocalPlayerProfile profile;
        engine::JsonReader reader("player.dat");
        Require(engine::FromJsonText(text, profile, reader), "readable text no longer parses",
                std::string(text));
        game::ProfileChecks::AfterLoad(profile, kDifficultyCount, "player.dat");
        CheckLoadsAgain(profile);
    }
    return 0;
}
