#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/LocalPlayerProfile.h"

namespace game {

// What reading one save text gave: a profile, or the reason there is none.
struct ProfileLoadResult {
    std::shared_ptr<LocalPlayerProfile> profile;  // empty on failure
    std::string error;                            // why it failed; empty on success
};

// Turns the text of a save file into a validated profile. The text is outside input: any text gives either
// a profile that the game can use or an error, never a crash.
struct ProfileLoader {
    // Limits checked before parsing, so that no text can exhaust the stack or the memory. A save of ten
    // characters with 200 entries each is about 300 kB, 60,000 values and 9 levels deep.
    static constexpr std::size_t kMaxBytes = 32u * 1024u * 1024u;
    static constexpr std::size_t kMaxValues = 1'000'000;
    static constexpr int kMaxDepth = 64;
    // A character is a large record: this many keep a file's memory within about a megabyte per
    // kilobyte of text.
    static constexpr std::size_t kMaxCharacters = 1000;

    // Parses (refusing text over the limits, non-JSON text, more than kMaxCharacters characters and a root
    // that is not an object), reads the fields (a field of the wrong type is logged and keeps its default),
    // checks the version and the integrity hash ("Unsupported profile version {v}.", "Looks like the save
    // data is corrupted!"), then applies ProfileChecks::AfterLoad. `source` names the file in messages.
    // An ordinary save is read straight from the text; one with anything to report goes through a JSON
    // document, which reports it.
    static ProfileLoadResult FromText(std::string_view text, std::string_view source, int difficultyCount);
};

}  // namespace game
