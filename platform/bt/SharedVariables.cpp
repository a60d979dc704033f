/*
 * Finds variables by linear scan, which Add uses to keep names unique.
 */
#include "platform/bt/SharedVariables.h"

namespace platform {

SharedVariable* SharedVariables::Find(std::string_view name) const {
    for (const auto& variable : m_variables) {
        if (variable->variableName() == name) return variable.get();
    }
    return nullptr;
}

bool SharedVariables::Add(std::unique_ptr<SharedVariable> variable) {
    // A refused variable is destroyed with the parameter, as ownership has already passed in.
    if (Find(variable->variableName()) != nullptr) return false;
    m_variables.push_back(std::move(variable));
    return true;
}

}  // namespace platform
