/*
 * Checks toggles, sliders, text input, scrolling, layout groups and the order of pointer events.
 * Tests of values call a control's setters and record what its events report. Tests of input queue
 * touches, keys or mouse moves on the script and step frames so that the event system delivers
 * them. Layout tests force a canvas update and compare rectangles, whose origin is at the bottom
 * left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

using Controls = UiWorld;

TEST_F(Controls, TurningOnAToggleTurnsTheOthersInItsGroupOff) {
    GameObject* canvas = MakeCanvas("Menu");
    auto* group = canvas->AddComponent<ToggleGroup>();
    auto* easy = MakeRect("Easy", canvas, {0, 0}, {50, 50})->AddComponent<Toggle>();
    auto* hard = MakeRect("Hard", canvas, {60, 0}, {50, 50})->AddComponent<Toggle>();
    easy->SetGroup(group);
    // Switched off before joining, so the group does not start with two toggles on. Doing it
    // without notice raises no event.
    hard->SetIsOnWithoutNotify(false);
    hard->SetGroup(group);
    std::vector<bool> easyEvents;
    easy->onValueChanged.AddListener([&](bool on) { easyEvents.push_back(on); });
    // Easy was on by default, so it gets exactly one event, with false.
    hard->SetIsOn(true);
    EXPECT_FALSE(easy->isOn());
    EXPECT_THAT(easyEvents, ElementsAre(false));
    hard->SetIsOn(false);  // the last one on stays on without allowSwitchOff
    EXPECT_TRUE(hard->isOn());
    // With this set, the same call that was refused above now leaves the group with no toggle on.
    group->allowSwitchOff = true;
    hard->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Controls, SettingASliderValueClampsRoundsAndRaisesItsEventOnChange) {
    auto* slider = MakeRect("Volume", MakeCanvas("Options"), {0, 0}, {200, 20})->AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    std::vector<float> values;
    // 3.4 rounds to 3 and raises an event; 3.2 also rounds to 3, so nothing changes and none is
    // raised. 42 is clamped to 10. Setting 5 without notice changes the value silently, to 5 / 10
    // = 0.5 of the range.
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider->SetValue(3.4f);
    slider->SetValue(3.2f);
    slider->SetValue(42.0f);
    slider->SetValueWithoutNotify(5.0f);
    EXPECT_THAT(values, ElementsAre(3.0f, 10.0f));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
}

TEST_F(Controls, DraggingASliderSetsItsValueFromThePointer) {
    auto* slider = MakeRect("Volume", MakeCanvas("Options"), {100, 100}, {200, 20})->AddComponent<Slider>();
    // The pointer needs a graphic to hit, or the touch would not reach the slider.
    slider->gameObject().AddComponent<Image>();
    // The slider spans x = 100 to 300, so 150 is 50 / 200 = 0.25 of the way along.
    script->BeginTouch(1, {150, 110});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The finger is now 50 past the right end. The drag goes on outside the rectangle, and the
    // value stops at 1.
    script->MoveTouch(1, {350, 110});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(Controls, InputFieldKeepsTheLimitAndShowsTypedMarkupAsText) {
    GameObject* canvas = MakeCanvas("Create");
    auto* field = MakeRect("CharacterName", canvas, {0, 0}, {200, 30})->AddComponent<InputField>();
    field->gameObject().AddComponent<Image>();
    // Shows the field's text. The markup must appear here as typed and not be taken as bold.
    field->textComponent = MakeLabel(&field->gameObject(), "");
    field->SetCharacterLimit(8);
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });
    // Typing reaches only a focused field, so it is tapped first.
    script->Tap({10, 10});
    Step(2);
    ASSERT_TRUE(field->isFocused());
    // Eleven characters against a limit of 8: the first eight are kept, and the whole input raises
    // a single change event.
    script->TypeText("<b>Bob</b>!");
    Step();
    EXPECT_EQ(field->text(), "<b>Bob</");
    EXPECT_EQ(field->textComponent->DisplayedText(), "<b>Bob</");
    // Removes the last character, the slash, which is the second change. Return then ends the edit
    // without changing the text.
    script->TapKey(KeyCode::Backspace);
    Step();
    script->TapKey(KeyCode::Return);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(changes, ElementsAre("<b>Bob</", "<b>Bob<"));
    EXPECT_THAT(ends, ElementsAre("<b>Bob<"));
}

TEST_F(Controls, InputFieldContentTypeFiltersCharacters) {
    auto* field = MakeRect("Pin", MakeCanvas("Create"), {0, 0}, {200, 30})->AddComponent<InputField>();
    field->contentType = ContentType::IntegerNumber;
    // A minus sign is kept only at the front, so the letter and the second minus are dropped.
    field->SetText("-12a3-4");
    EXPECT_EQ(field->text(), "-1234");
}

TEST_F(Controls, ScrollRectNormalizedPositionMovesTheContentInsideTheViewport) {
    GameObject* canvas = MakeCanvas("Inventory");
    GameObject* view = MakeRect("View", canvas, {0, 0}, {100, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    // Content 300 high in a view of 100 leaves 200 to scroll. At position 1 its bottom is at -200,
    // and at 0 it would be at the view's bottom edge.
    scroll->content = MakeRect("Content", view, {0, 0}, {100, 300})->GetComponent<RectTransform>();
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_EQ(scroll->content->CanvasRect(), Rect(0, -200, 100, 300));  // top edge at the viewport's top
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    scroll->SetNormalizedPosition({0, 7});  // clamped
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(Controls, VerticalLayoutStacksChildrenTopDownAndTheFitterSizesTheContent) {
    GameObject* canvas = MakeCanvas("Inventory");
    GameObject* list = MakeRect("List", canvas, {0, 0}, {200, 10});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 5;
    // The order is left, right, top, bottom. The width left for a child is 200 - 10 - 10 = 180.
    layout->padding = {10, 10, 4, 6};
    // Keeps each child at its preferred 20 instead of stretching it over spare height.
    layout->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (const char* name : {"A", "B", "C"})
        MakeRect(name, list, {}, {})->AddComponent<LayoutElement>()->preferredHeight = 20;
    // Runs the layout at once, so the rectangles can be read without stepping a frame.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->rect().height, 4 + 3 * 20 + 2 * 5 + 6);
    const Transform& t = list->transform();
    // The list is 80 high, so A's bottom is at 80 - 4 - 20 = 56. Each further child is 25 lower,
    // which puts C at 6, just above the bottom padding.
    EXPECT_EQ(t.GetChild(0)->gameObject().GetComponent<RectTransform>()->CanvasRect(), Rect(10, 56, 180, 20));
    EXPECT_EQ(t.GetChild(2)->gameObject().GetComponent<RectTransform>()->CanvasRect(), Rect(10, 6, 180, 20));
}

TEST_F(Controls, GridLayoutFillsRowsLeftToRight) {
    GameObject* grid = MakeRect("Grid", MakeCanvas("Craft"), {0, 0}, {100, 100});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {40, 40};
    layout->spacing = {10, 10};
    // Two cells and a gap take 90 of the width of 100; a third would need 140, so C starts a new
    // row. The top row is at 100 - 40 = 60 and the next is 40 + 10 lower.
    for (const char* name : {"A", "B", "C"})
        MakeRect(name, grid, {}, {});
    Canvas::ForceUpdateCanvases();
    const auto cell = [&](int i) {
        return grid->transform().GetChild(i)->gameObject().GetComponent<RectTransform>()->CanvasRect();
    };
    EXPECT_EQ(cell(0), Rect(0, 60, 40, 40));
    EXPECT_EQ(cell(1), Rect(50, 60, 40, 40));
    EXPECT_EQ(cell(2), Rect(0, 10, 40, 40));
}

// Records the pointer events its object receives.
class PointerRecorder final : public Behaviour,
                              public IPointerEnterHandler,
                              public IPointerExitHandler,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler {
public:
    std::vector<std::string> events;
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData& data) override {
        // The count goes into the entry, so a single click reads "click1" and a wrong count fails
        // the comparison.
        events.push_back("click" + std::to_string(data.clickCount));
    }
};

TEST_F(Controls, MousePointerEventsComeInOrder) {
    GameObject* target = MakeRect("Target", MakeCanvas("Hud"), {0, 0}, {100, 100});
    target->AddComponent<Image>();
    auto* recorder = target->AddComponent<PointerRecorder>();
    script->SetMousePosition({50, 50});
    // A frame follows every change of the mouse, so the pointer is already over the target when
    // the button goes down.
    Step();
    script->PressMouseButton(0);
    Step();
    script->ReleaseMouseButton(0);
    Step();
    script->SetMousePosition({300, 300});
    Step();
    EXPECT_THAT(recorder->events, ElementsAre("enter", "down", "up", "click1", "exit"));
}

TEST_F(Controls, TouchEntersPressesClicksAndLeaves) {
    GameObject* target = MakeRect("Target", MakeCanvas("Hud"), {0, 0}, {100, 100});
    target->AddComponent<Image>();
    auto* recorder = target->AddComponent<PointerRecorder>();
    // Nothing moves the finger away, yet an exit is expected: a touch leaves its target when it is
    // lifted, whereas the mouse had to be moved off.
    script->Tap({50, 50});
    Step(2);
    EXPECT_THAT(recorder->events, ElementsAre("enter", "down", "up", "click1", "exit"));
}

}  // namespace
}  // namespace engine
