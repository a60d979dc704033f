/*
 * Builds small WAV files in memory, byte by byte, and checks what the reader makes of them:
 * decoded floats, a single error, or a warning with partial data. The byte helpers feed one file
 * builder, whose output goes into the tables of good and broken cases and into the resource test.
 * That last test writes such a file to a temporary folder, then loads it through the JSON that
 * names it. Other tests check how a clip treats writes that overrun it and sizes out of range.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::Pointwise;

// Appends the low `bytes` bytes of `value`, least significant first, as RIFF stores numbers,
// whatever the host's byte order. 8000 in 2 bytes becomes 0x40, 0x1F. `bytes` must not exceed 4,
// or the shift would reach the width of uint32_t.
void Put(std::vector<std::byte>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}

// Copies exactly four characters without the terminator, so shorter names need padding, as in "fmt
// ".
void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>(tag[i]));
}

// A RIFF WAVE file around `data`; `declaredData` overrides the data chunk's size field.
std::vector<std::byte> Wav(uint16_t tag, int channels, int bits, const std::vector<std::byte>& data,
                           bool extensible = false, int64_t declaredData = -1) {
    std::vector<std::byte> fmt;
    // An extensible header puts 0xFFFE here and moves the real tag into the sub-format below.
    Put(fmt, extensible ? 0xFFFE : tag, 2);
    Put(fmt, static_cast<uint32_t>(channels), 2);
    Put(fmt, 8000, 4);
    // Bytes per second, then bytes per frame: 16-bit stereo gives 32000 and 4.
    Put(fmt, static_cast<uint32_t>(8000 * channels * bits / 8), 4);
    Put(fmt, static_cast<uint32_t>(channels * bits / 8), 2);
    Put(fmt, static_cast<uint32_t>(bits), 2);
    if (extensible) {
        // The 22 bytes that follow are valid bits, channel mask and a 16-byte sub-format that
        // starts with the tag. The chunk grows from 16 to 40 bytes.
        Put(fmt, 22, 2);
        Put(fmt, static_cast<uint32_t>(bits), 2);
        Put(fmt, 0, 4);
        Put(fmt, tag, 2);
        for (int i = 0; i < 14; ++i)
            fmt.push_back(std::byte{0});
    }
    std::vector<std::byte> file;
    PutTag(file, "RIFF");
    // The RIFF size stays 0, so the good cases also need a reader that does not limit itself to
    // it.
    Put(file, 0, 4);
    PutTag(file, "WAVE");
    PutTag(file, "LIST");  // a chunk of no interest, skipped
    // RIFF chunks start at even offsets, so a size of 3 takes up 4 bytes. A reader that skips just
    // 3 would miss the next tag by one byte.
    Put(file, 3, 4);
    for (int i = 0; i < 4; ++i)
        file.push_back(std::byte{0});  // 3 bytes and the padding byte
    PutTag(file, "fmt ");
    Put(file, static_cast<uint32_t>(fmt.size()), 4);
    file.insert(file.end(), fmt.begin(), fmt.end());
    PutTag(file, "data");
    // A negative `declaredData` means the true size; any other value makes the header disagree
    // with the bytes that follow.
    Put(file, static_cast<uint32_t>(declaredData >= 0 ? declaredData : static_cast<int64_t>(data.size())), 4);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

std::vector<std::byte> Samples(std::initializer_list<uint32_t> values, int bytes) {
    std::vector<std::byte> out;
    for (uint32_t value : values)
        Put(out, value, bytes);
    return out;
}

struct FormatCase {
    const char* name;
    std::vector<std::byte> file;
    int channels;
    std::vector<float> samples;
    // GoogleTest finds this through argument lookup and prints the name in failures instead of the
    // file's bytes.
    friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }
};

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, DecodeToFloatsInPlusMinusOne) {
    const std::optional<WavData> wav = WavReader::Read(GetParam().file, "test.wav");
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->channels, GetParam().channels);
    EXPECT_EQ(wav->frequency, 8000);
    EXPECT_THAT(wav->samples, Pointwise(FloatNear(1e-6f), GetParam().samples));
}

// Goes through memcpy because reading a float through a uint32_t pointer is undefined behaviour.
uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Each expected value is the sample over half its range. 8-bit samples are unsigned around 128, so
// 192 gives (192 - 128) / 128 = 0.5. Wider PCM is signed: 0x8000 gives -32768 / 32768 = -1, and
// 0xC00000 in 24 bits gives -0.5, which needs sign extension.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavFormats,
    ::testing::Values(FormatCase{"pcm8", Wav(1, 1, 8, Samples({0, 128, 192}, 1)), 1, {-1.0f, 0.0f, 0.5f}},
                      FormatCase{
                          "pcm16stereo", Wav(1, 2, 16, Samples({0x8000, 0x4000}, 2)), 2, {-1.0f, 0.5f}},
                      FormatCase{"pcm24", Wav(1, 1, 24, Samples({0x400000, 0xC00000}, 3)), 1, {0.5f, -0.5f}},
                      FormatCase{"pcm32", Wav(1, 1, 32, Samples({0x40000000}, 4)), 1, {0.5f}},
                      FormatCase{"float", Wav(3, 1, 32, Samples({FloatBits(-0.25f)}, 4)), 1, {-0.25f}},
                      FormatCase{"extensible", Wav(1, 1, 16, Samples({0x4000}, 2), true), 1, {0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    std::vector<std::byte> file;
    const char* error;
    friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

class BrokenWav : public ::testing::TestWithParam<BrokenCase> {};

// ElementsAre with one matcher demands exactly one error, holding both the file name and the
// reason.
TEST_P(BrokenWav, IsRefusedNamingTheFile) {
    test::TestWorld world;
    EXPECT_FALSE(WavReader::Read(GetParam().file, "Sounds/Bad.wav").has_value());
    EXPECT_THAT(world.log().Errors(),
                ElementsAre(AllOf(HasSubstr("Sounds/Bad.wav"), HasSubstr(GetParam().error))));
}

// A valid RIFF start whose data chunk comes with no format before it, which the builder above
// cannot produce.
std::vector<std::byte> NoFormat() {
    std::vector<std::byte> file;
    PutTag(file, "RIFF");
    Put(file, 0, 4);
    PutTag(file, "WAVE");
    PutTag(file, "data");
    Put(file, 0, 4);
    return file;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenWav,
                         ::testing::Values(BrokenCase{"text", Samples({0x20746F6E}, 4),
                                                      "not a RIFF WAVE file"},
                                           BrokenCase{"adpcm", Wav(2, 1, 4, Samples({0}, 1)),
                                                      "unsupported sample format (tag 2, 4 bits)"},
                                           BrokenCase{"noChannels", Wav(1, 0, 16, {}), "0 channels"},
                                           BrokenCase{"dataFirst", NoFormat(), "before any 'fmt ' chunk"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The header declares 100 bytes but two 16-bit samples supply 4, so both samples are kept and the
// shortfall is a warning, not a failure.
TEST(WavReader, ReadsWhatIsThereOfACutDataChunkWithAWarning) {
    test::TestWorld world;
    const std::optional<WavData> wav =
        WavReader::Read(Wav(1, 1, 16, Samples({0x4000, 0x4000}, 2), false, 100), "cut.wav");
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->samples.size(), 2u);
    EXPECT_THAT(world.log().Warnings(), ElementsAre(HasSubstr("declares 100 bytes but 4 are there")));
}

// Offsets count frames, not floats. In this 4-frame stereo clip, frame 2 starts at float 4. Three
// floats at frame 3 have room for two, so 5 and 6 are stored, 7 is dropped and the call returns
// false. Frame 5 lies past the end and stores nothing.
TEST(AudioClip, SetAndGetDataKeepToTheClipAndReportWhatDoesNotFit) {
    test::TestWorld world;
    auto clip = AudioClip::Create("tone", 4, 2, 8000);
    EXPECT_TRUE(clip->SetData(std::vector<float>{1, 2, 3, 4}, 2));
    EXPECT_FALSE(clip->SetData(std::vector<float>{5, 6, 7}, 3));
    EXPECT_FALSE(clip->SetData(std::vector<float>{1}, 5));
    std::vector<float> out(8, -1.0f);
    EXPECT_TRUE(clip->GetData(out, 0));
    EXPECT_THAT(out, ElementsAre(0, 0, 0, 0, 1, 2, 5, 6));
    EXPECT_EQ(world.log().Errors().size(), 2u);
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
}

// Each of the three arguments is out of range and brings its own error, yet a usable clip still
// comes back.
TEST(AudioClip, BadSizesAreClampedWithAnError) {
    test::TestWorld world;
    auto clip = AudioClip::Create("odd", -5, 12, 0);
    EXPECT_EQ(clip->samples(), 0);
    EXPECT_EQ(clip->channels(), AudioClip::MaxChannels);
    EXPECT_EQ(clip->frequency(), 1);
    EXPECT_EQ(world.log().Errors().size(), 3u);
}

// Points Resources at a folder of its own for one test.
class ContentFolder {
public:
    ContentFolder()
        : m_root(std::filesystem::temp_directory_path() / ("audio-content-" + std::to_string(::getpid()))) {
        // Copied at once, because the setenv below may invalidate the pointer from getenv.
        if (const char* old = std::getenv("SURVIVAL_CONTENT_DIR")) m_old = old;
        std::filesystem::create_directories(m_root / "Sounds");
        ::setenv("SURVIVAL_CONTENT_DIR", m_root.c_str(), 1);
        // Drops assets cached from the previous folder, so that later loads read this one.
        Resources::UnloadAll();
    }
    // The variable is restored before the cache is emptied and the folder deleted, so no later
    // load looks in a folder that is gone.
    ~ContentFolder() {
        ::setenv("SURVIVAL_CONTENT_DIR", m_old.c_str(), 1);
        Resources::UnloadAll();
        std::filesystem::remove_all(m_root);
    }
    // Parent folders are not created here; the constructor makes just "Sounds".
    void Write(const std::string& path, const std::vector<std::byte>& bytes) const {
        std::ofstream out(m_root / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(m_root / path) << text;
    }

private:
    std::filesystem::path m_root;
    std::string m_old;
};

TEST(AudioClipResources, LoadsTheWavFileItsJsonNames) {
    test::TestWorld world;
    ContentFolder content;
    content.Write("Sounds/Click.wav", Wav(1, 1, 16, Samples({0x4000, 0xC000}, 2)));
    content.Write("Sounds/Click.json", R"({"file": "Sounds/Click.wav"})");
    content.Write("Sounds/Missing.json", R"({"file": "Sounds/Nothing.wav"})");
    const std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>("Sounds/Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    // A backslash path must lead to the same cached clip, not to a second copy.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds\\Click"), clip);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Missing"), nullptr);
    // The JSON exists but its WAV does not, so the error names the WAV path. Contains lets other
    // errors stand beside it.
    EXPECT_THAT(world.log().Errors(), Contains(HasSubstr("no file at 'Sounds/Nothing.wav'")));
}

}  // namespace
}  // namespace engine
