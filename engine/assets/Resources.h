#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Asset.h"

namespace engine {

// An asset class read from a JSON file by a loader of its own (a plain record, JsonRecord, needs none).
// It logs what is wrong (through `reader`) and gives nullptr when nothing usable is left.
template <class T>
concept JsonLoadedAsset = requires(const Json& json, JsonReader& reader) {
    { T::FromJson(json, reader) } -> std::convertible_to<std::shared_ptr<T>>;
};

template <class T>
concept LoadableAsset = std::is_base_of_v<Asset, T> &&
    (JsonLoadedAsset<T> || JsonRecord<T> || std::is_same_v<T, TextAsset>);

// Authored assets in the content folder, by path: "Config/CharacterBaseConfig" or "Levels\Forest" is the file
// <content>/Config/CharacterBaseConfig.json; a path with another extension names that file ("Texts/a.txt").
// Each path gives one shared object for the run, whose path and instance id are set (Asset). Assets are
// never written at run time: what the game keeps of one is a copy.
// The content folder is $SURVIVAL_CONTENT_DIR, else the one set by SetContentRoot, else a folder "content"
// beside the running executable (an installed game), else the source tree's content/ compiled in.
// Main thread only.
class Resources {
public:
    // nullptr when the file is missing or malformed, with one logged error naming the path.
    template <LoadableAsset T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadRegistered(path, Register<T>(), true));
    }
    // As Load, but a missing file is not logged: for probes. A malformed file is still reported.
    template <LoadableAsset T>
    static std::shared_ptr<T> TryLoad(std::string_view path) {
        return std::static_pointer_cast<T>(LoadRegistered(path, Register<T>(), false));
    }
    // By class at run time, for references in scenes: the class must be registered (Register<T>, or any
    // Load<T> or TryLoad<T> before). The asset is of that class or one derived from it.
    static std::shared_ptr<Asset> Load(std::string_view path, const std::type_info& type, bool reportMissing);

    // Makes T loadable by run-time class; an asset library registers the classes scenes may refer to.
    template <LoadableAsset T>
    static std::type_index Register() {
        static const std::type_index type = AddLoader(typeid(T), &Parse<T>, &IsA<T>);
        return type;
    }

    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path ContentRoot();
    // The folder "content" beside the running executable; empty when there is none.
    static std::filesystem::path ContentBesideExecutable();

    // The path as Resources keys it: '/' separators, no leading "./" or '/', no ".json" extension.
    static std::string NormalisePath(std::string_view path);
    // Forgets every loaded asset; assets held elsewhere stay valid. For tests and tools.
    static void UnloadAll();

private:
    using Parser = std::shared_ptr<Asset> (*)(std::string_view text, JsonReader& reader);
    using TypeTest = bool (*)(const Asset& asset);

    static std::type_index AddLoader(const std::type_info& type, Parser parse, TypeTest isA);
    static std::shared_ptr<Asset> LoadRegistered(std::string_view path, std::type_index type,
                                                 bool reportMissing);

    template <class T>
    static bool IsA(const Asset& asset) {
        return dynamic_cast<const T*>(&asset) != nullptr;
    }

    template <class T>
    static std::shared_ptr<Asset> Parse(std::string_view text, JsonReader& reader) {
        if constexpr (std::is_same_v<T, TextAsset>) {
            auto asset = std::make_shared<TextAsset>();
            asset->text = std::string(text);
            return asset;
        } else {
            const std::optional<Json> json = ParseJson(text, reader.source());
            if (!json) return nullptr;
            if constexpr (JsonLoadedAsset<T>) {
                return T::FromJson(*json, reader);
            } else {
                auto asset = std::make_shared<T>();
                ReadJsonValue(*json, *asset, reader);
                return asset;
            }
        }
    }
};

// A reference to an asset inside a record. Saved records write {"instanceID": the asset's id, 0 for none}
// and never read it back; authored content names the asset by its path, which is loaded.
template <LoadableAsset T>
struct JsonCodec<std::shared_ptr<T>> {
    static Json Write(const std::shared_ptr<T>& asset, JsonWriter&) {
        Json json = Json::object();
        json["instanceID"] = asset ? asset->GetInstanceID() : 0;
        return json;
    }
    static void Read(const Json& json, std::shared_ptr<T>& asset, JsonReader& reader) {
        if (json.is_object() && json.contains("instanceID")) return;
        if (!json.is_string()) return reader.WrongType(json, "an asset path");
        const std::string path = json.get<std::string>();
        if (auto loaded = Resources::TryLoad<T>(path)) {
            asset = std::move(loaded);
        } else {
            reader.Problem(fmt::format("no asset at '{}'", path));
        }
    }
};

}  // namespace engine
