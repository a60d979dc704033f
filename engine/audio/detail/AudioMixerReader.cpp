/*
 * Builds an AudioMixer from its JSON description in a fixed order: parameters, then the group
 * tree, then snapshots, then the starting snapshot. The order matters because groups and snapshots
 * refer to parameters by name and those names are turned into indices at once. Only a document
 * that is not an object, or one without a 'groups' object, yields no mixer; other mistakes are
 * reported and replaced by a default or skipped. The JsonPath::Scope locals follow the nesting of
 * the document while its parts are read.
 */
#include "engine/audio/detail/AudioMixerReader.h"

#include <filesystem>

#include <fmt/format.h>

namespace engine {

namespace {

// An explicit null is treated like a missing key, so callers have only one case to handle.
const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

std::shared_ptr<AudioMixer> AudioMixerReader::Read(const Json& json) {
    if (!json.is_object()) {
        m_reader.WrongType(json, "a mixer object");
        return nullptr;
    }
    // Checked before the mixer is created, since the root group is the one part that has no
    // default.
    const Json* groups = Member(json, "groups");
    if (!groups || !groups->is_object()) {
        m_reader.Problem("'groups' must be an object (the root group)", "no mixer read");
        return nullptr;
    }
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    // The file name without its extension is the fallback, so \"audio/Main.json\" gives \"Main\"
    // unless a text 'name' replaces it below.
    mixer->SetName(std::filesystem::path(m_reader.source()).stem().string());
    if (const Json* name = Member(json, "name")) {
        const JsonPath::Scope field = m_reader.Field("name");
        if (name->is_string()) {
            mixer->SetName(name->get<std::string>());
        } else {
            m_reader.WrongType(*name, "a text");
        }
    }
    // Must come before groups and snapshots: a name looked up earlier would be reported as unknown
    // and dropped.
    if (const Json* parameters = Member(json, "parameters")) {
        const JsonPath::Scope field = m_reader.Field("parameters");
        ReadParameters(*mixer, *parameters);
    }
    {
        const JsonPath::Scope field = m_reader.Field("groups");
        ReadGroup(*mixer, *groups, nullptr);
    }
    if (const Json* snapshots = Member(json, "snapshots")) {
        const JsonPath::Scope field = m_reader.Field("snapshots");
        ReadSnapshots(*mixer, *snapshots);
    }
    StartSnapshot(*mixer, json);
    return mixer;
}

void AudioMixerReader::ReadParameters(AudioMixer& mixer, const Json& json) {
    if (!json.is_object()) {
        m_reader.WrongType(json, "an object of parameter name: default value");
        return;
    }
    for (const auto& [name, value] : json.items()) {
        const JsonPath::Scope key = m_reader.Key(name);
        AudioMixer::Parameter parameter{name, 0.0f, std::nullopt};
        if (value.is_number()) {
            parameter.snapshotValue = value.get<float>();
        } else {
            m_reader.WrongType(value, "a number");
        }
        // A parameter with a wrong value is still added, at 0, so groups and snapshots that name
        // it keep working. Its place in this list is the index they store.
        mixer.m_parameters.push_back(std::move(parameter));
    }
}

// Reads one group and then its children by recursion. The parent is null only for the root.
void AudioMixerReader::ReadGroup(AudioMixer& mixer, const Json& json, AudioMixerGroup* parent) {
    std::string name;
    if (const Json* value = Member(json, "name"); value && value->is_string())
        name = value->get<std::string>();
    if (name.empty()) {
        // The number is the count of children accepted so far, so an unnamed group after two
        // others becomes 'Group2'. It then goes through the same duplicate check as a given name.
        name = parent ? fmt::format("Group{}", parent->m_children.size()) : "Master";
        const JsonPath::Scope field = m_reader.Field("name");
        m_reader.Problem("a group needs a non-empty text name", fmt::format("using '{}'", name));
    }
    // The lookup uses the full path, so the same name may appear under different parents but not
    // twice under one.
    if (parent && mixer.FindGroup(parent->path() + "/" + name)) {
        m_reader.Problem(fmt::format("a second group '{}' under '{}'", name, parent->path()),
                         "skipped with its children");
        return;
    }
    // The mixer's list owns the group, while the parent keeps a plain pointer to it. Adding the
    // group before its children puts the root first and parents ahead of their descendants, and
    // lets the duplicate check find siblings read earlier.
    AudioMixerGroup* group = mixer.m_groups.emplace_back(new AudioMixerGroup(mixer, name, parent)).get();
    if (parent) parent->m_children.push_back(group);
    if (const Json* volume = Member(json, "volume")) {
        const JsonPath::Scope field = m_reader.Field("volume");
        ReadTerms(mixer, *volume, group->m_volume);
    }
    if (const Json* pitch = Member(json, "pitch")) {
        const JsonPath::Scope field = m_reader.Field("pitch");
        ReadTerms(mixer, *pitch, group->m_pitch);
    }
    const Json* children = Member(json, "children");
    if (!children) return;
    const JsonPath::Scope field = m_reader.Field("children");
    if (!children->is_array()) {
        m_reader.WrongType(*children, "an array of groups");
        return;
    }
    for (size_t i = 0; i < children->size(); ++i) {
        const JsonPath::Scope index = m_reader.Index(i);
        if ((*children)[i].is_object()) {
            ReadGroup(mixer, (*children)[i], group);
        } else {
            m_reader.WrongType((*children)[i], "a group object");
        }
    }
}

// Appends to `terms` and flattens nested arrays. With a parameter 'music' at index 2, [-6,
// [\"music\", 3]] becomes {-1, -6}, {2, 0}, {-1, 3}.
void AudioMixerReader::ReadTerms(const AudioMixer& mixer, const Json& json,
                                 std::vector<AudioMixerGroup::Term>& terms) {
    if (json.is_array()) {
        for (size_t i = 0; i < json.size(); ++i) {
            const JsonPath::Scope index = m_reader.Index(i);
            ReadTerms(mixer, json[i], terms);
        }
    } else if (json.is_number()) {
        // Index -1 marks a constant, whose value is in the second member; a parameter term carries
        // its index and leaves that member at 0.
        terms.push_back({-1, json.get<float>()});
    } else if (json.is_string()) {
        const int parameter = mixer.FindParameter(json.get<std::string>());
        if (parameter < 0) {
            m_reader.Problem(fmt::format("unknown parameter '{}'", json.get<std::string>()), "ignored");
        } else {
            terms.push_back({parameter, 0.0f});
        }
    } else {
        m_reader.WrongType(json, "a number, a parameter name or an array of them");
    }
}

void AudioMixerReader::ReadSnapshots(AudioMixer& mixer, const Json& json) {
    if (!json.is_array()) {
        m_reader.WrongType(json, "an array of snapshots");
        return;
    }
    for (size_t i = 0; i < json.size(); ++i) {
        const JsonPath::Scope index = m_reader.Index(i);
        const Json* name = json[i].is_object() ? Member(json[i], "name") : nullptr;
        if (!name || !name->is_string() || name->get<std::string>().empty()) {
            m_reader.Problem("a snapshot needs a non-empty text 'name'", "skipped");
            continue;
        }
        // The first snapshot of a name wins. Later ones are skipped so that a lookup by name has
        // one answer.
        if (mixer.FindSnapshot(name->get<std::string>())) {
            m_reader.Problem(fmt::format("a second snapshot named '{}'", name->get<std::string>()),
                             "skipped");
            continue;
        }
        std::vector<float> values = ReadSnapshotValues(mixer, json[i]);
        // The constructor is private and open to this class as a friend, which std::make_unique
        // could not use, hence the direct new. The snapshot keeps a reference to the mixer that
        // owns it.
        mixer.m_snapshots.emplace_back(
            new AudioMixerSnapshot(mixer, name->get<std::string>(), std::move(values)));
    }
}

// Returns one value per parameter, in the mixer's parameter order. With defaults a = 0 and b =
// -10, a snapshot giving only b = -3 yields {0, -3}.
std::vector<float> AudioMixerReader::ReadSnapshotValues(const AudioMixer& mixer, const Json& json) {
    std::vector<float> values;  // a parameter the snapshot leaves out keeps its default
    // snapshotValue still holds the default from the file here, because Read makes its first
    // transition only after the snapshots have been read.
    for (const AudioMixer::Parameter& parameter : mixer.m_parameters)
        values.push_back(parameter.snapshotValue);
    const Json* given = Member(json, "values");
    if (!given) return values;
    const JsonPath::Scope field = m_reader.Field("values");
    if (!given->is_object()) {
        m_reader.WrongType(*given, "an object of parameter name: value");
        return values;
    }
    for (const auto& [name, value] : given->items()) {
        const JsonPath::Scope key = m_reader.Key(name);
        const int index = mixer.FindParameter(name);
        if (index < 0) {
            m_reader.Problem(fmt::format("unknown parameter '{}'", name), "ignored");
        } else if (!value.is_number()) {
            // A value of the wrong type is reported and the default already in `values` stays.
            m_reader.WrongType(value, "a number");
        } else {
            values[static_cast<size_t>(index)] = value.get<float>();
        }
    }
    return values;
}

void AudioMixerReader::StartSnapshot(AudioMixer& mixer, const Json& json) {
    // Without snapshots there is nothing to move to, and the parameters stay at their defaults.
    if (mixer.m_snapshots.empty()) return;
    // The first snapshot in the file is the start unless 'startSnapshot' names another; a wrong
    // name is reported and falls back to it.
    AudioMixerSnapshot* start = mixer.m_snapshots.front().get();
    if (const Json* name = Member(json, "startSnapshot")) {
        const JsonPath::Scope field = m_reader.Field("startSnapshot");
        AudioMixerSnapshot* named =
            name->is_string() ? mixer.FindSnapshot(name->get<std::string>()) : nullptr;
        if (named) {
            start = named;
        } else {
            m_reader.Problem("must name one of the snapshots",
                             fmt::format("starting at '{}'", start->name()));
        }
    }
    // Zero seconds, so the mixer is handed out with the starting snapshot chosen and no blend time
    // asked for.
    mixer.TransitionTo(*start, 0.0f);
}

}  // namespace engine
