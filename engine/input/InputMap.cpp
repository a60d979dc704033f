/*
 * Builds an InputMap from JSON text, or from the table in Default(). Load reads a file and passes
 * its text to Parse, which runs ReadList over the two lists; ReadList settles each entry's name
 * and calls a reader, which takes the fields one by one through the Read helpers. Damage stays
 * local: a bad field keeps its default and a bad entry is dropped. Only a file that cannot be
 * opened, or text that is not a JSON object, replaces the whole map with Default().
 */
#include "engine/input/InputMap.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Must keep the order of GamepadAxis, since ReadAxis casts the index found here to the enum:
// "righty" is at 3, which is RightY.
constexpr std::array<std::string_view, kGamepadAxisCount> kGamepadAxisNames = {
    "leftx", "lefty", "rightx", "righty", "triggerleft", "triggerright"};
// Must keep the order of MouseAxis for the same kind of cast: "scroll" is at 3, which is
// ScrollWheel.
constexpr std::array<std::string_view, 4> kMouseAxisNames = {"", "x", "y", "scroll"};

// Where a problem lies, for the log: file, entry and field.
struct Place {
    // The views own nothing, so a Place is good only during the read call it is made for.
    std::string_view file;
    std::string_view list;  // "buttons" or "axes"
    size_t index;
    std::string_view name;

    // Field "gravity" of the third axis gives, for example: map.json: axes[2] 'Look X' field
    // 'gravity'.
    std::string Describe(std::string_view field) const {
        return fmt::format("{}: {}[{}] '{}' field '{}'", file, list, index, name, field);
    }
};

// An absent or null field means no keys and is not logged. A bad element costs only itself: the
// other keys of the list are kept, in file order.
std::vector<KeyCode> ReadKeys(const json& entry, std::string_view field, const Place& place) {
    std::vector<KeyCode> keys;
    const auto it = entry.find(field);
    if (it == entry.end() || it->is_null()) return keys;
    if (!it->is_array()) {
        Log::Warning("{} is not a list of key names; no keys", place.Describe(field));
        return keys;
    }
    for (const json& name : *it) {
        const auto key = name.is_string() ? KeyCodeFromName(name.get<std::string>()) : std::nullopt;
        if (key)
            keys.push_back(*key);
        else
            Log::Warning("{} holds {}, which is no key name; skipped", place.Describe(field), name.dump());
    }
    return keys;
}

// `value` comes in holding the default and is written only after the type and range checks, so the
// warnings can print it as the value in use. Both bounds are allowed. A deadZone of 1.0 against
// 0..0.99 is refused and leaves 0.19. T is deduced from value, min and max together, so the bounds
// must be written in the field's own type, such as 0.0f for a float.
template <class T>
void ReadNumber(const json& entry, std::string_view field, const Place& place, T& value, T min, T max) {
    const auto it = entry.find(field);
    if (it == entry.end() || it->is_null()) return;
    if (!it->is_number()) {
        Log::Warning("{} is {}, not a number; using {}", place.Describe(field), it->dump(), value);
        return;
    }
    const T read = it->get<T>();
    if (read < min || read > max) {
        Log::Warning("{} = {} is outside {}..{}; using {}", place.Describe(field), read, min, max, value);
        return;
    }
    value = read;
}

void ReadText(const json& entry, std::string_view field, const Place& place, std::string& value) {
    const auto it = entry.find(field);
    if (it == entry.end() || it->is_null()) return;
    if (it->is_string())
        value = it->get<std::string>();
    else
        Log::Warning("{} is {}, not a text; ignored", place.Describe(field), it->dump());
}

// Only JSON true and false count; 1 or "true" is logged and leaves the value alone.
void ReadBool(const json& entry, std::string_view field, const Place& place, bool& value) {
    const auto it = entry.find(field);
    if (it == entry.end() || it->is_null()) return;
    if (it->is_boolean())
        value = it->get<bool>();
    else
        Log::Warning("{} is {}, not true or false; using {}", place.Describe(field), it->dump(), value);
}

