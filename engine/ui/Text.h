#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TextAnchor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };

// A label. With richText its text is markup (see RichText); texts that come from data or from the player
// go in through SetTextEscaped so that they show exactly as typed.
class Text final : public Graphic {
public:
    bool richText = true;
    int fontSize = 14;  // pixels, >= 1
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;
    // Best fit: the largest size in min..max (pixels) at which the text fits the rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // Shows `literal` as typed, even with rich text on: any markup in it is escaped.
    void SetTextEscaped(std::string_view literal) { m_text = RichText::Escape(literal); }

    // The shown runs at the size in use (best fit applied).
    std::vector<TextRun> Runs() const { return RunsAt(static_cast<float>(FontSizeInUse())); }
    // What a reader sees: the runs' text, without markup.
    std::string DisplayedText() const { return RichText::PlainText(Runs()); }
    // fontSize, or the best-fit size when best fit is on.
    int FontSizeInUse() const;
    // At the size in use, unwrapped width and height wrapped to the rect's width (pixels = canvas units).
    float preferredWidth() const;
    float preferredHeight() const;

    static void Fields(FieldTable<Text>& table);

private:
    std::vector<TextRun> RunsAt(float size) const;
    float WrapWidth() const;

    std::string m_text;
};

}  // namespace engine
