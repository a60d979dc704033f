/*
 * Encodes an RGBA picture as PNG bytes in memory and writes them to a file. Encode puts a filter
 * byte before each row, compresses the rows with zlib and wraps header, data and end in chunks. An
 * empty vector signals failure at each stage, and Write opens the path only when it has bytes, so
 * a failed encode leaves an existing file untouched.
 */
#include "engine/window/PngWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <zlib.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// PNG integers are big-endian: 258 is stored as 0, 0, 1, 2.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the checksum covers type and data, so `start` is taken
// after the length. An empty chunk such as IEND therefore takes 12 bytes.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out,
           static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// The zlib stream of `raw`; empty (after a logged error) when zlib fails.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw) {
    // compressBound gives the worst case, so the buffer is large enough for any input. compress2
    // then sets `size` to the bytes used, and the resize below trims the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    const int status = compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED);
    if (status != Z_OK) {
        Log::Error("PNG: zlib could not compress {} bytes (status {})", raw.size(), status);
        return {};
    }
    out.resize(size);
    return out;
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // The row copies below do not check bounds, so the pixel count must match first: a 2 x 2 image
    // needs exactly 16 bytes.
    if (image.empty() || image.pixels.size() != rowBytes * static_cast<size_t>(image.height)) {
        Log::Error("PNG: a {} x {} image needs {} bytes of pixels, not {}", image.width, image.height,
                   image.empty() ? 0 : rowBytes * static_cast<size_t>(image.height), image.pixels.size());
        return {};
    }
    std::vector<std::uint8_t> raw;
    // One extra byte a row holds the filter type, so a 2 x 2 image gives 18 bytes.
    raw.reserve((rowBytes + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter: none
        const auto row =
            image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    PutChunk(out, "IHDR", header);
    const std::vector<std::uint8_t> compressed = Deflate(raw);
    if (compressed.empty()) return {};
    PutChunk(out, "IDAT", compressed);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, const RgbaImage& image) {
    const std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        Log::Error("PNG: nothing written to {}", path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Each step runs only while the stream is good, so the one test after the flush covers
    // opening, writing and flushing.
    if (file)
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file) file.flush();
    if (!file) {
        Log::Error("PNG: could not write {}: {}", path, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