// Index of `text` among `names`, or -1 (logged) when it is none of them.
template <size_t N>
int ReadChoice(const json& entry, std::string_view field, const Place& place,
               const std::array<std::string_view, N>& names) {
    // An absent or null field gives -1 too, but without a warning.
    const auto it = entry.find(field);
    if (it == entry.end() || it->is_null()) return -1;
    if (it->is_string())
        for (size_t i = 0; i < N; ++i)
            if (names[i] == it->get<std::string>()) return static_cast<int>(i);
    // Reached by a value that is not a string as well as by an unknown name. The match is exact,
    // so "LeftX" does not find "leftx".
    Log::Warning("{} is {}, which is not one of {}; ignored", place.Describe(field), it->dump(),
                 fmt::join(names, ", "));
    return -1;
}

// Starts from the member defaults of VirtualAxis, so an entry needs no more than a name: one that
// adds only a sensitivity of 5 keeps gravity 3 and snap on.
VirtualAxis ReadAxis(const json& entry, const Place& place) {
    VirtualAxis axis;
    axis.name = std::string(place.name);
    axis.negativeKeys = ReadKeys(entry, "negativeKeys", place);
    axis.positiveKeys = ReadKeys(entry, "positiveKeys", place);
    ReadNumber(entry, "sensitivity", place, axis.sensitivity, 0.0f, 1e6f);
    ReadNumber(entry, "gravity", place, axis.gravity, 0.0f, 1e6f);
    ReadBool(entry, "snap", place, axis.snap);
    if (const int index = ReadChoice(entry, "gamepadAxis", place, kGamepadAxisNames); index >= 0)
        axis.gamepadAxis = static_cast<GamepadAxis>(index);
    ReadNumber(entry, "gamepad", place, axis.gamepad, 0, kGamepadCount);
    // The limit stays below 1 because at 1 there would be no deflection left above the dead zone
    // to rescale.
    ReadNumber(entry, "deadZone", place, axis.deadZone, 0.0f, 0.99f);
    ReadBool(entry, "invert", place, axis.invert);
    if (const int index = ReadChoice(entry, "mouseAxis", place, kMouseAxisNames); index >= 0)
        axis.mouseAxis = static_cast<MouseAxis>(index);
    // Negative scales are allowed and reverse the mouse, which `invert` does not do, as it is for
    // the gamepad axis.
    ReadNumber(entry, "mouseScale", place, axis.mouseScale, -1e6f, 1e6f);
    ReadText(entry, "description", place, axis.description);
    return axis;
}

// Calls read(entry, place) for each well-formed entry of list `listName` whose name is new.
template <class Record, class ReadFn>
std::vector<Record> ReadList(const json& root, std::string_view listName, std::string_view file,
                             ReadFn read) {
    std::vector<Record> records;
    const auto it = root.find(listName);
    if (it == root.end() || it->is_null()) return records;
    if (!it->is_array()) {
        Log::Warning("{}: '{}' is not a list; none read", file, listName);
        return records;
    }
    // `i` counts skipped entries too, so the index in a warning is the position in the file's
    // list.
    for (size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        // The order of the tests matters: `name` is dereferenced only once the entry is known to
        // be an object that has the field.
        if (!entry.is_object() || name == entry.end() || !name->is_string() ||
            name->get<std::string>().empty()) {
            Log::Warning("{}: {}[{}] has no name; skipped", file, listName, i);
            continue;
        }
        // Place holds a view of this string, so it must outlive the read call; the readers copy it
        // into their record.
        const std::string text = name->get<std::string>();
        // The first entry of a name wins. Buttons and axes are read by separate calls, so a button
        // and an axis may share a name.
        if (std::any_of(records.begin(), records.end(), [&](const Record& r) { return r.name == text; })) {
            Log::Warning("{}: {}[{}] '{}' repeats an earlier name; skipped", file, listName, i, text);
            continue;
        }
        records.push_back(read(entry, Place{file, listName, i, text}));
    }
    return records;
}

// The result points into the vector, so it is lost when the list is changed or the map replaced;
// nullptr when no name matches exactly.
template <class Record>
const Record* FindByName(const std::vector<Record>& records, std::string_view name) {
    for (const Record& r : records)
        if (r.name == name) return &r;
    return nullptr;
}

// Empty key lists are fine and leave an axis that only the stick moves, as "Look X" does.
VirtualAxis KeyAxis(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive,
                    GamepadAxis stick, std::string description) {
    VirtualAxis axis;
    axis.name = std::move(name);
    axis.description = std::move(description);
    axis.negativeKeys = std::move(negative);
    axis.positiveKeys = std::move(positive);
    axis.gamepadAxis = stick;
    return axis;
}

