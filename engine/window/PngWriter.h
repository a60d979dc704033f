#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGBA picture, rows from the top down (as image files keep them).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

// PNG files without a compression library: the image data goes in stored (uncompressed) deflate blocks, so
// files are about the size of the raw pixels plus a byte a row.
class PngWriter {
public:
    // The whole file. An image whose pixel count does not match its size encodes as empty (logged).
    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    // Encodes and writes `path`, replacing it; false (logged with the path and the reason) when it fails.
    static bool Write(const std::string& path, const RgbaImage& image);
};

}  // namespace engine
