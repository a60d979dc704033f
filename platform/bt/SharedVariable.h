#pragma once

#include <string>
#include <utility>

#include "engine/assets/Json.h"
#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace platform {

// A named value of a behaviour tree, or a task's field that may be bound to one. A task field of a shared
// type either holds its own value or, once bound, reads and writes the tree's variable of that name, which
// the tree owns and which outlives its tasks.
class SharedVariable {
public:
    SharedVariable() = default;
    SharedVariable(const SharedVariable&) = delete;
    SharedVariable& operator=(const SharedVariable&) = delete;
    virtual ~SharedVariable() = default;

    // The tree variable's name; for a task field, the name of the variable it is bound to (empty: its own).
    const std::string& variableName() const { return m_name; }
    void SetVariableName(std::string name) { m_name = std::move(name); }

    // Takes an authored value. Types that cannot be written in content (object handles, game types) report
    // it through `reader` and keep their value.
    virtual void ReadValue(const engine::Json& json, engine::JsonReader& reader);

private:
    std::string m_name;
};

// A shared variable holding a T.
template <class T>
class SharedValue : public SharedVariable {
public:
    using ValueType = T;

    SharedValue() = default;
    explicit SharedValue(T value) : m_value(std::move(value)) {}

    const T& Value() const { return m_source != nullptr ? m_source->m_value : m_value; }
    void SetValue(T value) { (m_source != nullptr ? m_source->m_value : m_value) = std::move(value); }

    // Reads and writes `variable` from now on (called by the tree when it builds the tasks).
    void BindTo(SharedValue& variable) {
        m_source = &variable;
        SetVariableName(variable.variableName());
    }

private:
    T m_value{};
    SharedValue* m_source = nullptr;  // the tree's variable; owned by the tree, which owns this task too
};

// A shared value that content may give as a literal, through the engine's JSON codecs.
template <class T>
class AuthoredSharedValue : public SharedValue<T> {
public:
    using SharedValue<T>::SharedValue;

    void ReadValue(const engine::Json& json, engine::JsonReader& reader) override {
        T value = this->Value();
        engine::ReadJsonValue(json, value, reader);
        this->SetValue(std::move(value));
    }
};

// The built-in variable types, named in content by their class names.
class SharedGameObject final : public SharedValue<engine::Handle<engine::GameObject>> {
public:
    using SharedValue::SharedValue;
};
class SharedBool final : public AuthoredSharedValue<bool> {
public:
    using AuthoredSharedValue::AuthoredSharedValue;
};
class SharedInt final : public AuthoredSharedValue<int> {
public:
    using AuthoredSharedValue::AuthoredSharedValue;
};
class SharedFloat final : public AuthoredSharedValue<float> {
public:
    using AuthoredSharedValue::AuthoredSharedValue;
};
class SharedString final : public AuthoredSharedValue<std::string> {
public:
    using AuthoredSharedValue::AuthoredSharedValue;
};

}  // namespace platform