VirtualAxis MouseAxisEntry(std::string name, MouseAxis mouse) {
    VirtualAxis axis;
    axis.name = std::move(name);
    axis.mouseAxis = mouse;
    return axis;
}

}  // namespace

const VirtualButton* InputMap::FindButton(std::string_view name) const {
    return FindByName(buttons, name);
}
const VirtualAxis* InputMap::FindAxis(std::string_view name) const {
    return FindByName(axes, name);
}

InputMap InputMap::Default() {
    using K = KeyCode;
    InputMap map;
    // The names are lookup keys and do not tell the action: "Fire3" fires while "Fire1" reloads. A
    // key may serve several buttons, so JoystickButton0 holds both "Fire1" and "Submit".
    map.buttons = {
        {"Fire1", {K::LeftControl, K::R, K::Mouse0, K::JoystickButton0}, "reload"},
        {"Fire2", {K::LeftAlt, K::G, MouseButtonKey(1), JoystickButtonKey(0, 1)}, "throw"},
        {"Fire3", {K::F, K::LeftCommand, JoystickButtonKey(0, 2)}, "fire"},
        {"Jump", {K::Space, JoystickButtonKey(0, 3)}, "aim: the scope on or off"},
        {"Submit", {K::Return, K::KeypadEnter, K::JoystickButton0}, "confirm in menus and message boxes"},
        {"Cancel", {K::Escape, JoystickButtonKey(0, 1)}, "back, close a message box"},
        {"Sprint", {K::LeftShift, JoystickButtonKey(0, 7)}, "sprint while held (when moving)"},
        {"Next Weapon", {K::E, JoystickButtonKey(0, 10)}, "next weapon"},
        {"Previous Weapon", {K::Q, JoystickButtonKey(0, 9)}, "previous weapon"},
        {"Weapon Slot", {K::Alpha1, JoystickButtonKey(0, 11)}, "main or secondary weapon"},
        {"Use", {K::T, JoystickButtonKey(0, 12)}, "use: the interaction in reach, else loot a body"},
        {"Heal", {K::H, JoystickButtonKey(0, 13)}, "heal with the first-aid item"},
        {"Camera", {K::C, JoystickButtonKey(0, 14)}, "next camera view"},
        {"Leave", {K::M, JoystickButtonKey(0, 4)}, "leave the area for the world map"},
        {"Pause", {K::P, JoystickButtonKey(0, 6)}, "pause or go on"},
    };
    // The right stick and the mouse have separate axes, so neither hides the other as the larger
    // source would within a single axis.
    map.axes = {
        KeyAxis("Horizontal", {K::LeftArrow, K::A}, {K::RightArrow, K::D}, GamepadAxis::LeftX,
                "move left and right"),
        KeyAxis("Vertical", {K::DownArrow, K::S}, {K::UpArrow, K::W}, GamepadAxis::LeftY,
                "move forward and back"),
        KeyAxis("Look X", {}, {}, GamepadAxis::RightX, "look left and right"),
        KeyAxis("Look Y", {}, {}, GamepadAxis::RightY, "look up and down"),
        MouseAxisEntry("Mouse X", MouseAxis::X),
        MouseAxisEntry("Mouse Y", MouseAxis::Y),
        MouseAxisEntry("Mouse ScrollWheel", MouseAxis::ScrollWheel),
    };
    return map;
}

InputMap InputMap::Parse(std::string_view jsonText, std::string_view file) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("{}: not a JSON object; using the default input map", file);
        return Default();
    }
    // Starts empty, not from Default(): an object that has only "axes" gives a map without
    // buttons.
    InputMap map;
    map.buttons = ReadList<VirtualButton>(root, "buttons", file, [](const json& entry, const Place& place) {
        VirtualButton button{std::string(place.name), ReadKeys(entry, "keys", place), {}};
        ReadText(entry, "description", place, button.description);
        return button;
    });
    map.axes = ReadList<VirtualAxis>(root, "axes", file, ReadAxis);
    return map;
}

InputMap InputMap::Load(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("{}: cannot be opened; using the default input map", path.string());
        return Default();
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file needs no test here, since empty text is not JSON and Parse then gives the
    // default map.
    return Parse(text.str(), path.string());
}

}  // namespace engine
