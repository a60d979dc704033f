#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

enum class ContentType {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
};

// A one-line text box. Clicking or selecting it starts editing: typed text (Input::inputString) is appended,
// Backspace removes the last character, Return ends the edit. Its text component shows the text as typed,
// never as markup (or as '*' for passwords); the placeholder shows while the text is empty.
class InputField final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    UIEvent<std::string> onSelect;

    const std::string& text() const { return m_text; }
    // Keeps the characters the content type allows, up to characterLimit; raises onValueChanged on a change.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    // Characters (UTF-8 code points); 0 = no limit. Lowering it cuts the text (with its event).
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    // Ends the edit and raises onEndEdit.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Fields(FieldTable<InputField>& table);

private:
    void Set(std::string_view text, bool notify);
    std::string Filtered(std::string_view text) const;
    void UpdateLabel();

    std::string m_text;
    int m_characterLimit = 0;
    bool m_focused = false;
};

}  // namespace engine
