/*
 * Edits a line of UTF-8 text while the field has focus. A left click or Submit gives focus; Update
 * then adds typed characters and handles Backspace. Set passes new text through Filtered, stores
 * it, refreshes the label and only then tells listeners. Losing focus, by whichever route, goes
 * through DeactivateInputField, which reports the final text.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The byte length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// `before` is the text accepted so far, which makes position matter: as a decimal "1.2.3" becomes
// "1.23", and as an integer "12-3" becomes "123".
bool Allowed(ContentType type, std::string_view character, const std::string& before) {
    // Refused for every content type, so typed line breaks and tabs never enter the text.
    if (character.size() == 1 && std::iscntrl(static_cast<unsigned char>(character[0]))) return false;
    const unsigned char c = static_cast<unsigned char>(character[0]);
    const bool ascii = character.size() == 1;
    const bool digit = ascii && std::isdigit(c);
    const bool letter = ascii ? std::isalpha(c) != 0 : true;  // any non-ASCII character counts as a letter
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return digit || (c == '-' && before.empty());
        case ContentType::DecimalNumber:
            return digit || (c == '-' && before.empty()) ||
                   (c == '.' && before.find('.') == std::string::npos);
        case ContentType::Pin:
            return digit;
        case ContentType::Alphanumeric:
            return digit || letter;
        case ContentType::Name:
            return letter || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return ascii && !std::isspace(c);
    }
    return true;
}

}  // namespace

std::string InputField::Filtered(std::string_view text) const {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        // A sequence cut off by the end of the text is limited to the bytes left.
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view character = text.substr(i, length);
        i += length;
        // The limit counts accepted characters, not bytes. With a limit of 3, an integer field
        // turns "a1b234" into "123".
        if (m_characterLimit > 0 && count >= m_characterLimit) break;
        if (!Allowed(contentType, character, out)) continue;
        out += character;
        ++count;
    }
    return out;
}

void InputField::Set(std::string_view text, bool notify) {
    std::string filtered = Filtered(text);
    // Compared after filtering, so typing only refused characters raises no event.
    if (filtered == m_text) return;
    m_text = std::move(filtered);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit to Filtered, and negative values become zero.
    m_characterLimit = std::max(limit, 0);
    SetText(m_text);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        if (contentType == ContentType::Password) {
            std::string stars;
            // Steps by whole characters, so a two-byte letter shows one star.
            for (size_t i = 0; i < m_text.size(); i += SequenceLength(static_cast<unsigned char>(m_text[i])))
                stars += '*';
            label->SetTextEscaped(stars);
        } else {
            label->SetTextEscaped(m_text);
        }
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(m_text.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a listener that calls this again returns early and onEndEdit is
    // raised once per edit.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit() {
    if (m_focused)
        DeactivateInputField();
    else
        ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    onSelect.Invoke(m_text);
}

void InputField::OnDeselect() {
    // Ends the edit before the base class handles the deselection.
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // The field table writes m_text directly, past Set, so the text is filtered here. No change
    // event is raised.
    m_text = Filtered(m_text);
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!m_focused) return;
    // Losing interactability mid-edit ends it, and this frame's typing is dropped.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string edited = m_text + Input::inputString();
    if (Input::GetKeyDown(KeyCode::Backspace) && !edited.empty()) {
        size_t last = edited.size() - 1;
        // Steps back over continuation bytes to the start of the last character: for the bytes C3
        // A9 it moves from A9 to C3 and both are erased.
        while (last > 0 && (static_cast<unsigned char>(edited[last]) & 0xC0) == 0x80)
            --last;
        edited.erase(last);
    }
    // Stored before the closing keys are checked, so onEndEdit carries characters typed this
    // frame. Escape keeps the edited text as well.
    SetText(edited);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        Input::GetKeyDown(KeyCode::Escape))
        DeactivateInputField();
}

void InputField::Fields(FieldTable<InputField>& t) {
    BaseFields(t);
    t.Add("textComponent", &InputField::textComponent);
    t.Add("placeholder", &InputField::placeholder);
    t.Add("contentType", &InputField::contentType);
    t.Add("text", &InputField::m_text);
    t.Add("characterLimit", &InputField::m_characterLimit).Min(0);
    t.Add("onValueChanged", &InputField::onValueChanged);
    t.Add("onEndEdit", &InputField::onEndEdit);
    t.Add("onSelect", &InputField::onSelect);
}

}  // namespace engine
