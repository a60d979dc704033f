/*
 * Gives one tab its look, its content and its click. A click on the button runs OnTabClick, which
 * plays the feedback and hands the page to the strip; the strip then calls back Deselect and
 * Select on the pages concerned. Both read the sprites and colours from the bound strip.
 */
#include "game/ui/TabPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/effects/ParticleFXSystem.h"
#include "game/ui/TabControl.h"
#include "game/ui/UIElementController.h"

namespace game {
namespace {

void PlayClickSound() {
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects == nullptr || effects->Sounds == nullptr) {
        // One flag shared by all tabs, so the warning is logged once and not at each click.
        static bool reported = false;
        if (!reported) engine::Log::Warning("Tabs: the scene has no interface sounds; tab clicks are silent");
        reported = true;
        return;
    }
    effects->PlayUI(effects->Sounds->ButtonClickAudio);
}

}  // namespace

void TabPage::Fields(engine::FieldTable<TabPage>& t) {
    t.Add("TweenScale", &TabPage::TweenScale);
    t.Add("Button", &TabPage::Button);
    t.Add("ContainerTransform", &TabPage::ContainerTransform);
}

void TabPage::Awake() {
    Image = GetComponent<engine::Image>();
    // A button set in the fields wins over the one on this object.
    if (!Button) Button = GetComponent<engine::Button>();
    if (engine::Button* button = Button.Get())
        button->onClick.AddListener(*this, [self = engine::Handle<TabPage>(this)] {
            if (TabPage* page = self.Get()) page->OnTabClick();
        });
    else
        engine::Log::Error("TabPage '{}': no Button; the tab cannot be clicked", gameObject().name());
}

void TabPage::Select() {
    // The member TabControl hides the class of the same name here, hence the game:: qualifier.
    const game::TabControl* strip = TabControl.Get();
    if (engine::Image* image = Image.Get(); image != nullptr && strip != nullptr) {
        image->sprite = strip->SelectedImage;
        image->color = strip->SelectedColor;
    }
    // Runs even without an image or a strip, so the content still switches when the look cannot.
    ShowContainer(true);
}

void TabPage::Deselect() {
    const game::TabControl* strip = TabControl.Get();
    if (engine::Image* image = Image.Get(); image != nullptr && strip != nullptr) {
        image->sprite = strip->DefaultImage;
        image->color = strip->DefaultColor;
    }
    ShowContainer(false);
}

void TabPage::ShowContainer(bool visible) {
    engine::Transform* container = ContainerTransform.Get();
    if (container == nullptr) return;
    // A UIElementController may fade the container and ignores a repeated value; without one the
    // object's active state is switched directly.
    if (auto* element = container->gameObject().GetComponent<UIElementController>())
        element->SetVisible(visible);
    else
        container->gameObject().SetActive(visible);
}

void TabPage::OnTabClick() {
    PlayClickSound();
    if (platform::ScaleTween* tween = TweenScale.Get()) tween->Play();
    if (game::TabControl* strip = TabControl.Get()) strip->OnClick(*this);
}

}  // namespace game
