#include "app/OpponentAim.h"

#include <gtest/gtest.h>

namespace app {
namespace {

struct TurnCase {
    float degrees;
    float deflection;
};

class OpponentAimDeflection : public testing::TestWithParam<TurnCase> {};

// Within the aligned angle the stick lets go; small turns still clear the look axes' dead zone; from 45
// degrees on it is pushed fully, the sign giving the side.
TEST_P(OpponentAimDeflection, PushesTheStickByTheAngleLeft) {
    EXPECT_FLOAT_EQ(OpponentAim::Deflection(GetParam().degrees), GetParam().deflection);
}

INSTANTIATE_TEST_SUITE_P(Table, OpponentAimDeflection,
                         testing::Values(TurnCase{0.0f, 0.0f}, TurnCase{3.0f, 0.0f}, TurnCase{-2.0f, 0.0f},
                                         TurnCase{4.0f, 0.3f}, TurnCase{-9.0f, -0.3f}, TurnCase{22.5f, 0.5f},
                                         TurnCase{-45.0f, -1.0f}, TurnCase{170.0f, 1.0f}));

struct ReachCase {
    float distance;
    float degrees;
    bool fires;
};

class OpponentAimFireReach : public testing::TestWithParam<ReachCase> {};

TEST_P(OpponentAimFireReach, FiresOnlyAtANearOpponentInFrontOfTheView) {
    EXPECT_EQ(OpponentAim::InFireReach(GetParam().distance, GetParam().degrees), GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(Table, OpponentAimFireReach,
                         testing::Values(ReachCase{5.0f, 0.0f, true}, ReachCase{15.0f, -20.0f, true},
                                         ReachCase{15.5f, 0.0f, false}, ReachCase{5.0f, 21.0f, false},
                                         ReachCase{5.0f, -90.0f, false}));

}  // namespace
}  // namespace app
