#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "game/core/DistanceComparer.h"
#include "game/core/Extensions.h"

namespace game {
namespace {

using engine::Vector3;
using ::testing::TestWithParam;
using ::testing::Values;

// A scene object reduced to a fixed snapshot: the helpers see its position and forward only
// through transformSnapshot, so no world is needed.
class StandingObject : public ISceneObjectTransform {
public:
    StandingObject(Vector3 position, Vector3 forward) : m_snapshot{position, forward, Vector3::Zero()} {}
    TransformSnapshot transformSnapshot() const override { return m_snapshot; }

private:
    TransformSnapshot m_snapshot;
};

TEST(ExtensionsVectors, NormaliseAndLimitTreatTinyAndShortVectors) {
    // A length of 0.00001 already counts as zero. The result is then the zero vector, which avoids
    // dividing by a tiny length.
    EXPECT_EQ(Extensions::Normalize({0, 0, 0.00001f}), Extensions::zero);
    EXPECT_EQ(Extensions::Normalize({0, 0, 2}), Vector3::Forward());
    // (0, 6, 8) has length 10 and is halved to reach 5. (0, 3, 4) is exactly at the limit and is
    // left alone.
    EXPECT_EQ(Extensions::Limit({0, 6, 8}, 5), Vector3(0, 3, 4));
    EXPECT_EQ(Extensions::Limit({0, 3, 4}, 5), Vector3(0, 3, 4));
}

TEST(ExtensionsVectors, ValidityAndEmptiness) {
    EXPECT_FALSE(Extensions::IsValid({0, NAN, 0}));
    // Only NaN makes a vector invalid; infinities pass.
    EXPECT_TRUE(Extensions::IsValid({INFINITY, 0, -INFINITY}));
    EXPECT_TRUE(Extensions::IsEmpty({0, -0.0f, 0}));
    // Emptiness is an exact comparison with zero, without the tolerance Normalize has. Negative
    // zero compares equal to zero and so counts as empty.
    EXPECT_FALSE(Extensions::IsEmpty({0, 1e-30f, 0}));
    EXPECT_TRUE(Extensions::IsEmpty2D({0, 5, 0}));
    EXPECT_FALSE(Extensions::IsEmpty2D({0, 0, 1e-30f}));
}

TEST(ExtensionsVectors, PlanarDistancesIgnoreHeight) {
    EXPECT_FLOAT_EQ(Extensions::Distance2d({0, 100, 0}, {3, -50, 4}), 5.0f);
    // The heights differ by 150 but are left out: 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(Extensions::Distance2dSquared({0, 100, 0}, {3, -50, 4}), 25.0f);
    EXPECT_FLOAT_EQ(Extensions::DistanceSquared({0, 0, 0}, {1, 2, 2}), 9.0f);
    // The two are complements: Planar drops the height, and Plain keeps nothing else.
    EXPECT_EQ(Extensions::Planar({1, 2, 3}), Vector3(1, 0, 3));
    EXPECT_EQ(Extensions::Plain({1, 2, 3}), Vector3(0, 2, 0));
    // The angle is in radians and runs from x towards z, so a quarter turn puts the whole length
    // of 4 on z: 3 + 4 = 7. The height stays 2.
    EXPECT_EQ(Extensions::Ray({1, 2, 3}, 3.14159265f / 2.0f, 4), Vector3(1, 2, 7));
}

TEST(ExtensionsVectors, DistanceBetweenObjectsUsesTheirSnapshots) {
    const StandingObject a({0, 0, 0}, Vector3::Forward());
    const StandingObject b({0, 3, 4}, Vector3::Forward());
    EXPECT_FLOAT_EQ(Extensions::Distance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(Extensions::Distance(a, Vector3(6, 0, 8)), 10.0f);
}

// The point is a world position. The object stands at (1, 0, 1), so that has to be subtracted to
// get the direction being tested.
struct FacingCase {
    Vector3 forward;
    Vector3 point;
    float angle;
    bool facing;
};

class IsFacing : public TestWithParam<FacingCase> {};

// The comparison is strict. For the point (3, 0, 3) the direction is (2, 0, 2), 45 degrees off
// forward, so 45.01 accepts it and 44.99 does not. With no direction or no forward the angle
// counts as 0, which any positive limit admits.
TEST_P(IsFacing, IsStrictlyWithinTheAngleOfForward) {
    const FacingCase& c = GetParam();
    const StandingObject object({1, 0, 1}, c.forward);
    EXPECT_EQ(Extensions::IsFacing(object, c.point, c.angle), c.facing);
}

INSTANTIATE_TEST_SUITE_P(Table, IsFacing,
                         Values(
                             // Standing on the point: facing for any positive angle, not for 0.
                             FacingCase{Vector3::Forward(), {1, 0, 1}, 10, true},
                             FacingCase{Vector3::Forward(), {1, 0, 1}, 0, false},
                             FacingCase{Vector3::Forward(), {1, 0, 1}, -5, false},
                             // No forward at all: the same rule.
                             FacingCase{Vector3::Zero(), {1, 0, 9}, 1, true},
                             FacingCase{Vector3::Forward(), {1, 0, 9}, 1, true},
                             FacingCase{Vector3::Forward(), {1, 0, -9}, 179, false},
                             // Exactly at the angle is not within it.
                             FacingCase{Vector3::Forward(), {9, 0, 1}, 90, false},
                             FacingCase{Vector3::Forward(), {9, 0, 1}, 90.01f, true},
                             FacingCase{Vector3::Forward(), {3, 0, 3}, 45.01f, true},
                             FacingCase{Vector3::Forward(), {3, 0, 3}, 44.99f, false}));

TEST(IsFacing, TowardAnotherObjectDefaultsTo90Degrees) {
    const StandingObject viewer({0, 0, 0}, Vector3::Forward());
    const StandingObject ahead({1, 0, 2}, Vector3::Back());
    const StandingObject behind({1, 0, -2}, Vector3::Back());
    EXPECT_TRUE(Extensions::IsFacing(viewer, ahead));
    EXPECT_FALSE(Extensions::IsFacing(viewer, behind));
    // The object ahead is about 26.6 degrees off, since the tangent is 1 / 2: inside the default
    // of 90 but outside 20. Both targets face back, so only their positions make the difference.
    EXPECT_FALSE(Extensions::IsFacing(viewer, ahead, 20));
}

// All is the union of the three bits, 1 + 2 + 4. Signed has a negative member to cover an
// underlying type with a sign.
enum class Layers : unsigned { None = 0, Ground = 1, Water = 2, Air = 4, All = 7 };
enum class Signed : int { Minus = -1, One = 1 };

TEST(HasFlag, ZeroIsAlwaysContainedAndEveryBitMustBeSet) {
    for (Layers x : {Layers::None, Layers::Ground, Layers::All})
        EXPECT_TRUE(Extensions::HasFlag(x, Layers::None));
    EXPECT_TRUE(Extensions::HasFlag(Layers::All, Layers::Water));
    // A partial match is not enough: 1 & 7 is 1, not 7.
    EXPECT_FALSE(Extensions::HasFlag(Layers::Ground, Layers::All));
    // -1 has every bit set, so it contains any flag.
    EXPECT_TRUE(Extensions::HasFlag(Signed::Minus, Signed::One));
    EXPECT_TRUE(Extensions::HasFlag(5, 4));
}

TEST(HasAnyFlag, NeedsOneMatchingFlagAndAnEmptyListHasNone) {
    // Nothing in an empty list can match, so even All answers false.
    EXPECT_FALSE(Extensions::HasAnyFlag(Layers::All, std::vector<Layers>{}));
    EXPECT_TRUE(Extensions::HasAnyFlag(Layers::Water, std::vector<Layers>{Layers::Air, Layers::Water}));
    EXPECT_FALSE(Extensions::HasAnyFlag(Layers::Ground, std::array{Layers::Air, Layers::Water}));
    // A 0 flag is contained in everything.
    EXPECT_TRUE(Extensions::HasAnyFlag(Layers::Ground, std::array{Layers::None}));
}

// The inputs are left as they are and the joined elements come back in a new vector, so constant
// and temporary arguments work.
TEST(Add, MakesANewArrayInOrder) {
    const std::vector<int> empty;
    EXPECT_EQ(Extensions::Add(empty, 4), std::vector<int>{4});
    EXPECT_EQ(Extensions::Add(std::vector<int>{1, 2}, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Extensions::Add(std::vector<int>{1}, std::vector<int>{2, 3}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Extensions::Add(empty, empty), empty);
}

TEST(Shuffle, SeededShuffleRepeatsForASeedAndKeepsTheElements) {
    std::vector<int> first(20);
    std::iota(first.begin(), first.end(), 0);
    std::vector<int> second = first;
    // Two generators with the same seed give the same sequence, so equal inputs must end in equal
    // orders. One shared generator would have moved on before the second shuffle.
    engine::SeededRandom a(77);
    engine::SeededRandom b(77);
    Extensions::Shuffle(first, a);
    Extensions::Shuffle(second, b);
    EXPECT_EQ(first, second);
    // Equality after sorting proves that no element was lost or doubled; the last check proves
    // that the shuffle did move something.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> original(20);
    std::iota(original.begin(), original.end(), 0);
    EXPECT_EQ(sorted, original);
    EXPECT_NE(first, original);
}

TEST(Shuffle, EngineRandomShuffleKeepsTheElementsAndSurvivesEmptyArrays) {
    // The overload without a generator draws from the engine's shared random state, which is
    // seeded here to make the test repeatable.
    engine::Random::InitState(5);
    std::array<int, 6> values{1, 2, 3, 4, 5, 6};
    Extensions::Shuffle(values);
    EXPECT_EQ(std::accumulate(values.begin(), values.end(), 0), 21);
    std::vector<int> empty;
    Extensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(Sort, OrdersByTheComparer) {
    // The distances from the origin are 5, 1, 3 and 2, on different axes, so that sorting by a
    // single coordinate would fail.
    std::vector<Vector3> points{{5, 0, 0}, {1, 0, 0}, {0, 0, -3}, {0, 2, 0}};
    DistanceComparer comparer(Vector3::Zero());
    Extensions::Sort(points, comparer);
    EXPECT_EQ(points, (std::vector<Vector3>{{1, 0, 0}, {0, 2, 0}, {0, 0, -3}, {5, 0, 0}}));
    comparer.IsDescending = true;
    Extensions::Sort(points, comparer);
    EXPECT_EQ(points, (std::vector<Vector3>{{5, 0, 0}, {0, 0, -3}, {0, 2, 0}, {1, 0, 0}}));
    std::array<int, 5> numbers{3, 1, 4, 1, 5};
    // A plain callable is accepted as well as a comparer object. It must return a negative, zero
    // or positive number, not the bool that std::sort expects.
    Extensions::Sort(numbers, [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); });
    EXPECT_EQ(numbers, (std::array<int, 5>{1, 1, 3, 4, 5}));
}

struct DistanceCase {
    Vector3 a;
    Vector3 b;
    bool descending;
    int expected;
};

class DistanceComparerCompare : public TestWithParam<DistanceCase> {};

// Distances are taken to (10, 0, 0): 9 is 1 away and 0 is 10 away, giving -1. Descending flips the
// sign, but 9 and 11 are equally far and stay 0 both ways.
TEST_P(DistanceComparerCompare, ComparesDistancesToTheTarget) {
    DistanceComparer comparer({10, 0, 0});
    comparer.IsDescending = GetParam().descending;
    EXPECT_EQ(comparer.Compare(GetParam().a, GetParam().b), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DistanceComparerCompare,
                         Values(DistanceCase{{9, 0, 0}, {0, 0, 0}, false, -1},
                                DistanceCase{{0, 0, 0}, {9, 0, 0}, false, 1},
                                DistanceCase{{9, 0, 0}, {11, 0, 0}, false, 0},
                                DistanceCase{{9, 0, 0}, {0, 0, 0}, true, 1},
                                DistanceCase{{9, 0, 0}, {11, 0, 0}, true, 0}));

}  // namespace

// An enumeration as the item classes declare theirs.
enum class Goods { Weapon, Created_Item, TradeGoods };

// Plays the part of an annotation attached to single enumeration members.
struct Rarity {
    int stars;
};

// The order here is the order of the described table, and the names keep their underscores; the
// blanks are put in by GetEnumDescription.
constexpr std::array<EnumEntry<Goods>, 3> kGoodsEntries{
    {{Goods::Weapon, "Weapon"}, {Goods::Created_Item, "Created_Item"}, {Goods::TradeGoods, "TradeGoods"}}};

// The argument's value is unused: its type selects the overload. The returned span stays valid
// because the array behind it has static storage.
std::span<const EnumEntry<Goods>> EnumEntries(Goods) {
    return kGoodsEntries;
}

// The tag argument carries no data and names the wanted annotation type, so one enumeration can
// have several such overloads. Members without an annotation answer nullopt.
std::optional<Rarity> EnumAttribute(Goods value, std::type_identity<Rarity>) {
    if (value == Goods::TradeGoods) return Rarity{3};
    return std::nullopt;
}

namespace {

TEST(GetEnumDescription, NamesEveryValueInOrderWithUnderscoresAsBlanks) {
    const auto table = Extensions::GetEnumDescription<Goods>();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], std::make_pair(Goods::Weapon, std::string("Weapon")));
    EXPECT_EQ(table[1], std::make_pair(Goods::Created_Item, std::string("Created Item")));
    EXPECT_EQ(table[2], std::make_pair(Goods::TradeGoods, std::string("TradeGoods")));
}

TEST(GetAttribute, FindsTheMembersAnnotationOrNone) {
    EXPECT_EQ(Extensions::GetAttribute<Rarity>(Goods::TradeGoods)->stars, 3);
    EXPECT_FALSE(Extensions::GetAttribute<Rarity>(Goods::Weapon).has_value());
    // Layers declares no annotation function at all; that gives an empty result too, not a compile
    // error.
    EXPECT_FALSE(Extensions::GetAttribute<Rarity>(Layers::Air).has_value());
}

struct Entry {
    int id;
    int GetHashCode() const { return id * 31; }
};

// Keeps the version visible in the hash: id 2 with version 3 gives 2003, so a version that was not
// passed on would show.
class VersionedEntry : public IHashCodeVersion {
public:
    explicit VersionedEntry(int id) : m_id(id) {}
    int GetHashCodeWithVersion(int version) const override { return m_id * 1000 + version; }

private:
    int m_id;
};

// The hashes are combined by exclusive or, which starts at 0 and does not depend on order. Equal
// elements cancel in pairs, so two "quest" texts hash like an empty list. For ids 1 and 2 the
// result is 31 ^ 62 = 33.
TEST(GetOrderIndependentHashCode, IgnoresOrderAndCancelsEqualPairs) {
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(std::vector<int>{}), 0);
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(std::vector<int>{1, 2, 3}),
              Extensions::GetOrderIndependentHashCode(std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(std::vector<std::string>{"quest", "quest"}), 0);
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(std::vector<Entry>{{4}, {4}}), 0);
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(std::vector<Entry>{{1}, {2}}), 31 ^ 62);
}

TEST(GetOrderIndependentHashCode, HashesTextsWithTheStableTextHash) {
    // The expected number is fixed, so text hashes must not change between runs or platforms,
    // which std::hash does not promise. The cast keeps the bits and makes the value negative.
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(std::vector<std::string>{"a"}),
              static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(std::vector<std::string>{"a", ""}),
              static_cast<int>(0xe40c292cu ^ 0x811c9dc5u));
}

TEST(GetOrderIndependentHashCode, PassesTheVersionToVersionedRecords) {
    const std::vector<VersionedEntry> records{VersionedEntry(1), VersionedEntry(2)};
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(records, 3), 1003 ^ 2003);
    std::vector<std::unique_ptr<IHashCodeVersion>> owned;
    owned.push_back(std::make_unique<VersionedEntry>(2));
    // A null record adds nothing: the result equals that of the two real records, 1003 ^ 2003 =
    // 1080, although they are stored in the opposite order.
    owned.push_back(nullptr);
    owned.push_back(std::make_unique<VersionedEntry>(1));
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(owned, 3), 1003 ^ 2003);
    EXPECT_EQ(Extensions::GetOrderIndependentHashCode(std::vector<const IHashCodeVersion*>{}, 3), 0);
}

}  // namespace
}  // namespace game
