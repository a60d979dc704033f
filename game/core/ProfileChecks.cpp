/*
 * Repairs a profile in place after it is loaded and before it is written, and checks its stored
 * hash. After a load, null pointers go first, because later steps dereference the entries that
 * remain; then repeated items, difficulty, looks, the active index, resolution and volumes are put
 * right. Before a write, one function object visits floats of the settings, statistics and
 * characters and zeroes those that are not finite. Each repair logs a warning with the source or
 * target and the field's path, while ValidateProfile only compares.
 */
#include "game/core/ProfileChecks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {
namespace {

// Drops the empty pointers of a list read from the file, naming them.
template <class T>
void DropAbsent(std::vector<std::shared_ptr<T>>& list, std::string_view source, std::string_view field) {
    // Walking from the back keeps the indexes of unvisited entries unchanged by an erase, so the
    // warnings name positions as they were in the file. For {A, null, B, null} they report 3, then
    // 1. The test runs before the decrement, so the unsigned index stops at 0 and an empty list is
    // skipped.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] != nullptr) continue;
        engine::Log::Warning("{}: {}[{}] is null; dropping it", source, field, i);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Keeps the first entry with a given InstanceId and the order of the rest; two empty ids count as
// a repeat too. Entries must not be null, so DropAbsent has to run on the inventory first. The
// logged index therefore counts positions after that removal.
void SkipRepeatedInstances(CharacterProfile& character, std::string_view source, std::string_view field) {
    std::set<std::string> seen;
    std::vector<InventoryItemRef> kept;
    kept.reserve(character.Inventory.size());
    for (std::size_t i = 0; i < character.Inventory.size(); ++i) {
        InventoryItemRef& entry = character.Inventory[i];
        if (!seen.insert(entry->InstanceId).second) {
            engine::Log::Warning("{}: {}.Inventory[{}] repeats InstanceId '{}'; skipping it", source, field,
                                 i, entry->InstanceId);
            continue;
        }
        // The move empties the old slot, so entry must not be read after this; the old list is
        // replaced as a whole below.
        kept.push_back(std::move(entry));
    }
    character.Inventory = std::move(kept);
}

// Needs low <= high, as std::clamp does. A value already in range is neither logged nor written.
void ClampIndex(int& value, int low, int high, std::string_view source, const std::string& field) {
    const int clamped = std::clamp(value, low, high);
    if (clamped == value) return;
    engine::Log::Warning("{}: {} = {} is outside {}..{}; using {}", source, field, value, low, high, clamped);
    value = clamped;
}

void ClampLooks(CharacterProfile& character, std::string_view source, const std::string& field) {
    // ClampIndex works on an int reference, so the enum goes through a local copy and is written
    // back afterwards. This relies on Male having the lower number.
    int gender = static_cast<int>(character.Gender);
    ClampIndex(gender, static_cast<int>(Gender::Male), static_cast<int>(Gender::Female), source,
               field + ".Gender");
    character.Gender = static_cast<Gender>(gender);
    ClampIndex(character.CameraSetting, 0, ProfileChecks::kMaxLookIndex, source, field + ".CameraSetting");
    ClampIndex(character.HairStyle, 0, ProfileChecks::kMaxLookIndex, source, field + ".HairStyle");
}

void ClampVolume(float& volume, std::string_view source, std::string_view name) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == volume) return;
    engine::Log::Warning("{}: Settings.Audio.{} = {} is outside 0..1; using {}", source, name, volume,
                         clamped);
    volume = clamped;
}

// The overloads for larger types only extend the field path and pass their parts down; the float
// overload alone logs and changes a value. To cover a new float member, add a call in the overload
// of its type.
class FiniteFloats {
public:
    explicit FiniteFloats(std::string_view target) : m_target(target) {}

