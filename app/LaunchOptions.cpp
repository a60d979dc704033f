/*
 * Turns the command-line arguments into options, going through them once from left to right.
 * Parsing stops at the first problem and returns its text in the result's error, with the options
 * read so far still filled in. Number and size checks are left to two small helpers, and the help
 * text is kept here beside the parser.
 */
#include "app/LaunchOptions.h"

#include <charconv>
#include <limits>

namespace app {
namespace {

// Accepts the text only if all of it is a number that fits T, so "10" passes but "10s" and "" do
// not.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

constexpr int kMaxWindowSide = 16384;

// "WIDTHxHEIGHT", each 1..kMaxWindowSide.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    // "1280x720" splits at 4 into 1280 and 720. In "1280x720x2" the second part is "720x2", which
    // is not a number, so it is refused. The limits are tested last, once both sides are known to
    // hold parsed values; on failure width may already have changed.
    return ParseInteger(text.substr(0, x), width) && ParseInteger(text.substr(x + 1), height) && width >= 1 &&
           height >= 1 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

}  // namespace

// --help does not end the loop, so a bad option after it is still reported. An option given twice
// keeps the later value.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    LaunchOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i onto it, so the loop does not read the value as an
        // option. With "--frames 10 --stats", i goes from 0 to 1 here and the loop goes on at 2.
        // Whatever follows is taken, even if it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--dump-ui") {
            o.dumpUi = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            if (!value(text)) return result;
            long long frames = 0;
            if (!ParseInteger(text, frames) || frames < 0) {
                result.error = "--frames needs a whole number of frames, 0 or more, not '" + text + "'";
                return result;
            }
            // Set only after the check. Left unset it means no limit, which differs from 0, where
            // no frame is run.
            o.frames = frames;
        } else if (arg == "--seed") {
            if (!value(text)) return result;
            int seed = 0;
            // Negative seeds are allowed; 3000000000 does not fit an int and is refused.
            if (!ParseInteger(text, seed)) {
                result.error = "--seed needs a 32-bit whole number, not '" + text + "'";
                return result;
            }
            o.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return result;
            // An argument can be present and still empty, as in --data-dir "", which the helper
            // above lets through.
            if (o.dataDir.empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
        } else if (arg == "--script") {
            if (!value(o.scriptPath)) return result;
            if (o.scriptPath.empty()) {
                result.error = "--script needs a file";
                return result;
            }
        } else if (arg == "--window") {
            if (!value(text)) return result;
            if (!ParseWindowSize(text, o.windowWidth, o.windowHeight)) {
                result.error = "--window needs WIDTHxHEIGHT in pixels, 1 to 16384 each, not '" + text + "'";
                return result;
            }
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotPath)) return result;
            if (o.screenshotPath.empty()) {
                result.error = "--screenshot needs a file";
                return result;
            }
        } else if (arg == "--scene") {
            if (!value(o.scene)) return result;
            if (o.scene.empty()) {
                result.error = "--scene needs a scene path, such as Scenes/TestLevel";
                return result;
            }
        } else if (arg == "--stats") {
            o.stats = true;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    return result;
}

// Descriptions start in column 21. "--screenshot FILE" is the longest form and leaves a single
// space, so a longer option would need all the lines shifted.
std::string UsageText() {
    return "usage: game [options]\n"
           "  --headless        run without a window; frames are simulated at 1/60 s each\n"
           "  --frames N        stop after N frames\n"
           "  --data-dir DIR    keep the save, the log and analytics in DIR\n"
           "  --seed N          seed of the engine random\n"
           "  --script FILE     drive the game from a script (one command a line:\n"
           "                    frames N, seconds S, click NAME, button NAME, key NAME, hold KEY,\n"
           "                    release KEY, stick left|right X Y, tap X Y, quit)\n"
           "  --dump-ui         print the active interface tree at exit\n"
           "  --window WxH      the window's size in pixels (default 1280x720)\n"
           "  --fullscreen      fill the desktop (its display mode is kept)\n"
           "  --screenshot FILE write the last frame as a PNG at exit (headless too, drawn offscreen)\n"
           "  --stats           print the median frame time at exit\n"
           "  --scene PATH      start in the scene at PATH of the build list (e.g. Scenes/TestLevel)\n"
           "  --help            this text\n";
}

}  // namespace app
