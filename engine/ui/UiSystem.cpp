/*
 * Makes the UI component types known to the registry, with their authored fields, and ties the UI
 * to the runtime's frame. Install does this once: RegisterComponents fills the registry, then
 * hooks drive the event system and the layout pass, and a world reset clears the event system.
 * Types whose fields are listed here go through RegisterWith, or RegisterLayoutGroup for the two
 * linear layouts; the rest are registered by name alone.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Registers T and declares its fields with `declare(FieldTable<T>&)` (for classes whose authored fields are
// all public; the others declare theirs in T::Fields).
template <class T, class Declare>
void RegisterWith(const char* name, Declare declare) {
    // A type that already has fields is left as it is, so registering it a second time does not
    // list its fields twice.
    ComponentType& type = ComponentRegistry::Get().Register<T>(name);
    if (!type.fields().empty()) return;
    FieldTable<T> table(type);
    declare(table);
}

// Shared by the horizontal and vertical groups, which have the same authored fields. T must have
// public members of these names; childAlignment is taken from the LayoutGroup base instead.
template <class T>
void RegisterLayoutGroup(const char* name) {
    RegisterWith<T>(name, [](FieldTable<T>& t) {
        t.Add("childAlignment", &LayoutGroup::childAlignment);
        t.Add("spacing", &T::spacing);
        t.Add("childControlWidth", &T::childControlWidth);
        t.Add("childControlHeight", &T::childControlHeight);
        t.Add("childForceExpandWidth", &T::childForceExpandWidth);
        t.Add("childForceExpandHeight", &T::childForceExpandHeight);
    });
}

// Type and field names are given as strings apart from the C++ identifiers, so renaming a member
// in code leaves its registered name unchanged until the string is edited too.
void RegisterComponents() {
    auto& registry = ComponentRegistry::Get();
    RegisterWith<RectTransform>("RectTransform", [](FieldTable<RectTransform>& t) {
        t.Add("anchorMin", &RectTransform::anchorMin);
        t.Add("anchorMax", &RectTransform::anchorMax);
        t.Add("pivot", &RectTransform::pivot);
        t.Add("anchoredPosition", &RectTransform::anchoredPosition);
        t.Add("sizeDelta", &RectTransform::sizeDelta);
    });
    RegisterWith<Canvas>("Canvas", [](FieldTable<Canvas>& t) {
        t.Add("renderMode", &Canvas::renderMode);
        t.Add("sortingOrder", &Canvas::sortingOrder);
        t.Add("overrideSorting", &Canvas::overrideSorting);
    });
    RegisterWith<CanvasScaler>("CanvasScaler", [](FieldTable<CanvasScaler>& t) {
        t.Add("uiScaleMode", &CanvasScaler::uiScaleMode);
        // The limit belongs to the field's table entry, not to the member, so code that assigns
        // scaleFactor directly does not pass through it. The same holds for the other Min and
        // Range calls below.
        t.Add("scaleFactor", &CanvasScaler::scaleFactor).Min(0.0);
        t.Add("referenceResolution", &CanvasScaler::referenceResolution);
        t.Add("screenMatchMode", &CanvasScaler::screenMatchMode);
        t.Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight).Range(0.0, 1.0);
    });
    RegisterWith<CanvasGroup>("CanvasGroup", [](FieldTable<CanvasGroup>& t) {
        t.Add("alpha", &CanvasGroup::alpha).Range(0.0, 1.0);
        t.Add("interactable", &CanvasGroup::interactable);
        t.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        t.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    });
    // No field list is given here, so a change to the authored fields of Image, or of the other
    // types registered this way, is made in the class and not in this function.
    registry.Register<Image>("Image");
    // RawImage lists only the fields that graphics share and adds none of its own.
    RegisterWith<RawImage>("RawImage", [](FieldTable<RawImage>& t) { Graphic::BaseFields(t); });
    registry.Register<Text>("Text");
    RegisterWith<Button>("Button", [](FieldTable<Button>& t) {
        // The shared Selectable fields are added to Button's own table, so they sit beside onClick
        // as fields of the one type.
        Selectable::BaseFields(t);
        t.Add("onClick", &Button::onClick);
    });
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Slider>("Slider");
    registry.Register<InputField>("InputField");
    registry.Register<ScrollRect>("ScrollRect");
    RegisterWith<LayoutElement>("LayoutElement", [](FieldTable<LayoutElement>& t) {
        t.Add("ignoreLayout", &LayoutElement::ignoreLayout);
        t.Add("minWidth", &LayoutElement::minWidth);
        t.Add("minHeight", &LayoutElement::minHeight);
        t.Add("preferredWidth", &LayoutElement::preferredWidth);
        t.Add("preferredHeight", &LayoutElement::preferredHeight);
        t.Add("flexibleWidth", &LayoutElement::flexibleWidth);
        t.Add("flexibleHeight", &LayoutElement::flexibleHeight);
    });
    RegisterLayoutGroup<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterLayoutGroup<VerticalLayoutGroup>("VerticalLayoutGroup");
    // The grid has a list of its own because RegisterLayoutGroup names child control and expand
    // members, while the grid is authored through its cell size and constraint.
    RegisterWith<GridLayoutGroup>("GridLayoutGroup", [](FieldTable<GridLayoutGroup>& t) {
        t.Add("childAlignment", &LayoutGroup::childAlignment);
        t.Add("cellSize", &GridLayoutGroup::cellSize);
        t.Add("spacing", &GridLayoutGroup::spacing);
        t.Add("constraint", &GridLayoutGroup::constraint);
        t.Add("constraintCount", &GridLayoutGroup::constraintCount).Min(1.0);
    });
    RegisterWith<ContentSizeFitter>("ContentSizeFitter", [](FieldTable<ContentSizeFitter>& t) {
        t.Add("horizontalFit", &ContentSizeFitter::horizontalFit);
        t.Add("verticalFit", &ContentSizeFitter::verticalFit);
    });
    RegisterWith<Mask>("Mask", [](FieldTable<Mask>& t) { t.Add("showMaskGraphic", &Mask::showMaskGraphic); });
    registry.Register<RectMask2D>("RectMask2D");
}

}  // namespace

// The flag is set before the work starts, so a call made during registration returns at once.
// Without it a second call would add the hooks again, and events would be processed twice a frame.
void UiSystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    RegisterComponents();
    Runtime& runtime = Runtime::Get();
    // The event system is looked up at each run, so the hook holds no pointer to it.
    runtime.AddSystemHook(Phase::UIEvents, 0, [] { EventSystem::Get().Process(); });
    // Lower numbers run earlier within a phase. At -1000 the layout is settled before the viewer
    // begins its frame at -500 and the cameras render at 0, so changes made earlier in the frame
    // are drawn at their final place.
    runtime.AddSystemHook(Phase::Render, -1000, [] { LayoutRebuilder::RebuildAll(); });
    // State kept between frames could still refer to objects of the old world, so it is dropped
    // along with them.
    runtime.WorldReset().Subscribe([] { EventSystem::Get().Reset(); });
}

}  // namespace engine
