/*
 * Answers lookups on a built controller: parameters through a hash map filled once in the
 * constructor, layers by a scan over their names, and a layer's states by a scan over their
 * hashes. Each lookup returns an index into the matching list, or -1. Loading is handed to
 * ReadAnimatorController, which builds the object through the public constructor.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/assets/JsonReader.h"
#include "engine/math/Hash.h"

namespace engine {

const char* ParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Short name and path are tested together, state by state, so the earliest state matching either
// way wins.
int AnimatorControllerLayer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorControllerParameter> parameters,
                                       std::vector<AnimatorControllerLayer> layers)
    : m_parameters(std::move(parameters)), m_layers(std::move(layers)) {
    SetName(std::move(name));
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        // emplace keeps the first index when two parameters share a hash.
        m_parameterByHash.emplace(m_parameters[i].nameHash, static_cast<int>(i));
    }
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, JsonReader& reader) {
    return ReadAnimatorController(json, reader.source());
}

int AnimatorController::StringToHash(std::string_view text) {
    return Hash::Text(text);
}

int AnimatorController::FindParameter(int nameHash) const {
    const auto it = m_parameterByHash.find(nameHash);
    return it == m_parameterByHash.end() ? -1 : it->second;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
