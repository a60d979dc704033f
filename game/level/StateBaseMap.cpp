/*
 * Keeps the status table as a small vector searched in order, and converts it to and from JSON.
 * Reading and copying both go through Set, which keeps each status unique, and both build a fresh
 * table before replacing the destination, so old entries are never merged with new ones.
 */
#include "game/level/StateBaseMap.h"

#include "engine/core/Log.h"

namespace game {

StateBase* StateBaseMap::Find(GameStatus status) const {
    for (const auto& [key, state] : m_entries) {
        if (key == status) return state.Get();
    }
    return nullptr;
}

void StateBaseMap::Set(GameStatus status, StateBase* state) {
    for (auto& [key, held] : m_entries) {
        if (key == status) {
            // Overwriting in place keeps the entry's position and leaves one entry per status;
            // Find relies on this, since it stops at the first match.
            held = state;
            return;
        }
    }
    m_entries.emplace_back(status, state);
}

}  // namespace game

namespace engine {

bool FieldCodec<game::StateBaseMap>::Read(const nlohmann::json& value, game::StateBaseMap& out,
                                          FieldReader& reader) {
    if (!value.is_array()) return false;
    game::StateBaseMap read;
    for (const nlohmann::json& entry : value) {
        // For an entry that is not an object both iterators become end(), so the test below
        // rejects it before status is dereferenced.
        const auto status = entry.is_object() ? entry.find("status") : entry.end();
        const auto state = entry.is_object() ? entry.find("state") : entry.end();
        if (status == entry.end() || !status->is_number_integer() || state == entry.end()) {
            Log::Error("{} StateBaseMap: an entry needs an integer \"status\" and a \"state\"; skipping {}",
                       reader.Where(), entry.dump());
            continue;
        }
        game::StateBase* target = nullptr;
        // A null state bypasses the codec and is stored as an empty entry. With status 2 listed
        // first with a state and later with null, Find(2) gives nullptr.
        if (!state->is_null() && !FieldCodec<game::StateBase*>::Read(*state, target, reader)) {
            Log::Error("{} StateBaseMap: the state of status {} is not a state object; skipping it",
                       reader.Where(), status->get<int>());
            continue;
        }
        read.Set(static_cast<game::GameStatus>(status->get<int>()), target);
    }
    out = std::move(read);
    return true;
}

nlohmann::json FieldCodec<game::StateBaseMap>::Write(const game::StateBaseMap& in, FieldWriter& writer) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [status, state] : in.entries()) {
        entries.push_back({{"status", static_cast<int>(status)},
                           {"state", FieldCodec<game::StateBase*>::Write(state.Get(), writer)}});
    }
    return entries;
}

void FieldCodec<game::StateBaseMap>::Copy(const game::StateBaseMap& from, game::StateBaseMap& to,
                                          const ObjectRemap& remap) {
    game::StateBaseMap copy;
    for (const auto& [status, state] : from.entries()) {
        game::StateBase* target = nullptr;
        // Each state goes through the remap instead of being copied directly, so a copied table
        // can refer to the copied objects.
        FieldCodec<game::StateBase*>::Copy(state.Get(), target, remap);
        copy.Set(status, target);
    }
    to = std::move(copy);
}

}  // namespace engine
