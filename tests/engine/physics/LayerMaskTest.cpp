/*
 * Checks the table that ties layer numbers to names, and the bit masks built from those names. The
 * table is static and outlives a single test, so the fixture resets it on both sides of each one,
 * while a log capture lets the tests count the warnings and errors that bad input causes.
 */
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"

namespace {

using engine::LayerMask;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LayerNames : public ::testing::Test {
protected:
    LayerNames() { LayerMask::ResetLayerNames(); }
    ~LayerNames() override { LayerMask::ResetLayerNames(); }
    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so both resets run while the log is being captured.
    engine::ScopedLogCapture log;
};

TEST_F(LayerNames, NamesAndLayersMapBothWays) {
    ASSERT_TRUE(LayerMask::SetLayerName(15, "AI"));
    ASSERT_TRUE(LayerMask::SetLayerName(10, "Floor"));
    EXPECT_EQ(LayerMask::NameToLayer("AI"), 15);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("ai"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(10), "Floor");
    // An unnamed layer and a number outside 0 to 31 give the same empty name.
    EXPECT_EQ(LayerMask::LayerToName(11), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST_F(LayerNames, GetMaskSetsTheBitOfEachNamedLayerAndWarnsAboutUnknownOnes) {
    LayerMask::SetLayerName(15, "AI");
    LayerMask::SetLayerName(31, "Last");
    EXPECT_EQ(LayerMask::GetMask("Default", "AI"), (1 << 0) | (1 << 15));
    // Bit 31 is the sign bit of the int result, so the expected value is shifted as unsigned and
    // then cast.
    EXPECT_EQ(LayerMask::GetMask({"Last"}), static_cast<int>(1u << 31));
    // An unknown name adds no bit but does not spoil the rest of the mask.
    EXPECT_EQ(LayerMask::GetMask("AI", "Nowhere"), 1 << 15);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("'Nowhere'")));
}

TEST_F(LayerNames, ABadLayerOrATakenNameIsRefusedAndChangesNothing) {
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    EXPECT_FALSE(LayerMask::SetLayerName(7, "Default"));
    EXPECT_EQ(LayerMask::LayerToName(7), "");
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(log.Errors().size(), 2u);
    // An empty name clears the layer's entry, so "Water" no longer leads to layer 4.
    ASSERT_TRUE(LayerMask::SetLayerName(4, ""));
    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
}

TEST_F(LayerNames, NamesSetAtStartUpOutliveAResetAndARenameFreesTheOldName) {
    // The game's layers, named once at start-up.
    const std::vector<std::pair<int, std::string>> gameLayers{
        {6, "Weapon"}, {7, "Metal"}, {10, "Floor"},    {11, "Wood"}, {12, "GroundOuter"}, {13, "Props"},
        {14, "Hulk"},  {15, "AI"},   {16, "Pickable"}, {17, "UI3D"}, {18, "Mech"}};
    for (const auto& [layer, name] : gameLayers)
        ASSERT_TRUE(LayerMask::SetLayerName(layer, name));
    engine::Runtime::Get().Reset();
    for (const auto& [layer, name] : gameLayers)
        EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
    EXPECT_EQ(LayerMask::GetMask("Weapon", "UI3D"), (1 << 6) | (1 << 17));

    ASSERT_TRUE(LayerMask::SetLayerName(6, "Blade"));
    EXPECT_EQ(LayerMask::NameToLayer("Weapon"), -1);
    // Layer 8 can take "Weapon" only because renaming layer 6 released it; a name belongs to one
    // layer at a time.
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Weapon"));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
