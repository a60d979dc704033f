/*
 * Encodes images with PngWriter and reads the bytes back through zlib's own crc32 and uncompress,
 * so the encoder is not checked against itself. In the round trip Gradient makes the pixels,
 * Encode turns them into a file, Chunks splits that file, uncompress inflates the middle chunk and
 * Unfiltered drops the filter bytes, which must leave the original pixels. The other tests look at
 * the size of a blank frame and at two failures, each of which must log exactly one error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/window/PngWriter.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// PNG stores its integers with the high byte first: 00 00 02 80 reads as 640. Each byte is widened
// to 32 unsigned bits before the shift, so a top byte of 0x80 or more cannot run into a sign bit.
// The caller makes sure that at + 3 is inside the vector.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Reads the chunks back with zlib's own CRC, failing the test on a wrong check value.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& file) {
    std::vector<Chunk> chunks;
    // The first chunk follows the 8 byte signature. A chunk is at least 12 bytes (length, type and
    // CRC of 4 each), so the loop condition keeps the header reads inside the file.
    size_t at = 8;
    while (at + 12 <= file.size()) {
        const std::uint32_t length = ReadU32(file, at);
        Chunk chunk{std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                file.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                    std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                              file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length))};
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the count length + 4.
        const uLong crc = crc32(0, file.data() + at + 4, length + 4);
        EXPECT_EQ(ReadU32(file, at + 8 + length), crc) << chunk.type;
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    // Stray bytes after the last chunk, too few to form another, would leave the position short of
    // the file's end.
    EXPECT_EQ(at, file.size());
    return chunks;
}

// Red follows x, green y and blue both, so swapped rows, columns or channels change the result.
// The casts wrap: column 256 of a 640 wide image has red 0 again.
RgbaImage Gradient(int width, int height) {
    RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.insert(image.pixels.end(),
                                {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                 static_cast<std::uint8_t>(x ^ y), 200});
    return image;
}

// Each row of the decoded data: a filter byte of 0, then the row's pixels.
std::vector<std::uint8_t> Unfiltered(const std::vector<std::uint8_t>& inflated, int width, int height) {
    std::vector<std::uint8_t> pixels;
    // At width 3 a row is 3 * 4 + 1 = 13 bytes, so row 1 has its filter byte at 13 and its pixels
    // at 14 to 25.
    const size_t row = static_cast<size_t>(width) * 4 + 1;
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(inflated[row * static_cast<size_t>(y)], 0);
        const auto begin = inflated.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y) + 1);
        pixels.insert(pixels.end(), begin, begin + static_cast<std::ptrdiff_t>(row - 1));
    }
    return pixels;
}

class PngRoundTrip : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PngRoundTrip, ZlibReadsBackThePixelsRowByRow) {
    const auto [width, height] = GetParam();
    const RgbaImage image = Gradient(width, height);
    const std::vector<std::uint8_t> file = PngWriter::Encode(image);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    const std::vector<Chunk> chunks = Chunks(file);
    // With exactly three chunks all the compressed pixels sit in chunks[1], which can therefore be
    // inflated alone.
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(ReadU32(chunks[0].data, 0), static_cast<std::uint32_t>(width));
    EXPECT_EQ(ReadU32(chunks[0].data, 4), static_cast<std::uint32_t>(height));
    // The five bytes after the two sizes: 8 bits a channel, colour type 6 (RGBA), then the
    // standard compression, filtering and no interlacing.
    EXPECT_THAT(std::vector<std::uint8_t>(chunks[0].data.begin() + 8, chunks[0].data.end()),
                ElementsAre(8, 6, 0, 0, 0));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");

    std::vector<std::uint8_t> inflated((static_cast<size_t>(width) * 4 + 1) * static_cast<size_t>(height));
    // Goes in as the room in the buffer and comes back as the bytes written; for 640 x 360 both
    // must be 2561 * 360 = 921960.
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    ASSERT_EQ(size, inflated.size());
    EXPECT_EQ(Unfiltered(inflated, width, height), image.pixels);
}

// One pixel; a tiny image; one over 64 kB of pixels; a frame-sized one.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(std::pair{1, 1}, std::pair{3, 2}, std::pair{128, 128},
                                           std::pair{640, 360}));

TEST(PngWriter, BlankFrameIsCompressed) {
    const RgbaImage blank{1280, 720, std::vector<std::uint8_t>(1280u * 720u * 4u, 0)};
    EXPECT_LT(PngWriter::Encode(blank).size(), 64u * 1024u);  // 3.7 MB raw
}

TEST(PngWriter, ImageWithTheWrongPixelCountEncodesAsNothingAndSaysSo) {
    // Must exist before the call whose errors it collects.
    ScopedLogCapture log;
    RgbaImage image{4, 4, std::vector<std::uint8_t>(10)};
    EXPECT_TRUE(PngWriter::Encode(image).empty());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("4 x 4 image needs 64 bytes of pixels, not 10")));
}

TEST(PngWriter, UnwritablePathFailsNamingThePath) {
    ScopedLogCapture log;
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/shot.png", Gradient(2, 2)));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("/nonexistent-folder/shot.png")));
}

}  // namespace
}  // namespace engine
