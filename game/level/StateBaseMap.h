#pragma once

#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "game/core/GameStatus.h"
#include "game/level/StateBase.h"

namespace game {

// The authored table from a game status to the state object of that status. Statuses without an entry
// have no state. Authored as [{"status": 2, "state": {"ref": 12}}, ...]; a repeated status keeps the later
// entry.
class StateBaseMap {
public:
    // nullptr when the status has no entry or its state is gone.
    StateBase* Find(GameStatus status) const;
    void Set(GameStatus status, StateBase* state);
    const std::vector<std::pair<GameStatus, engine::Handle<StateBase>>>& entries() const { return m_entries; }

private:
    std::vector<std::pair<GameStatus, engine::Handle<StateBase>>> m_entries;
};

}  // namespace game

template <>
struct engine::FieldCodec<game::StateBaseMap> {
    static bool Read(const nlohmann::json& value, game::StateBaseMap& out, FieldReader& reader);
    static nlohmann::json Write(const game::StateBaseMap& in, FieldWriter& writer);
    static void Copy(const game::StateBaseMap& from, game::StateBaseMap& to, const ObjectRemap& remap);
};
