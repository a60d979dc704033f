/*
 * Registers the game's UI component types, builds objects from JSON blueprints and checks that
 * fields and references arrive as authored. The order matters: types are registered first, then
 * the blueprint is parsed, then instantiated. An empty error log is part of each result, so a
 * component type or field that is reported as an error fails the test even when the objects exist.
 */
#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/CanvasScaleResolution.h"
#include "game/ui/ModalWindowView.h"
#include "game/ui/MovementPad.h"
#include "game/ui/ProgressLoop.h"
#include "game/ui/UiRegistration.h"
#include "game/ui/UserDialogManager.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(UiRegistration, SceneFilesCanHoldTheMessageBoxAndItsWindow) {
    test::TestWorld world;
    game::RegisterUiTypes();
    // The second call checks that registering twice does no harm.
    game::RegisterUiTypes();
    engine::JsonReader reader("Dialog.json");
    // The manager refers to id 2 before the child with that id appears in the text, so references
    // have to be resolved after all objects are made. The child is inactive, and the reference
    // must reach it all the same.
    const auto blueprint = engine::Blueprint::FromJson(engine::Json::parse(R"({
        "name": "UI", "components": [
            {"type": "UserDialogManager", "fields": {"ModalDialog": {"ref": 2, "component": "ModalWindowView"}}}],
        "children": [{"id": 2, "name": "ModalDialog", "active": false,
            "components": [{"type": "ModalWindowView", "fields": {"titleText": null}}]}]})"),
                                                       reader);
    ASSERT_NE(blueprint, nullptr);
    engine::GameObject* root = blueprint->Instantiate();
    ASSERT_NE(root, nullptr);
    const game::UserDialogManager* dialog = root->GetComponent<game::UserDialogManager>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->CanShow());
    // The argument true includes inactive objects; without it the hidden window would not be
    // found.
    EXPECT_EQ(dialog->ModalDialog.Get(), root->GetComponentInChildren<game::ModalWindowView>(true));
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST(UiRegistration, SceneFilesCanHoldTheWidgetsAndTheirAuthoredFields) {
    test::TestWorld world;
    engine::UiSystem::Install();
    game::RegisterUiTypes();
    engine::JsonReader reader("Hud.json");
    // One scene holds many widget types at once. References name both an object id and a
    // component, because an object can carry several: id 6 has an Image, a Button and a TabPage.
    // The Pages field also checks a reference inside a list.
    const auto blueprint = engine::Blueprint::FromJson(engine::Json::parse(R"({
        "name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"},
            {"type": "CanvasScaleResolution", "fields": {"RefResolution": {"x": 1280, "y": 720}}},
            {"type": "CanvasAutoRotate", "fields": {"AutoMatch": false, "PortraitDownscale": 0.5}},
            {"type": "CanvasZeroAlpha"}, {"type": "MapController"}],
        "children": [
            {"name": "Loading", "active": false, "components": [{"type": "UIElementController"},
                {"type": "ProgressLoop"}, {"type": "EnableDisableAudioFX", "fields": {"SkipFirst": false}}]},
            {"name": "Sprint", "components": [{"type": "ButtonHold", "fields": {"PointerEnterExit": true}}]},
            {"name": "Stick", "components": [{"type": "RectTransform"},
                {"type": "MovementPad", "fields": {"Range": 80, "PadCenter": {"ref": 5, "component": "RectTransform"}}}],
             "children": [{"id": 5, "name": "Knob", "components": [{"type": "RectTransform"}]}]},
            {"name": "Tabs", "components": [{"type": "TabControl", "fields": {"Pages": [{"ref": 6, "component": "TabPage"}]}}],
             "children": [{"id": 6, "name": "Tab", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "TabPage"}]}]}]})"),
                                                       reader);
    ASSERT_NE(blueprint, nullptr);
    engine::GameObject* hud = blueprint->Instantiate();
    ASSERT_NE(hud, nullptr);
    // Lets the components run once, so errors raised at their start are logged before the log is
    // checked.
    world.Step();
    EXPECT_TRUE(world.log().Errors().empty());
    EXPECT_EQ(hud->GetComponent<game::CanvasScaleResolution>()->RefResolution.x, 1280.0f);
    const game::MovementPad* stick = hud->GetComponentInChildren<game::MovementPad>();
    ASSERT_NE(stick, nullptr);
    // MovementPad leans its knob by 100 when Range is left alone, so 80 can only come from the
    // JSON.
    EXPECT_EQ(stick->Range, 80.0f);
    EXPECT_NE(stick->PadCenter.Get(), nullptr);
    // The loading indicator is found while hidden, with its switch.
    const game::ProgressLoop* loading = game::ProgressLoop::Instance();
    ASSERT_NE(loading, nullptr);
    // The JSON gives ProgressLoop no UIController; it is filled from the UIElementController on
    // the same object.
    EXPECT_NE(loading->UIController.Get(), nullptr);
}

}  // namespace
