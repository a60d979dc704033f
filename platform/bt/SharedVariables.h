#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/bt/SharedVariable.h"

namespace platform {

// The variables of one tree, by name, in the order they were added. A name keeps the class it was first
// added with. Variables are never removed, so references to them stay valid for the tree's life.
class SharedVariables {
public:
    SharedVariable* Find(std::string_view name) const;
    // The variable of exactly class V; nullptr when absent or of another class.
    template <class V>
    V* Find(std::string_view name) const {
        SharedVariable* found = Find(name);
        return found != nullptr && typeid(*found) == typeid(V) ? static_cast<V*>(found) : nullptr;
    }
    // The variable, added when absent; nullptr when the name is taken by another class.
    template <class V>
    V* FindOrAdd(std::string_view name) {
        if (Find(name) == nullptr) {
            auto added = std::make_unique<V>();
            added->SetVariableName(std::string(name));
            m_variables.push_back(std::move(added));
        }
        return Find<V>(name);
    }
    // False, leaving the set as it was, when the name is taken.
    bool Add(std::unique_ptr<SharedVariable> variable);

    int count() const { return static_cast<int>(m_variables.size()); }
    const SharedVariable& at(int index) const { return *m_variables[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::unique_ptr<SharedVariable>> m_variables;
};

}  // namespace platform
