#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/bt/SharedVariable.h"

namespace platform {

// Names the shared-variable classes for tree content ("SharedBool", or a game's "SharedLevel"). The
// built-in ones are registered from the start. Main thread only.
class SharedVariableRegistry {
public:
    static SharedVariableRegistry& Get();

    // A name already taken by another class is refused with an error; registering a class twice does nothing.
    template <class V>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<SharedVariable, V> && std::is_default_constructible_v<V>);
        Add(std::move(name), typeid(V), [] { return std::make_unique<V>(); });
    }

    // A new variable of the class registered under `name`; nullptr when none is.
    std::unique_ptr<SharedVariable> Create(std::string_view name) const;
    // The registered name of the variable's class, or "an unregistered type".
    std::string NameOf(const SharedVariable& variable) const;
    std::string NameOf(std::type_index type) const;

private:
    SharedVariableRegistry();
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<SharedVariable>()> create;
    };
    void Add(std::string name, std::type_index type, std::function<std::unique_ptr<SharedVariable>()> create);

    std::vector<Entry> m_entries;
};

}  // namespace platform
