/*
 * Keeps one tab page selected at a time. Start binds the pages and sets their first looks; after
 * that, clicks arrive through OnClick, which moves selectedPage.
 */
#include "game/ui/TabControl.h"

#include "game/ui/TabPage.h"

namespace game {

void TabControl::Fields(engine::FieldTable<TabControl>& t) {
    t.Add("Pages", &TabControl::Pages);
    t.Add("DefaultImage", &TabControl::DefaultImage);
    t.Add("DefaultColor", &TabControl::DefaultColor);
    t.Add("SelectedImage", &TabControl::SelectedImage);
    t.Add("SelectedColor", &TabControl::SelectedColor);
}

void TabControl::Start() {
    bool first = true;
    for (const engine::Handle<TabPage>& handle : Pages) {
        TabPage* page = handle.Get();
        // Empty entries are skipped, so the first page that exists is selected, even if it is not
        // at index 0.
        if (page == nullptr) continue;
        // Bound before selecting, because the page reads its sprites and colours from the strip.
        page->Bind(*this);
        if (first)
            SelectPage(*page);
        else
            DeSelectPage(*page);
        first = false;
    }
}

void TabControl::SelectPage(TabPage& page) {
    selectedPage = &page;
    page.Select();
}

void TabControl::DeSelectPage(TabPage& page) {
    if (selectedPage.Get() == &page) selectedPage = {};
    page.Deselect();
}

void TabControl::OnClick(TabPage& page) {
    if (TabPage* selected = selectedPage.Get()) DeSelectPage(*selected);
    SelectPage(page);
}

}  // namespace game
