/*
 * Checks that colours written in scene JSON reach the fields of UI components, and that bad input
 * leaves the fields alone. Each value goes through the component's registered FieldInfo with a
 * reader that resolves nothing, and the log capture shows what was reported. The last test copies
 * a live button instead and compares its colours.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/ui/UiWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Colour fields name no object or asset.
class NoReferences final : public FieldReader {
public:
    Object* ResolveObject(const nlohmann::json&) override { return nullptr; }
    std::shared_ptr<Asset> ResolveAsset(const nlohmann::json&, const std::type_info&) override {
        return nullptr;
    }
    // Opens the reported error, where the test of a bad part looks for it.
    std::string Where() const override { return "Scenes/Menu.json: 'Play'"; }
};

class AuthoredColors : public UiWorld {
protected:
    // Reads `value` into the registered field `field` of `component`.
    void Read(Component& component, const char* field, const nlohmann::json& value) {
        const FieldInfo* info = component.type().FindField(field);
        // A missing field would be a null pointer on the next line; the assertion leaves this
        // helper, though not the test that called it.
        ASSERT_NE(info, nullptr) << component.type().name() << " has no field " << field;
        info->Read(component, value, reader, component.type().name());
    }

    ScopedLogCapture log;
    NoReferences reader;
    // Must come before the image, whose initialiser takes it from this button.
    Button* button = MakeButton("Play", MakeCanvas("Menu"), {0, 0}, {100, 40});
    Image* image = button->GetComponent<Image>();
};

TEST_F(AuthoredColors, GraphicColourAndSelectableTintsAreReadAndAMissingPartKeepsItsDefault) {
    // No alpha is given, so the default of 1 must remain.
    Read(*image, "color", {{"r", 1.0}, {"g", 0.5}, {"b", 0.0}});
    Read(*button, "colors",
         {{"pressedColor", {{"r", 0.25}, {"g", 0.25}, {"b", 0.25}, {"a", 1.0}}}, {"colorMultiplier", 2}});

    EXPECT_EQ(image->color, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(button->colors.pressedColor, Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(button->colors.colorMultiplier, 2.0f);
    // Compared with a fresh ColorBlock, so the test holds if the defaults change.
    EXPECT_EQ(button->colors.normalColor, ColorBlock().normalColor);
    EXPECT_EQ(button->colors.disabledColor, ColorBlock().disabledColor);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(AuthoredColors, ABadPartKeepsTheWholeBlockAndNamesTheField) {
    // Only the highlighted colour is wrong, yet the valid normal colour and multiplier of 3 must
    // be dropped with it. The multiplier stays at its default of 1, and one error is logged for
    // the field.
    Read(*button, "colors",
         {{"normalColor", {{"r", 0.0}}}, {"highlightedColor", {{"r", "bright"}}}, {"colorMultiplier", 3}});

    EXPECT_EQ(button->colors.normalColor, ColorBlock().normalColor);
    EXPECT_EQ(button->colors.colorMultiplier, 1.0f);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Scenes/Menu.json: 'Play' Button.colors")));
}

TEST_F(AuthoredColors, ALiveCopyKeepsTheColours) {
    // Values unlike the defaults, so a copy that lost them would differ.
    image->color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    button->colors.selectedColor = Color::Red();

    GameObject* copy = Object::Instantiate(button->gameObject());

    EXPECT_EQ(copy->GetComponent<Image>()->color, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(copy->GetComponent<Button>()->colors.selectedColor, Color::Red());
}

}  // namespace
}  // namespace engine
