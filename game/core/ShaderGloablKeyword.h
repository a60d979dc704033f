#pragma once

#include <string>

#include "engine/assets/JsonRecord.h"

namespace game {

// A global shader keyword and whether it is on.
struct ShaderGloablKeyword {
    std::string Name;
    bool Value = false;

    static void Fields(engine::RecordFields<ShaderGloablKeyword>& f) {
        f.Add("Name", &ShaderGloablKeyword::Name);
        f.Add("Value", &ShaderGloablKeyword::Value);
    }
};

}  // namespace game
