#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace game {

class TabPage;

// A tab strip: exactly one of its pages is selected (once started, when it has pages). A selected tab
// shows SelectedImage in SelectedColor and its page; the others show DefaultImage in DefaultColor and hide
// their pages.
class TabControl final : public engine::Behaviour {
public:
    std::vector<engine::Handle<TabPage>> Pages;
    std::shared_ptr<const engine::Sprite> DefaultImage;
    engine::Color DefaultColor = engine::Color::White();
    std::shared_ptr<const engine::Sprite> SelectedImage;
    engine::Color SelectedColor = engine::Color::White();
    engine::Handle<TabPage> selectedPage;

    static void Fields(engine::FieldTable<TabControl>& t);

    // Binds every page to this strip, selects the first and deselects the others.
    void Start() override;

    void SelectPage(TabPage& page);
    void DeSelectPage(TabPage& page);
    // A click on a bound tab: the selected page is deselected, then the clicked one selected, so that a
    // click on the selected tab shows its page again.
    void OnClick(TabPage& page);
};

}  // namespace game
