#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/widgets/ScaleTween.h"

namespace game {

class TabControl;

// One tab of a tab strip: its button selects the page, its image shows whether it is the selected one, and
// its container (with a UIElementController) holds the page's content.
class TabPage final : public engine::Behaviour {
public:
    engine::Handle<game::TabControl> TabControl;  // the strip, once bound
    engine::Handle<platform::ScaleTween> TweenScale;
    engine::Handle<engine::Button> Button;  // the object's own when empty
    engine::Handle<engine::Image> Image;    // found on the object at creation
    engine::Handle<engine::Transform> ContainerTransform;

    static void Fields(engine::FieldTable<TabPage>& t);

    void Awake() override;

    void Bind(game::TabControl& tabControl) { TabControl = &tabControl; }
    // The strip's selected look, and the container shown.
    void Select();
    // The strip's default look, and the container hidden.
    void Deselect();
    // What a click on the tab does: the click sound, the tween, and, when bound, the strip's OnClick.
    void OnTabClick();

private:
    void ShowContainer(bool visible);
};

}  // namespace game
