/*
 * Parses text with HTML-like tags into runs of uniform style, and offers the reverse helpers for
 * escaping literals and flattening runs. The parser makes one pass from left to right, keeping the
 * open tags as state and stamping the style in force on each piece it appends. A tag that is
 * unknown, malformed or closes nothing changes no state and stays visible as ordinary text. The
 * small helpers report bad input as an empty optional, which is how that refusal travels back up
 * to the scan.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Maps 0..255 to 0..1, so 128 becomes about 0.502.
constexpr float Byte(int v) {
    return static_cast<float>(v) / 255.0f;
}

// Names must be in lower case here, because ParseColor lowers its input before comparing.
constexpr std::array kNamedColors = {
    NamedColor{"black", Color::Black()},
    NamedColor{"white", Color::White()},
    NamedColor{"red", Color::Red()},
    NamedColor{"green", {0.0f, Byte(128), 0.0f}},
    NamedColor{"lime", {0.0f, 1.0f, 0.0f}},
    NamedColor{"blue", Color::Blue()},
    NamedColor{"yellow", {1.0f, 1.0f, 0.0f}},
    NamedColor{"cyan", Color::Cyan()},
    NamedColor{"magenta", Color::Magenta()},
    NamedColor{"grey", {Byte(128), Byte(128), Byte(128)}},
    NamedColor{"gray", {Byte(128), Byte(128), Byte(128)}},
    NamedColor{"orange", {1.0f, Byte(165), 0.0f}},
    NamedColor{"purple", {Byte(128), 0.0f, Byte(128)}},
    NamedColor{"brown", {Byte(165), Byte(42), Byte(42)}},
    NamedColor{"lightblue", {Byte(173), Byte(216), Byte(230)}},
    NamedColor{"maroon", {Byte(128), 0.0f, 0.0f}},
    NamedColor{"navy", {0.0f, 0.0f, Byte(128)}},
    NamedColor{"olive", {Byte(128), Byte(128), 0.0f}},
    NamedColor{"silver", {Byte(192), Byte(192), Byte(192)}},
    NamedColor{"teal", {0.0f, Byte(128), Byte(128)}},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: passing tolower a negative char, as UTF-8 bytes can be,
    // is undefined.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Returns a view into the same storage, so the result lives only as long as the caller's text.
// Text made only of spaces becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view text) {
    // The length check keeps a lone quote from counting as both opening and closing. Mismatched
    // quotes leave the text as it is.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

std::optional<float> WholeFloat(std::string_view text) {
    float value = 0.0f;
    // from_chars does not accept a leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" is refused instead of being read as 12.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<int> WholeInt(std::string_view text) {
    int value = 0;
    // Unlike WholeFloat this refuses "+3"; negative numbers do pass, so callers check the range
    // themselves.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<Color> ParseColor(std::string_view value) {
    const std::string lower = Lower(Unquote(value));
    if (lower.empty()) return std::nullopt;
    // Without a leading '#' the value can only be a name from the table.
    if (lower.front() != '#') {
        for (const NamedColor& named : kNamedColors)
            if (named.name == lower) return named.color;
        return std::nullopt;
    }
    const std::string_view hex = std::string_view(lower).substr(1);
    if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    // Assumes checked, lower-case hex digits: '7' gives 7 and 'c' gives 12.
    const auto digit = [&](size_t i) {
        const char c = hex[i];
        return c <= '9' ? c - '0' : c - 'a' + 10;
    };
    // Alpha stays 1 when the value has only three or six digits.
    std::array<float, 4> channels = {1.0f, 1.0f, 1.0f, 1.0f};
    if (hex.size() == 3 || hex.size() == 4) {
        // One digit stands for a doubled pair: 'f' is 15 * 17 = 255 and '8' is 8 * 17 = 136, the
        // same as "88".
        for (size_t i = 0; i < hex.size(); ++i)
            channels[i] = Byte(digit(i) * 17);
    } else if (hex.size() == 6 || hex.size() == 8) {
        // Two digits make one channel, so "80" is 8 * 16 + 0 = 128.
        for (size_t i = 0; i < hex.size() / 2; ++i)
            channels[i] = Byte(digit(2 * i) * 16 + digit(2 * i + 1));
    } else {
        return std::nullopt;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// A length in pixels: "12", "12px", "0.5em" (of `current`), "75%" (of `current`), and with `relative`
// also "+2"/"-2" added to `current`.
std::optional<float> ParseLength(std::string_view value, float current, bool relative) {
    value = Trim(Unquote(value));
    // Strips the suffix and multiplies by the unit. With current at 20, "0.5em" gives 10 and "75%"
    // gives 75 * 0.2 = 15.
    const auto scaled = [&](std::string_view suffix, float unit) -> std::optional<float> {
        if (!value.ends_with(suffix)) return std::nullopt;
        const auto number = WholeFloat(Trim(value.substr(0, value.size() - suffix.size())));
        if (!number) return std::nullopt;
        return *number * unit;
    };
    if (auto v = scaled("em", current)) return v;
    if (auto v = scaled("%", current / 100.0f)) return v;
    if (auto v = scaled("px", 1.0f)) return v;
    const auto number = WholeFloat(value);
    if (!number) return std::nullopt;
    // The number already carries its sign, so with current at 20 "+2" gives 22 and "-2" gives 18.
    // Reading front() is fine because an empty value has failed above.
    if (relative && (value.front() == '+' || value.front() == '-')) return current + *number;
    return number;
}

// One tag between '<' and '>': its lower-case name, whether it closes, and what follows the name.
struct Tag {
    std::string name;
    bool closing = false;
    std::string_view rest;  // after the name, untrimmed: "=#fff" or " index=3"
};

// The name is the leading run of letters: "color=#fff" splits into "color" and "=#fff", and "/b"
// is a closing "b". Text that does not start with a letter, such as " b" or "3", is no tag. The
// rest is a view into the markup.
std::optional<Tag> SplitTag(std::string_view inside) {
    Tag tag;
    if (!inside.empty() && inside.front() == '/') {
        tag.closing = true;
        inside.remove_prefix(1);
    }
    size_t n = 0;
    while (n < inside.size() && std::isalpha(static_cast<unsigned char>(inside[n])))
        ++n;
    if (n == 0) return std::nullopt;
    tag.name = Lower(inside.substr(0, n));
    tag.rest = inside.substr(n);
    return tag;
}

// "=value" with spaces allowed around '='; empty when there is no '='.
std::optional<std::string_view> AssignedValue(std::string_view rest) {
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    // An '=' with nothing after it gives an empty value, not nullopt; the value parsers then
    // refuse it.
    return Trim(rest.substr(1));
}

// Holds the state of one parse. Colours, sizes and offsets are stacks, so closing a tag brings
// back the value outside it, while bold and italic need only a depth count. Each kind is tracked
// apart from the others, so tags may overlap: in "<b><i>x</b>y</i>" the y is italic only.
class Parser {
public:
    explicit Parser(const TextStyle& base) : m_base(base) {}

    std::vector<TextRun> Run(std::string_view markup) {
        size_t i = 0;
        while (i < markup.size()) {
            const char c = markup[i];
            if (c == '<') {
                const size_t close = markup.find('>', i + 1);
                const size_t nextOpen = markup.find('<', i + 1);
                // A tag must close before the next '<' opens. In "a < b <i>c</i>" the first '<'
                // therefore stays text and the italic tag still works. ApplyTag comes last because
                // it changes state when it succeeds.
                if (close != std::string_view::npos &&
                    (nextOpen == std::string_view::npos || close < nextOpen) &&
                    ApplyTag(markup.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            } else if (c == '&') {
                // Only these two entities are known. Decoded output is not scanned again, so
                // "&amp;lt;" ends up as the visible text "&lt;".
                if (markup.substr(i).starts_with("&lt;")) {
                    Append("<");
                    i += 4;
                    continue;
                }
                if (markup.substr(i).starts_with("&amp;")) {
                    Append("&");
                    i += 5;
                    continue;
                }
            }
            // Going byte by byte keeps UTF-8 intact: '<' and '&' never occur inside a multi-byte
            // character, so its bytes land in the same run.
            Append(std::string_view(&markup[i], 1));
            ++i;
        }
        // Hands over the collected runs, so a parser serves for one call only.
        return std::move(m_runs);
    }

private:
    TextStyle Current() const {
        TextStyle style = m_base;
        if (!m_colors.empty()) style.color = m_colors.back();
        if (!m_sizes.empty()) style.size = m_sizes.back();
        // Tags can add bold or italic to the base style but cannot take them away.
        style.bold = m_base.bold || m_bold > 0;
        style.italic = m_base.italic || m_italic > 0;
        return style;
    }
    float CurrentVOffset() const { return m_voffsets.empty() ? 0.0f : m_voffsets.back(); }

    void Append(std::string_view text) {
        const TextStyle style = Current();
        const float voffset = CurrentVOffset();
        if (!m_runs.empty()) {
            TextRun& last = m_runs.back();
            // Text joins the previous run when nothing visible has changed, so "a<b></b>c" gives a
            // single run "ac". A sprite always splits the text around it.
            if (!last.IsSprite() && last.style == style && last.voffset == voffset) {
                last.text += text;
                return;
            }
        }
        m_runs.push_back(TextRun{std::string(text), style, voffset, -1, {}});
    }

    // Applies a well-formed tag and returns true; false leaves everything as it was.
    bool ApplyTag(std::string_view inside) {
        const auto tag = SplitTag(inside);
        if (!tag) return false;
        // A closing tag takes no value, so "</b x>" stays text.
        if (tag->closing) return Trim(tag->rest).empty() && Close(tag->name);
        const std::string& name = tag->name;
        if (name == "b" || name == "i") {
            if (!Trim(tag->rest).empty()) return false;
            ++(name == "b" ? m_bold : m_italic);
            return true;
        }
        if (name == "sprite") return Sprite(tag->rest);
        const auto value = AssignedValue(tag->rest);
        if (!value) return false;
        if (name == "color") return Push(m_colors, ParseColor(*value));
        if (name == "size") {
            // Relative to the size in force, so nesting builds up: from 20, "150%" gives 30 and
            // "+2" inside it gives 32. A result of zero or less refuses the tag.
            const auto size = ParseLength(*value, Current().size, true);
            return Push(m_sizes, size && *size > 0.0f ? size : std::nullopt);
        }
        // Stored as pixels worked out from the size at this point; a size tag opened later does
        // not change it.
        if (name == "voffset") return Push(m_voffsets, ParseLength(*value, Current().size, false));
        return false;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, std::optional<T> value) {
        if (!value) return false;
        stack.push_back(*value);
        return true;
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        // A closing tag with no open partner is refused, and so appears as text.
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    bool Close(const std::string& name) {
        if (name == "b" || name == "i") {
            int& count = name == "b" ? m_bold : m_italic;
            if (count == 0) return false;
            --count;
            return true;
        }
        if (name == "color") return Pop(m_colors);
        if (name == "size") return Pop(m_sizes);
        if (name == "voffset") return Pop(m_voffsets);
        return false;
    }

    bool Sprite(std::string_view rest) {
        TextRun run{{}, Current(), CurrentVOffset(), -1, {}};
        // Accepts "=3", " index=3" or " name=coin". Only one attribute fits: everything after its
        // '=' is the value, so a second one makes an index unreadable.
        if (const auto direct = AssignedValue(rest)) {
            const auto index = WholeInt(Unquote(*direct));
            // Negative values are refused because -1 marks a run without a sprite index.
            if (!index || *index < 0) return false;
            run.spriteIndex = *index;
        } else {
            rest = Trim(rest);
            const size_t equals = rest.find('=');
            if (equals == std::string_view::npos) return false;
            const std::string attribute = Lower(Trim(rest.substr(0, equals)));
            const std::string_view value = Unquote(Trim(rest.substr(equals + 1)));
            if (attribute == "index") {
                const auto index = WholeInt(value);
                if (!index || *index < 0) return false;
                run.spriteIndex = *index;
            } else if (attribute == "name" && !value.empty()) {
                run.spriteName = std::string(value);
            } else {
                return false;
            }
        }
        // Added only once the tag is known to be good, so a refused sprite leaves the runs
        // untouched.
        m_runs.push_back(std::move(run));
        return true;
    }

    TextStyle m_base;
    std::vector<TextRun> m_runs;
    // Tags still open when the markup ends need no closing; they apply to the last character.
    std::vector<Color> m_colors;
    std::vector<float> m_sizes;
    std::vector<float> m_voffsets;
    int m_bold = 0;
    int m_italic = 0;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, const TextStyle& base) {
    return Parser(base).Run(markup);
}

std::string RichText::Escape(std::string_view literal) {
    std::string out;
    out.reserve(literal.size());
    for (const char c : literal) {
        // '>' needs no escape, since it means something only after a '<'. "a<b&c" becomes
        // "a&lt;b&amp;c", which Parse turns back into the original text.
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string RichText::PlainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        // Sprites become readable markers such as "[sprite 3]", with the index taking precedence
        // over the name. Text is copied as it is, so a literal '<' is not escaped again.
        if (run.spriteIndex >= 0)
            out += "[sprite " + std::to_string(run.spriteIndex) + "]";
        else if (!run.spriteName.empty())
            out += "[sprite " + run.spriteName + "]";
        else
            out += run.text;
    }
    return out;
}

}  // namespace engine
