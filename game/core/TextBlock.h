#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace game {

// Numbered texts, an authored asset: {"Text": {"0": "...", "1": "..."}}.
class TextBlock final : public engine::Asset {
public:
    std::map<int, std::string> Text;  // TextBlockData

    static void Fields(engine::RecordFields<TextBlock>& f) { f.Add("Text", &TextBlock::Text); }
};

// A text block held by a scene object.
class TextBlockContainer final : public engine::Behaviour {
public:
    std::shared_ptr<game::TextBlock> TextBlock;

    static void Fields(engine::FieldTable<TextBlockContainer>& t) {
        t.Add("TextBlock", &TextBlockContainer::TextBlock);
    }
};

}  // namespace game