    void operator()(float& value, std::string_view field) const {
        if (std::isfinite(value)) return;
        engine::Log::Warning("{}: {} is {}, which the file cannot hold; writing 0", m_target, field, value);
        value = 0.0f;
    }
    void operator()(engine::Vector3& value, std::string_view field) const {
        // The early return avoids building three path strings for the usual finite vector.
        // Otherwise only the bad parts change: (1, NaN, 3) becomes (1, 0, 3) with one warning for
        // ".y".
        if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return;
        (*this)(value.x, fmt::format("{}.x", field));
        (*this)(value.y, fmt::format("{}.y", field));
        (*this)(value.z, fmt::format("{}.z", field));
    }
    void operator()(engine::Quaternion& value, std::string_view field) const {
        if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
            std::isfinite(value.w))
            return;
        (*this)(value.x, fmt::format("{}.x", field));
        (*this)(value.y, fmt::format("{}.y", field));
        (*this)(value.z, fmt::format("{}.z", field));
        (*this)(value.w, fmt::format("{}.w", field));
    }
    void operator()(SettingsControls& controls, std::string_view field) const {
        (*this)(controls.LookSensivity, fmt::format("{}.LookSensivity", field));
        (*this)(controls.ScopeSensivity, fmt::format("{}.ScopeSensivity", field));
    }
    void operator()(Location& place, const std::string& field) const {
        (*this)(place.WorldPosition, field + ".WorldPosition");
        (*this)(place.LocalPosition, field + ".LocalPosition");
        (*this)(place.LevelSeed, field + ".LevelSeed");
        for (std::size_t i = 0; i < place.GameObjects.size(); ++i) {
            const std::string object = fmt::format("{}.GameObjects[{}]", field, i);
            (*this)(place.GameObjects[i].position, object + ".position");
            (*this)(place.GameObjects[i].location, object + ".location");
        }
    }
    void operator()(CharacterProfile& character, const std::string& field) const {
        (*this)(character.Indicators.Hunger, field + ".Indicators.Hunger");
        (*this)(character.Indicators.Energy, field + ".Indicators.Energy");
        WorldMap& map = character.WorldMap;
        (*this)(map.Position, field + ".WorldMap.Position");
        (*this)(map.Rotation, field + ".WorldMap.Rotation");
        (*this)(map.CameraPosition, field + ".WorldMap.CameraPosition");
        (*this)(map.CursorPosition, field + ".WorldMap.CursorPosition");
        (*this)(map.CursorWorldPosition, field + ".WorldMap.CursorWorldPosition");
        (*this)(map.DeathPosition, field + ".WorldMap.DeathPosition");
        (*this)(character.WorldState.TotalTimeInMinutes, field + ".WorldState.TotalTimeInMinutes");
        for (std::size_t i = 0; i < character.WorldState.Locations.size(); ++i) {
            // Null entries can still be present here, since AfterLoad need not have run on this
            // list; they are passed over, not removed.
            if (character.WorldState.Locations[i] == nullptr) continue;
            (*this)(*character.WorldState.Locations[i], fmt::format("{}.WorldState.Locations[{}]", field, i));
        }
        (*this)(character.Health, field + ".Health");
        (*this)(character.PlayerStats.TimePlayed, field + ".PlayerStats.TimePlayed");
    }

private:
    // A view, not a copy: the target text must outlive this object.
    std::string_view m_target;
};

}  // namespace

