#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using testing::ElementsAre;

struct Noisy {
    virtual ~Noisy() = default;
    int volume = 3;
};
struct Damageable {
    virtual ~Damageable() = default;
    virtual int Kind() const = 0;
};
// Damageable sits behind Behaviour and Noisy here, so reaching it moves the pointer.
class Crate : public engine::Behaviour, public Noisy, public Damageable {
public:
    int Kind() const override { return 1; }
};
class Barrel final : public engine::Behaviour, public Damageable {
public:
    int Kind() const override { return 2; }
};
class Marker : public engine::Behaviour {};
class BigMarker : public Marker {};

// The answers are kept by class once asked, so the same class is asked about on objects that have it and
// on objects that do not, in both orders.
TEST(ComponentLookup, FindsWhatDynamicCastFindsWhateverWasAskedBefore) {
    test::TestWorld world;
    GameObject& plain = world.Spawn("Plain");
    plain.AddComponent<Marker>();
    GameObject& stocked = world.Spawn("Stocked");
    auto* marker = stocked.AddComponent<Marker>();
    auto* barrel = stocked.AddComponent<Barrel>();
    auto* crate = stocked.AddComponent<Crate>();
    GameObject& big = world.Spawn("Big");
    auto* bigMarker = big.AddComponent<BigMarker>();

    EXPECT_EQ(plain.GetComponent<Damageable>(), nullptr);
    EXPECT_EQ(stocked.GetComponent<Damageable>(), static_cast<Damageable*>(barrel));
    std::vector<Damageable*> damageable;
    stocked.GetComponents(damageable);
    ASSERT_THAT(damageable, ElementsAre(static_cast<Damageable*>(barrel), static_cast<Damageable*>(crate)));
    EXPECT_EQ(damageable[1]->Kind(), 1);
    ASSERT_EQ(stocked.GetComponent<Noisy>(), static_cast<Noisy*>(crate));
    EXPECT_EQ(stocked.GetComponent<Noisy>()->volume, 3);
    EXPECT_EQ(plain.GetComponent<Noisy>(), nullptr);

    EXPECT_EQ(stocked.GetComponent<BigMarker>(), nullptr);
    EXPECT_EQ(big.GetComponent<Marker>(), bigMarker);  // a derived class counts
    EXPECT_EQ(stocked.GetComponent<Marker>(), marker);
    EXPECT_EQ(big.GetComponent<BigMarker>(), bigMarker);
    EXPECT_EQ(stocked.GetComponent<const Barrel>(), barrel);
    EXPECT_EQ(plain.GetComponent<Barrel>(), nullptr);

    EXPECT_EQ(stocked.GetComponent<engine::Transform>(), &stocked.transform());
    std::vector<engine::Behaviour*> behaviours;
    stocked.GetComponents(behaviours);
    EXPECT_EQ(behaviours.size(), 3u);
    std::vector<engine::Component*> components;
    stocked.GetComponents(components);
    EXPECT_EQ(components.size(), 4u);  // with the Transform
}

}  // namespace
