#pragma once

#include <string>

#include "engine/assets/JsonPath.h"

namespace engine {

// Writes records to JSON, warning about values JSON cannot hold.
class JsonWriter : public JsonPath {
public:
    // `target` names what is written ("player.dat").
    explicit JsonWriter(std::string target) : m_target(std::move(target)) {}

    // A NaN or infinity is written as 0, with one warning naming the field.
    double Finite(double value);

private:
    std::string m_target;
};

}  // namespace engine
