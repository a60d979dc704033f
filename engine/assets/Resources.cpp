/*
 * Hands out assets by normalised path: the first request reads and parses the file, and later ones
 * get the same object from byPath, which keeps it alive until UnloadAll. Load<T> and TryLoad<T>
 * register the class's parser and type test before they look anything up, while the run-time Load
 * has to find them registered. Failures are not remembered, so a later request for the same path
 * tries the file again.
 */
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <set>
#include <unordered_map>

#include "engine/assets/Blueprint.h"
#include "engine/assets/DiskFiles.h"
#include "engine/core/Log.h"
#include "engine/math/Hash.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Loader {
    std::shared_ptr<Asset> (*parse)(std::string_view text, JsonReader& reader);
    bool (*isA)(const Asset& asset);
};

struct State {
    fs::path root;
    std::unordered_map<std::type_index, Loader> loaders;
    std::unordered_map<std::string, std::shared_ptr<Asset>> byPath;
    std::set<std::string> loading;  // paths being read now, to catch an asset that refers to itself
};

// Built on the first call, so registering a class works even during static initialisation.
State& TheState() {
    static State state;
    return state;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "Config/Tuning" -> "Tuning", "Texts/a.txt" -> "a".
std::string NameOf(const std::string& key) {
    return fs::path(key).stem().string();
}

}  // namespace

// Affects files opened from now on; assets already loaded are still returned from the cache.
void Resources::SetContentRoot(fs::path root) {
    TheState().root = std::move(root);
}

// /proc/self/exe is Linux's link to the running binary. The error_code overloads keep a failed
// lookup from throwing; it gives an empty path instead, which ContentRoot takes as a cue to go on
// to the next choice.
fs::path Resources::ContentBesideExecutable() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path beside = executable.parent_path() / "content";
    return fs::is_directory(beside, error) ? beside : fs::path();
}

fs::path Resources::ContentRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("SURVIVAL_CONTENT_DIR");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    if (!TheState().root.empty()) return TheState().root;
    static const fs::path beside = ContentBesideExecutable();  // looked up once: the binary does not move
    if (!beside.empty()) return beside;
    return SURVIVAL_DEFAULT_CONTENT_DIR;
}

// For example ".//Config\Tuning.json" becomes "./Config/Tuning.json" in the loop, then
// "Config/Tuning.json", then "Config/Tuning". All spellings that end in the same key share one
// cached asset.
std::string Resources::NormalisePath(std::string_view path) {
    std::string normal;
    for (const char c : path) {
        const char separator = c == '\\' ? '/' : c;
        // Skips leading separators and all but the first of a run, so at most one can be left at
        // the end.
        if (separator == '/' && (normal.empty() || normal.back() == '/')) continue;
        normal += separator;
    }
    while (normal.rfind("./", 0) == 0)
        normal.erase(0, 2);
    if (!normal.empty() && normal.back() == '/') normal.pop_back();
    if (EndsWith(normal, ".json")) normal.resize(normal.size() - 5);
    return normal;
}

void Resources::UnloadAll() {
    TheState().byPath.clear();
}

std::type_index Resources::AddLoader(const std::type_info& type, Parser parse, TypeTest isA) {
    // emplace keeps an existing entry, so registering a class again changes nothing.
    TheState().loaders.emplace(type, Loader{parse, isA});
    return type;
}

std::shared_ptr<Asset> Resources::Load(std::string_view path, const std::type_info& type,
                                       bool reportMissing) {
    // The classes of this library that scenes may refer to.
    static const bool builtIns = (Register<TextAsset>(), Register<Blueprint>(), true);
    (void)builtIns;
    // Tested here because LoadRegistered looks the loader up with at(), which throws when there is
    // none.
    if (!TheState().loaders.count(type)) {
        Log::Error("Resources: cannot load '{}': no loader is registered for its class ({})", path,
                   type.name());
        return nullptr;
    }
    return LoadRegistered(path, type, reportMissing);
}

std::shared_ptr<Asset> Resources::LoadRegistered(std::string_view path, std::type_index type,
                                                 bool reportMissing) {
    State& state = TheState();
    // The reference survives parsing that registers further classes, since an unordered_map does
    // not move its elements when it grows.
    const Loader& loader = state.loaders.at(type);
    const std::string key = NormalisePath(path);
    if (const auto found = state.byPath.find(key); found != state.byPath.end()) {
        // Tests the object's real class, so an asset loaded as a derived class also serves a
        // request for its base. The static casts in Load<T> and TryLoad<T> rely on this.
        if (loader.isA(*found->second)) return found->second;
        Log::Error("Resources: '{}' was loaded earlier as another class of asset", key);
        return nullptr;
    }
    if (key.empty()) {
        if (reportMissing) Log::Error("Resources: an empty asset path ('{}')", path);
        return nullptr;
    }
    // Parsing may load other assets. If A names B and B names A, the inner request for A is not in
    // byPath yet but is found here, which ends the recursion.
    if (state.loading.count(key)) {
        Log::Error("Resources: '{}' refers to itself", key);
        return nullptr;
    }

    // "Config/Tuning" gets ".json" added, while "Texts/a.txt" is used as it stands.
    const fs::path file = ContentRoot() / (fs::path(key).has_extension() ? key : key + ".json");
    DiskFiles disk;
    if (!disk.Exists(file)) {
        if (reportMissing) Log::Error("Resources: no asset at '{}' ({} is missing)", key, file.string());
        return nullptr;
    }
    const FileResult<std::string> text = disk.ReadText(file);
    if (!text) {
        Log::Error("Resources: cannot load '{}': {}", key, text.error);
        return nullptr;
    }

    state.loading.insert(key);
    JsonReader reader(file.string());
    std::shared_ptr<Asset> asset = loader.parse(text.value, reader);
    // Comes before the null test, so a failed parse does not leave the path marked as being read.
    state.loading.erase(key);
    if (!asset) return nullptr;

    asset->SetName(NameOf(key));
    // The identity is made from the normalised key, so it does not depend on how the caller
    // spelled the path.
    asset->SetIdentity(key, Hash::Identity(key));
    state.byPath.emplace(key, asset);
    return asset;
}

}  // namespace engine
