#pragma once

#include <memory>

#include "engine/assets/JsonCodec.h"

namespace game {

// An authored asset that a saved record remembers. The save file holds only {"instanceID": the asset's
// run-time id} and never reads it back, so a file cannot make the game load anything. The asset is shared
// and never written (what the game takes from it is a copy).
template <class T>
struct SavedAssetReference {
    std::shared_ptr<const T> asset;

    explicit operator bool() const { return asset != nullptr; }
    const T* operator->() const { return asset.get(); }
};

}  // namespace game

template <class T>
struct engine::JsonCodec<game::SavedAssetReference<T>> {
    static Json Write(const game::SavedAssetReference<T>& reference, JsonWriter&) {
        Json json = Json::object();
        json["instanceID"] = reference.asset ? reference.asset->GetInstanceID() : 0;
        return json;
    }
    static void Read(const Json&, game::SavedAssetReference<T>&, JsonReader&) {}
};
