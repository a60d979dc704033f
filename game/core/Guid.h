#pragma once

#include <string>
#include <string_view>

namespace game {

// GUID texts as the game stores them: 36 characters, lower-case hexadecimal in the 8-4-4-4-12 form with
// hyphens ("5a1eab1e-a1a5-fade-d0c5-f01ded1abe15").
struct Guid {
    static constexpr std::size_t kLength = 36;

    // True for exactly that form (upper-case digits, braces or other lengths are refused).
    static bool IsValid(std::string_view text);
    // Where new GUIDs are drawn from. The engine random repeats under a fixed seed, so tests and seeded runs
    // are reproducible; a normal run uses the system's entropy, so that no two installations share an id.
    // Either way an id takes the same draws from the engine random.
    enum class Source { EngineRandom, Entropy };
    static void SetSource(Source source);

    // A new random (version 4) GUID text, drawn from the current source (the engine random until set).
    static std::string NewText();
};

}  // namespace game
