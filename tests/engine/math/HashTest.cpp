/*
 * Pins the exact results of the hash functions, bit for bit, so any change to them shows up here
 * even if the new hash were just as good. Expected values above INT_MAX are written as unsigned
 * and cast, because the functions return a signed int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Hash.h"

namespace engine {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// Values that should count as the same must hash alike. -0 has the sign bit set but hashes as 0,
// and NaNs that differ in sign, kind or payload share one hash.
TEST(Hash, FloatIsItsBitsWithOneZeroAndOneNaN) {
    EXPECT_EQ(Hash::Float(1.0f), 0x3f800000);
    EXPECT_EQ(Hash::Float(-1.0f), static_cast<int>(0xbf800000u));
    EXPECT_EQ(Hash::Float(-0.0f), 0);
    EXPECT_EQ(Hash::Float(0.0f), 0);
    const int nan = Hash::Float(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Hash::Float(-std::numeric_limits<float>::quiet_NaN()), nan);
    EXPECT_EQ(Hash::Float(std::numeric_limits<float>::signaling_NaN()), nan);
    EXPECT_EQ(Hash::Float(std::nanf("123")), nan);
}

TEST(Hash, VectorShiftsArithmetically) {
    // -1 is 0xbf800000: shifted right it keeps its sign (0xefe00000); shifted left it wraps (0xfe000000).
    EXPECT_EQ(Hash::Vector({0, 0, -1}), static_cast<int>(0xefe00000u));
    EXPECT_EQ(Hash::Vector({0, -1, 0}), static_cast<int>(0xfe000000u));
    EXPECT_EQ(Hash::Vector({1, 0, 0}), 0x3f800000);
    EXPECT_EQ(Hash::Vector({-0.0f, 0, 0}), Hash::Vector({0, 0, 0}));
    // x is taken unshifted, y is shifted left by two and z right by two, so swapping components
    // changes the result.
    EXPECT_NE(Hash::Vector({1, 2, 3}), Hash::Vector({3, 2, 1}));
}

TEST(Hash, RotationAddsTheWComponentShiftedByOne) {
    // w is combined by xor after a right shift by one: 0x3f800000 becomes 0x1fc00000. With w = 0
    // the result is that of the vector part alone.
    EXPECT_EQ(Hash::Rotation({0, 0, 0, 1}), 0x3f800000 >> 1);
    EXPECT_EQ(Hash::Rotation({0, 0, -1, 0}), static_cast<int>(0xefe00000u));
    EXPECT_EQ(Hash::Rotation({1, 2, 3, 4}), Hash::Vector({1, 2, 3}) ^ (Hash::Float(4) >> 1));
}

struct TextCase {
    const char* text;
    unsigned expected;
    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << '\'' << c.text << '\''; }
};

class StableTextHash : public TestWithParam<TextCase> {};

TEST_P(StableTextHash, IsFnv1aOverTheUtf8Bytes) {
    EXPECT_EQ(Hash::Text(GetParam().text), static_cast<int>(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, StableTextHash,
                         Values(TextCase{"", 0x811c9dc5u}, TextCase{"a", 0xe40c292cu},
                                TextCase{"foobar", 0xbf9cf968u},
                                // "é" is the two bytes c3 a9.
                                TextCase{"\xc3\xa9", 0x1e9de8c1u}));

TEST(Hash, TemplateIdentityIsPositiveAndIgnoresCase) {
    const char* id = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
    const int identity = Hash::TemplateIdentity(id);
    EXPECT_GT(identity, 0);
    // The id is hashed in lower case, and the mask clears the sign bit so that the result cannot
    // be negative.
    EXPECT_EQ(identity, Hash::Text(id) & INT_MAX);
    EXPECT_EQ(Hash::TemplateIdentity("3F2504E0-4F89-11D3-9A0C-0305E82C3301"), identity);
    // "a" hashes to 0xe40c292c: the top bit is cleared.
    EXPECT_EQ(Hash::Identity("a"), 0x640c292c);
}

// Plain signed overflow is undefined in C++, so these helpers must wrap modulo 2^32. For example
// 0x10000 * 0x10000 is 2^32, which leaves 0, and INT_MAX * 2 is 0xfffffffe, which reads as -2.
TEST(Hash, WrappingArithmeticNeverOverflows) {
    EXPECT_EQ(Hash::Add(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(Hash::Add(INT_MIN, -1), INT_MAX);
    EXPECT_EQ(Hash::Multiply(INT_MAX, 2), -2);
    EXPECT_EQ(Hash::Multiply(0x10000, 0x10000), 0);
    EXPECT_EQ(Hash::ShiftLeft(-1, 31), INT_MIN);
}

}  // namespace
}  // namespace engine
