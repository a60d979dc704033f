#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound: interleaved samples in [-1, 1], channels * frames of them.
struct WavData {
    int channels = 0;
    int frequency = 0;  // frames per second
    std::vector<float> samples;
};

// Reads RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or in the extensible
// header. Anything else, and every broken header, is logged naming `file` and gives nullopt; a data chunk
// cut short is read as far as it goes, with a warning.
struct WavReader {
    static std::optional<WavData> Read(std::span<const std::byte> bytes, std::string_view file);
};

}  // namespace engine
