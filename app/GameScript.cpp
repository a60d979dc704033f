/*
 * Reads a script's text into a list of checked commands. Parse splits it into lines and trims
 * them, and ParseLine recognises the verb and checks its arguments, using ParseNumber for the
 * numeric ones. The first bad line ends the reading, so the result holds either commands or an
 * error.
 */
#include "app/GameScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {

// Removing "\r" lets files with Windows line ends work, since getline cuts at "\n" only.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // The whole text must be used up: "12" passes, while "12x" stops at the x and fails. An empty
    // text, a leading plus sign or a value too large for T fails as well.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Parses one non-empty line; returns an error text, empty on success.
std::string ParseLine(const std::string& line, ScriptCommand& cmd) {
    const auto space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    // Everything after the verb is one argument, so a name may contain spaces: "click Play Again"
    // gives "Play Again".
    const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space));
    using Kind = ScriptCommand::Kind;
    if (verb == "quit") {
        if (!rest.empty()) return "'quit' takes nothing after it";
        cmd.kind = Kind::Quit;
    } else if (verb == "frames") {
        cmd.kind = Kind::Frames;
        if (!ParseNumber(rest, cmd.frames) || cmd.frames < 0)
            return "'frames' needs a whole number, 0 or more, not '" + rest + "'";
    } else if (verb == "seconds") {
        cmd.kind = Kind::Seconds;
        // from_chars also reads "inf" and "nan"; the finite check keeps a script from waiting
        // forever.
        if (!ParseNumber(rest, cmd.seconds) || !std::isfinite(cmd.seconds) || cmd.seconds < 0)
            return "'seconds' needs a number of seconds, 0 or more, not '" + rest + "'";
    } else if (verb == "aim") {
        cmd.kind = Kind::Aim;
        if (rest != "on" && rest != "fire" && rest != "off")
            return "'aim' needs on, fire or off, not '" + rest + "'";
        // EngineScriptActions::Aim casts this number straight to OpponentAim::Mode, so the two
        // must agree.
        cmd.aim = rest == "off" ? 0 : rest == "on" ? 1 : 2;
    } else if (verb == "screenshot") {
        cmd.kind = Kind::Screenshot;
        if (rest.empty()) return "'screenshot' needs a file name";
        cmd.name = rest;
    } else if (verb == "click" || verb == "button" || verb == "key" || verb == "hold" || verb == "release") {
        cmd.kind = verb == "click"    ? Kind::Click
                   : verb == "button" ? Kind::Button
                   : verb == "key"    ? Kind::Key
                   : verb == "hold"   ? Kind::Hold
                                      : Kind::Release;
        if (rest.empty()) return "'" + verb + "' needs a name";
        cmd.name = rest;
    } else if (verb == "stick") {
        cmd.kind = Kind::Stick;
        std::istringstream in(rest);
        std::string xs, ys, extra;
        in >> cmd.name >> xs >> ys >> extra;
        // A number left out stays an empty string, which ParseNumber refuses, and a surplus word
        // lands in extra. The limits are written as !(a <= 1) because a comparison with NaN is
        // false, so NaN is refused too.
        if ((cmd.name != "left" && cmd.name != "right") || !extra.empty() || !ParseNumber(xs, cmd.x) ||
            !ParseNumber(ys, cmd.y) || !(std::fabs(cmd.x) <= 1.0f) || !(std::fabs(cmd.y) <= 1.0f))
            return "'stick' needs left or right and two numbers X Y from -1 to 1, not '" + rest + "'";
    } else if (verb == "tap") {
        cmd.kind = Kind::Tap;
        std::istringstream in(rest);
        std::string xs, ys, extra;
        in >> xs >> ys >> extra;
        if (!extra.empty() || !ParseNumber(xs, cmd.x) || !ParseNumber(ys, cmd.y) || !std::isfinite(cmd.x) ||
            !std::isfinite(cmd.y))
            return "'tap' needs two numbers X Y, not '" + rest + "'";
    } else {
        return "unknown command '" + verb + "'";
    }
    return {};
}

}  // namespace

GameScript GameScript::Parse(const std::string& text) {
    GameScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments are counted as well, so the number matches what an editor
        // shows.
        ++lineNumber;
        const std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        if (std::string error = ParseLine(line, cmd); !error.empty()) {
            // Commands read so far are dropped so that a faulty script never runs in part.
            script.commands.clear();
            script.error = "line " + std::to_string(lineNumber) + ": " + error;
            return script;
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

// Run needs the answer before a window opens, since keeping frames for reading is decided there.
bool GameScript::TakesScreenshots() const {
    return std::any_of(commands.begin(), commands.end(),
                       [](const ScriptCommand& cmd) { return cmd.kind == ScriptCommand::Kind::Screenshot; });
}

}  // namespace app
