// Reads a PNG (8-bit RGB or RGBA, not interlaced) with zlib and prints what the window tests look at:
//   png_probe FILE [X Y W H]...
//   size W H
//   colours N              distinct RGB colours
//   region X Y W H: R G B  mean colour of the region (pixels from the top left)
// Exits 1, saying why, when the file is not such a PNG.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads four bytes, highest first: 00 00 01 2C gives 300. Each byte is widened before the shift,
// so a top byte of 0x80 or more doesn't overflow an int. The caller must make sure that at + 3 is
// inside the buffer.
std::uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "png_probe: %s\n", why.c_str());
    return 1;
}

// Picks whichever of left, above and upper left is nearest to a + b - c, with ties going in that
// order. For 50, 60 and 40 the estimate is 70, the distances are 20, 10 and 30, and the result is
// 60.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (argc - 2) % 4 != 0) return Fail("usage: png_probe FILE [X Y W H]...");
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), {}};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A file that can't be opened reads as empty and ends here too.
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin()))
        return Fail("not a PNG file");
    std::uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<unsigned char> compressed;
    // 12 bytes is the smallest chunk: length, type and CRC around no data.
    for (size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = U32(file, at);
        if (at + 12 + length > file.size()) return Fail("a chunk runs past the end of the file");
        const std::string type(file.begin() + static_cast<long>(at + 4),
                               file.begin() + static_cast<long>(at + 8));
        // The CRC covers the type as well as the data, hence the start at + 4 and the length + 4.
        if (crc32(0, file.data() + at + 4, length + 4) != U32(file, at + 8 + length))
            return Fail("bad CRC in chunk " + type);
        const unsigned char* data = file.data() + at + 8;
        if (type == "IHDR") {
            width = U32(file, at + 8), height = U32(file, at + 12);
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0)
                return Fail("only 8-bit RGB or RGBA without interlacing is read");
            channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several of these chunks, so they are joined before
            // inflating.
            compressed.insert(compressed.end(), data, data + length);
        }
        at += 12 + length;
    }
    if (width == 0 || height == 0) return Fail("no image header");
    const size_t stride = width * static_cast<size_t>(channels);
    // Each row has one filter byte before its pixels. A 100 by 50 RGB image has a stride of 300
    // and needs 301 * 50 = 15050 bytes.
    std::vector<unsigned char> raw((stride + 1) * height);
    uLongf rawSize = raw.size();
    // rawSize goes in as the capacity and comes back as the bytes written. A stream that is too
    // short still returns Z_OK, so the size is compared as well.
    if (uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK ||
        rawSize != raw.size())
        return Fail("the image data does not inflate to its size");
    std::vector<unsigned char> pixels(stride * height);
    for (size_t y = 0; y < height; ++y) {
        const unsigned char filter = raw[y * (stride + 1)];
        for (size_t x = 0; x < stride; ++x) {
            const int value = raw[y * (stride + 1) + 1 + x];
            // Neighbours come from the rows already rebuilt, not from raw, and count as 0 outside
            // the image. Left means the same channel one pixel back, so 3 or 4 bytes.
            const int a = x >= static_cast<size_t>(channels) ? pixels[y * stride + x - channels] : 0;
            const int b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const int c =
                x >= static_cast<size_t>(channels) && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            const int predictor = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? Paeth(a, b, c)
                                                : 0;
            if (filter > 4) return Fail("unknown row filter");
            // The cast wraps modulo 256, as the filters require: 200 + 100 gives 44.
            pixels[y * stride + x] = static_cast<unsigned char>(value + predictor);
        }
    }
    std::printf("size %u %u\n", width, height);
    std::set<std::uint32_t> colours;
    // Alpha is left out of the key, so pixels differing only in alpha count as one colour.
    for (size_t i = 0; i < pixels.size(); i += static_cast<size_t>(channels))
        colours.insert((std::uint32_t{pixels[i]} << 16) | (std::uint32_t{pixels[i + 1]} << 8) |
                       pixels[i + 2]);
    std::printf("colours %zu\n", colours.size());
    for (int arg = 2; arg + 3 < argc; arg += 4) {
        const long x0 = std::atol(argv[arg]), y0 = std::atol(argv[arg + 1]);
        const long w = std::atol(argv[arg + 2]), h = std::atol(argv[arg + 3]);
        // Refusing empty regions also keeps the divisor n above zero. The size and colours lines
        // have been printed by the time a bad region fails.
        if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > static_cast<long>(width) ||
            y0 + h > static_cast<long>(height))
            return Fail("region outside the image");
        double sum[3] = {0, 0, 0};
        for (long y = y0; y < y0 + h; ++y)
            for (long x = x0; x < x0 + w; ++x)
                for (int k = 0; k < 3; ++k)
                    sum[k] += pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x * channels + k)];
        const double n = static_cast<double>(w * h);
        std::printf("region %ld %ld %ld %ld: %.0f %.0f %.0f\n", x0, y0, w, h, sum[0] / n, sum[1] / n,
                    sum[2] / n);
    }
    return 0;
}
