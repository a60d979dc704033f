#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/GameObject.h"
#include "game/ui/ModalWindowView.h"
#include "game/ui/UiRegistration.h"
#include "game/ui/UserDialogManager.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(UiRegistration, SceneFilesCanHoldTheMessageBoxAndItsWindow) {
    test::TestWorld world;
    game::RegisterUiTypes();
    game::RegisterUiTypes();
    engine::JsonReader reader("Dialog.json");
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
    EXPECT_EQ(dialog->ModalDialog.Get(), root->GetComponentInChildren<game::ModalWindowView>(true));
    EXPECT_TRUE(world.log().Errors().empty());
}

}  // namespace