void ProfileChecks::AfterLoad(LocalPlayerProfile& profile, int difficultyCount, std::string_view source) {
    DropAbsent(profile.CharacterProfiles, source, "CharacterProfiles");
    for (std::size_t c = 0; c < profile.CharacterProfiles.size(); ++c) {
        CharacterProfile& character = *profile.CharacterProfiles[c];
        const std::string field = fmt::format("CharacterProfiles[{}]", c);
        DropAbsent(character.Inventory, source, field + ".Inventory");
        SkipRepeatedInstances(character, source, field);
        DropAbsent(character.WorldState.Locations, source, field + ".WorldState.Locations");
        for (std::size_t l = 0; l < character.WorldState.Locations.size(); ++l) {
            // A place's inventory loses only its nulls; repeated InstanceIds are looked for in the
            // character's own inventory alone.
            DropAbsent(character.WorldState.Locations[l]->Inventory, source,
                       fmt::format("{}.WorldState.Locations[{}].Inventory", field, l));
        }
        // A negative difficultyCount switches off the upper limit. With a count of 3, values 0 to
        // 2 pass and 3 becomes 0; with -1, a value of 7 is kept. An outside value goes to 0, not
        // to the nearest valid one.
        const bool outsideList = character.GameDifficulty < 0 ||
                                 (difficultyCount >= 0 && character.GameDifficulty >= difficultyCount);
        if (outsideList) {
            engine::Log::Warning("{}: {}.GameDifficulty = {} is outside the difficulty list; using 0", source,
                                 field, character.GameDifficulty);
            character.GameDifficulty = 0;
        }
        ClampLooks(character, source, field);
    }
    // Null characters are already gone, so nullptr here can only mean an index outside the list.
    // The index is judged against the shortened list.
    if (!profile.CharacterProfiles.empty() && profile.ActiveProfile() == nullptr) {
        engine::Log::Warning("{}: ActiveCharacter = {} is outside the {} characters; using 0", source,
                             profile.ActiveCharacter, profile.CharacterProfiles.size());
        profile.ActiveCharacter = 0;
    } else if (profile.CharacterProfiles.empty() && profile.ActiveCharacter != 0) {
        // With no characters ActiveProfile returns nullptr for any index, so the index is compared
        // with 0 directly; an empty profile that already has 0 gives no warning.
        engine::Log::Warning("{}: ActiveCharacter = {} with no characters; using 0", source,
                             profile.ActiveCharacter);
        profile.ActiveCharacter = 0;
    }
    SettingsVideo& video = profile.Settings.Video;
    const int resolution =
        std::clamp(video.Resolution, SettingsVideo::kMinResolution, SettingsVideo::kMaxResolution);
    if (resolution != video.Resolution) {
        engine::Log::Warning("{}: Settings.Video.Resolution = {} is outside {}..{}; using {}", source,
                             video.Resolution, SettingsVideo::kMinResolution, SettingsVideo::kMaxResolution,
                             resolution);
        video.Resolution = resolution;
    }
    SettingsAudio& audio = profile.Settings.Audio;
    ClampVolume(audio.Master, source, "Master");
    ClampVolume(audio.FX, source, "FX");
    ClampVolume(audio.UI, source, "UI");
    ClampVolume(audio.Ambient, source, "Ambient");
    ClampVolume(audio.Music, source, "Music");
}

// Changes the caller's profile, not a copy. Location's hash reads both positions and LevelSeed, so
// one taken before this pass can differ from one taken after it.
void ProfileChecks::BeforeWrite(LocalPlayerProfile& profile, std::string_view target) {
    const FiniteFloats finite(target);
    finite(profile.Settings.Controls, "Settings.Controls");
    finite(profile.Settings.Gameplay, "Settings.Gameplay");
    finite(profile.Settings.Audio.Master, "Settings.Audio.Master");
    finite(profile.Settings.Audio.FX, "Settings.Audio.FX");
    finite(profile.Settings.Audio.UI, "Settings.Audio.UI");
    finite(profile.Settings.Audio.Ambient, "Settings.Audio.Ambient");
    finite(profile.Settings.Audio.Music, "Settings.Audio.Music");
    finite(profile.GlobalStats.TotalTimePlayed, "GlobalStats.TotalTimePlayed");
    for (std::size_t c = 0; c < profile.CharacterProfiles.size(); ++c) {
        // A null character is skipped and stays in the list, so the indexes in the warnings match
        // the list being written.
        if (profile.CharacterProfiles[c] != nullptr)
            finite(*profile.CharacterProfiles[c], fmt::format("CharacterProfiles[{}]", c));
    }
}

bool ProfileChecks::ValidateProfile(const LocalPlayerProfile& profile) {
    // The version comes from the profile itself, and GenerateHashCode throws std::invalid_argument
    // outside 1 to 3. A profile still at the default version 0 therefore throws instead of
    // returning false. The comparison is of exact text, so "05" does not match "5".
    return profile.hash == profile.GenerateHashCode(profile.version);
}

}  // namespace game
