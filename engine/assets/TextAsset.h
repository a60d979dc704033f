#pragma once

#include <string>

#include "engine/core/Asset.h"

namespace engine {

// A content file read whole, as it is: Resources::Load<TextAsset>("Texts/Credits.txt").
class TextAsset final : public Asset {
public:
    std::string text;
};

}  // namespace engine
