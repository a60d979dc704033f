#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/RandomSeed.h"
#include "engine/math/Random.h"
#include "game/core/Guid.h"

namespace {

struct Draws {
    int value = 0;
    std::string guid;
    bool operator==(const Draws&) const = default;
};

Draws DrawAfterSeeding(std::optional<int> seed) {
    app::SeedRandomness(seed);
    return Draws{engine::Random::Range(0, 1 << 30), game::Guid::NewText()};
}

class RandomSeed : public testing::Test {
protected:
    ~RandomSeed() override { game::Guid::SetSource(game::Guid::Source::EngineRandom); }
};

TEST_F(RandomSeed, WithoutASeedEveryRunDrawsDifferentLevelsAndIds) {
    const Draws first = DrawAfterSeeding(std::nullopt);
    const Draws second = DrawAfterSeeding(std::nullopt);
    EXPECT_NE(first.value, second.value);
    EXPECT_NE(first.guid, second.guid);
    EXPECT_TRUE(game::Guid::IsValid(first.guid));
}

TEST_F(RandomSeed, WithoutASeedIdsDoNotFollowTheEngineRandom) {
    const int seed = app::SeedRandomness(std::nullopt);
    const std::string id = game::Guid::NewText();
    engine::Random::InitState(seed);
    game::Guid::SetSource(game::Guid::Source::EngineRandom);
    EXPECT_NE(game::Guid::NewText(), id);
}

// The log names an unseeded run's seed so that --seed plays that run again: the ids it drew from the
// system's entropy must leave the game's draws where ids drawn under the seed leave them.
TEST_F(RandomSeed, TheLoggedSeedOfAnUnseededRunRepeatsItsDrawsAfterIdsWereDrawn) {
    const int seed = app::SeedRandomness(std::nullopt);
    game::Guid::NewText();
    const int unseeded = engine::Random::Range(0, 1 << 30);
    app::SeedRandomness(seed);
    game::Guid::NewText();
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), unseeded);
}

TEST_F(RandomSeed, TheSameSeedRepeatsLevelsAndIds) {
    EXPECT_EQ(DrawAfterSeeding(42), DrawAfterSeeding(42));
    EXPECT_NE(DrawAfterSeeding(42), DrawAfterSeeding(43));
}

}  // namespace
