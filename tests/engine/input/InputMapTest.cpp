/*
 * Checks that an InputMap built from JSON either matches what the file says or degrades in a known
 * way. A good file reproduces the built-in default, a bad entry or field costs only itself, and
 * text or a path that cannot be read gives the whole default map. Each test opens its
 * ScopedLogCapture before loading, because the messages are half of what is compared.
 */
#include "engine/input/InputMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdlib>

#include "engine/core/LogCapture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(InputMap, ShippedFileReadsCleanlyAndMatchesTheBuiltInDefault) {
    const char* content = std::getenv("SURVIVAL_CONTENT_DIR");
    // Must stop the test here: building a std::filesystem::path from a null pointer is undefined.
    ASSERT_NE(content, nullptr);
    ScopedLogCapture log;
    const InputMap map = InputMap::Load(std::filesystem::path(content) / "Input" / "InputMap.json");
    EXPECT_THAT(log.All(), IsEmpty());
    EXPECT_EQ(map, InputMap::Default());
    for (const char* button : {"Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"})
        EXPECT_NE(map.FindButton(button), nullptr) << button;
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        EXPECT_NE(map.FindAxis(axis), nullptr) << axis;
}

// One typo must not cost the player the rest of the map. The misspelt key goes but "space" stays,
// the first "Jump" wins over its repeat, the nameless button is dropped, and the axis survives
// with defaults in its three bad fields.
TEST(InputMap, BadEntriesAreLoggedWithFileEntryAndFieldAndSkipped) {
    ScopedLogCapture log;
    const InputMap map = InputMap::Parse(R"({
        "buttons": [{"name": "Jump", "keys": ["space", "spcae"]}, {"name": "Jump", "keys": ["a"]}, {"keys": ["b"]}],
        "axes": [{"name": "Horizontal", "deadZone": 1.5, "gamepadAxis": "sideways", "sensitivity": "fast"}]
    })",
                                         "map.json");
    ASSERT_EQ(map.buttons.size(), 1u);
    EXPECT_THAT(map.buttons[0].keys, ElementsAre(KeyCode::Space));
    ASSERT_EQ(map.axes.size(), 1u);
    EXPECT_EQ(map.axes[0].deadZone, VirtualAxis{}.deadZone);
    EXPECT_EQ(map.axes[0].sensitivity, VirtualAxis{}.sensitivity);
    EXPECT_FALSE(map.axes[0].gamepadAxis.has_value());
    // ElementsAre fixes both the number and the order of the warnings. The axis fields are
    // reported as sensitivity, gamepadAxis, deadZone, although the JSON lists deadZone first.
    EXPECT_THAT(log.Warnings(),
                ElementsAre(HasSubstr("map.json: buttons[0] 'Jump' field 'keys' holds \"spcae\""),
                            HasSubstr("buttons[1] 'Jump' repeats"), HasSubstr("buttons[2] has no name"),
                            HasSubstr("axes[0] 'Horizontal' field 'sensitivity'"),
                            HasSubstr("axes[0] 'Horizontal' field 'gamepadAxis'"),
                            HasSubstr("axes[0] 'Horizontal' field 'deadZone' = 1.5")));
}

TEST(InputMap, UnreadableTextFallsBackToTheDefaultWithAnError) {
    ScopedLogCapture log;
    EXPECT_EQ(InputMap::Parse("{ not json", "broken.json"), InputMap::Default());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("broken.json")));
}

TEST(InputMap, MissingFileFallsBackToTheDefaultWithAnError) {
    ScopedLogCapture log;
    EXPECT_EQ(InputMap::Load("/nonexistent/InputMap.json"), InputMap::Default());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("/nonexistent/InputMap.json")));
}

}  // namespace
}  // namespace engine
