/*
 * Checks that textures store, convert and return texel values as their wrap mode, format and
 * layout demand, and that render targets are pooled and tracked correctly. Texture cases write
 * known colours and read them back, so each expected value follows from the input by arithmetic.
 * Tests that provoke an error put up a TestWorld first and read its log afterwards. The render
 * texture tests work on static state, the temporaries in use and the active target, so the order
 * of their calls matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture3D.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct WrapCase {
    TextureWrapMode mode;
    int x;
    int expectedColumn;
    friend void PrintTo(const WrapCase& c, std::ostream* out) {
        // Indexed by the enum's value, so the names must stay in the order of TextureWrapMode.
        constexpr const char* kModes[] = {"Repeat", "Clamp", "Mirror", "MirrorOnce"};
        *out << kModes[static_cast<int>(c.mode)] << " at x " << c.x << ": column " << c.expectedColumn;
    }
};

class TextureWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextureWrap, ReadsOutsideTheImageComeInsideByTheWrapMode) {
    // A float format keeps the values 2 and 3, which a format limited to 0..1 would clamp; red
    // then tells which column was read.
    Texture2D texture(4, 1, TextureFormat::RGBAFloat);
    for (int x = 0; x < 4; ++x)
        texture.SetPixel(x, 0, Color(static_cast<float>(x), 0, 0, 1));
    texture.wrapMode = GetParam().mode;
    EXPECT_EQ(texture.GetPixel(GetParam().x, 0).r, static_cast<float>(GetParam().expectedColumn));
}

// With width 4, Repeat takes -1 to 3 and 5 to 1. Mirror has a period of 8, so 4 reads 3, 9 reads
// the same as 1, and -1 reads 0. MirrorOnce reflects -2 to 1 but clamps 7 to 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, TextureWrap,
    ::testing::Values(WrapCase{TextureWrapMode::Clamp, -3, 0}, WrapCase{TextureWrapMode::Clamp, 9, 3},
                      WrapCase{TextureWrapMode::Repeat, -1, 3}, WrapCase{TextureWrapMode::Repeat, 5, 1},
                      WrapCase{TextureWrapMode::Mirror, 4, 3}, WrapCase{TextureWrapMode::Mirror, 9, 1},
                      WrapCase{TextureWrapMode::Mirror, -1, 0}, WrapCase{TextureWrapMode::MirrorOnce, -2, 1},
                      WrapCase{TextureWrapMode::MirrorOnce, 7, 3}));

struct FormatCase {
    TextureFormat format;
    Color stored;
    friend void PrintTo(const FormatCase& c, std::ostream* out) {
        // Must stay in the enum's order too, as the format's value picks the name.
        constexpr const char* kFormats[] = {"Alpha8", "R8",     "RGB24",    "RGBA32",
                                            "ARGB32", "RFloat", "RGBAHalf", "RGBAFloat"};
        *out << kFormats[static_cast<int>(c.format)] << " keeps ";
        PrintTo(c.stored, out);
    }
};

class TextureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextureFormats, KeepWhatTheFormatHolds) {
    Texture2D texture(1, 1, GetParam().format);
    // One channel lies above 1 and one below 0, so clamping formats differ from float ones.
    texture.SetPixel(0, 0, Color(0.5f, 1.5f, -0.25f, 0.3f));
    EXPECT_EQ(texture.GetPixel(0, 0), GetParam().stored);
}

// Eight-bit channels clamp and then round: 0.5 * 255 = 127.5 is stored as 128, and 0.3 * 255 =
// 76.5 as 77. A channel the format lacks reads as 0 for colour and 1 for alpha, except that Alpha8
// reads as white.
INSTANTIATE_TEST_SUITE_P(
    Formats, TextureFormats,
    ::testing::Values(FormatCase{TextureFormat::RGBA32, Color(128 / 255.f, 1, 0, 77 / 255.f)},
                      FormatCase{TextureFormat::RGB24, Color(128 / 255.f, 1, 0, 1)},
                      FormatCase{TextureFormat::R8, Color(128 / 255.f, 0, 0, 1)},
                      FormatCase{TextureFormat::Alpha8, Color(1, 1, 1, 77 / 255.f)},
                      FormatCase{TextureFormat::RFloat, Color(0.5f, 0, 0, 1)},
                      FormatCase{TextureFormat::RGBAFloat, Color(0.5f, 1.5f, -0.25f, 0.3f)}));

TEST(Texture2D, PixelsRunRowByRowFromTheBottomAndApplyCountsUpdates) {
    test::TestWorld world;
    Texture2D texture(2, 2);
    const std::vector<Color32> pixels{
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    ASSERT_TRUE(texture.SetPixels32(pixels));
    // Pixel (x, y) is element x + 2 * y, so (1, 0) is element 1 and (0, 1) is element 2.
    EXPECT_EQ(texture.GetPixel(1, 0), Color::Green());
    EXPECT_EQ(texture.GetPixel(0, 1), Color::Blue());
    EXPECT_EQ(texture.GetPixels32(), pixels);
    // Only the difference is checked, so the count may start anywhere.
    const int before = texture.updateCount();
    texture.Apply();
    EXPECT_EQ(texture.updateCount(), before + 1);
    // Three colours cannot fill four pixels: the call fails, logs one error and leaves the old
    // pixels in place.
    EXPECT_FALSE(texture.SetPixels(std::vector<Color>(3)));
    EXPECT_EQ(texture.GetPixel(0, 0), Color::Red());
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("got 3 pixels for a 2 x 2 image")));
}

TEST(Texture2D, ASizeOutOfRangeIsLoggedAndClamped) {
    test::TestWorld world;
    Texture2D texture(0, 20000);
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.height(), 16384);
    // Width and height are each reported, hence two errors from one constructor.
    EXPECT_EQ(world.log().Errors().size(), 2u);
}

TEST(Texture3D, TexelXYZIsPixelXPlusWidthTimesYPlusHeightTimesZ) {
    Texture3D volume(2, 3, 4, TextureFormat::RGBAFloat);
    std::vector<Color> texels(24);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = Color(static_cast<float>(i), 0, 0, 1);
    ASSERT_TRUE(volume.SetPixels(texels));
    // The texel's index is 1 + 2 * (2 + 3 * 3) = 23, the last of the 24.
    EXPECT_EQ(volume.GetPixel(1, 2, 3).r, 1.0f + 2 * (2.0f + 3 * 3.0f));
    volume.SetPixel(0, 1, 2, Color::White());
    EXPECT_EQ(volume.GetPixels()[0 + 2 * (1 + 3 * 2)], Color::White());
}

TEST(RenderTexture, TemporariesAreReusedByMatchingSizeAndFormat) {
    test::TestWorld world;
    std::shared_ptr<RenderTexture> a = RenderTexture::GetTemporary(64, 32);
    EXPECT_TRUE(a->IsCreated());
    RenderTexture::ReleaseTemporary(a.get());
    // The released texture goes out again, which puts it back in use; the next equal request must
    // therefore get another one.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32), a);
    EXPECT_NE(RenderTexture::GetTemporary(64, 32), a);
    EXPECT_NE(RenderTexture::GetTemporary(64, 32, 0, RenderTextureFormat::ARGBHalf), a);
    // Dropping the returned pointers does not release a temporary, so the reused one, the second
    // of its size and the ARGBHalf one all count.
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 3);
    // Built directly and not by GetTemporary, so handing it back is an error.
    RenderTexture stray(8, 8, 0);
    RenderTexture::ReleaseTemporary(&stray);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("not a temporary in use")));
}

TEST(RenderTexture, TheActiveTargetIsClearedWhenItIsDestroyed) {
    {
        // The inner block ends the target's life before the last check, which would otherwise find
        // a pointer to a dead object.
        RenderTexture target(16, 16, 24);
        RenderTexture::SetActive(&target);
        EXPECT_EQ(RenderTexture::active(), &target);
        target.Release();
        EXPECT_FALSE(target.IsCreated());
    }
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

}  // namespace
}  // namespace engine
