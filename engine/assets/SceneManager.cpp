/*
 * Looks scenes up in the build list and replaces the loaded scenes with the requested one.
 * LoadScene only stores a request, which a hook in the SceneLoad phase takes and passes to Apply;
 * LoadSceneNow calls Apply directly and is refused during a frame. The lookup happens at the time
 * of the call, so an unknown index or name is logged at once and leaves an earlier pending request
 * in place.
 */
#include "engine/assets/SceneManager.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "engine/assets/BuildSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/detail/TreeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct Request {
    int buildIndex;
    std::string path;
    std::string name;
};

struct State {
    std::optional<Request> pending;
    bool hooked = false;
    Event<Scene&> loaded;
};

State& TheState() {
    static State state;
    return state;
}

// Null when the list cannot be loaded. An empty list is logged but still returned, so the lookups
// that follow fail in their ordinary way.
std::shared_ptr<BuildSettings> BuildList() {
    std::shared_ptr<BuildSettings> builds = Resources::Load<BuildSettings>(BuildSettings::kPath);
    if (builds && builds->scenes.empty()) Log::Error("SceneManager: the build list has no scenes");
    return builds;
}

// The caller must have checked the index. "Levels/Forest.json" gives the path "Levels/Forest" and
// the name "Forest".
Request RequestAt(const BuildSettings& builds, int index) {
    const std::string path = Resources::NormalisePath(builds.scenes[static_cast<std::size_t>(index)]);
    return Request{index, path, std::filesystem::path(path).filename().string()};
}

std::optional<Request> FindScene(int buildIndex) {
    const std::shared_ptr<BuildSettings> builds = BuildList();
    if (!builds) return std::nullopt;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(builds->scenes.size())) {
        Log::Error("SceneManager: no scene has build index {} (the build list has {})", buildIndex,
                   builds->scenes.size());
        return std::nullopt;
    }
    return RequestAt(*builds, buildIndex);
}

std::optional<Request> FindScene(std::string_view name) {
    const std::shared_ptr<BuildSettings> builds = BuildList();
    if (!builds) return std::nullopt;
    const std::string path = Resources::NormalisePath(name);
    for (int i = 0; i < static_cast<int>(builds->scenes.size()); ++i) {
        Request request = RequestAt(*builds, i);
        // Either form matches: "Forest" by name, "Levels\Forest.json" by its normalised path. When
        // two scenes share a file name, the earlier in the build list wins.
        if (request.name == name || request.path == path) return request;
    }
    Log::Error("SceneManager: no scene named '{}' is in the build list", name);
    return std::nullopt;
}

bool Apply(const Request& request) {
    // Loaded before anything is torn down, so a failure leaves the current scene as it was.
    const std::shared_ptr<SceneFile> file = Resources::Load<SceneFile>(request.path);
    if (!file) {
        Log::Error("SceneManager: scene '{}' (build index {}) cannot be loaded; keeping the current scene",
                   request.name, request.buildIndex);
        return false;
    }
    // Taken before Create, so the new scene is not among those to unload; being a copy, it is not
    // disturbed by the unloading.
    const std::vector<Scene*> previous = SceneList::Loaded();
    Scene& scene = SceneList::Create(request.name, request.buildIndex);
    // Made active before the old scenes go, so the active scene is not one of those being
    // unloaded.
    SceneList::SetActive(scene);
    for (Scene* old : previous)
        SceneList::Unload(*old);
    detail::BuildTree(file->tree);
    // Raised last, when the old scenes are unloaded and the new tree is built.
    TheState().loaded.Raise(scene);
    return true;
}

// Hooks into the runtime at the first request, and once only; a second pass would add the hook and
// the subscription again.
void JoinFrame() {
    State& state = TheState();
    if (state.hooked) return;
    state.hooked = true;
    Runtime::Get().AddSystemHook(Phase::SceneLoad, 0, [] {
        // The request is taken out before Apply runs, so a LoadScene call made by a sceneLoaded
        // handler is kept for a later pass instead of being wiped.
        if (std::optional<Request> request = std::exchange(TheState().pending, std::nullopt)) Apply(*request);
    });
    // A world reset drops a request that has not been carried out yet.
    Runtime::Get().WorldReset().Subscribe([] { TheState().pending.reset(); });
}

void Enqueue(std::optional<Request> request) {
    if (!request) return;
    JoinFrame();
    // A newer request replaces one still waiting, so of several calls before the SceneLoad phase
    // only the last takes effect.
    TheState().pending = std::move(request);
}

}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    Enqueue(FindScene(buildIndex));
}

void SceneManager::LoadScene(std::string_view name) {
    Enqueue(FindScene(name));
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (Runtime::Get().InFrame()) {
        Log::Error("SceneManager: LoadSceneNow({}) during a frame; use LoadScene", buildIndex);
        return false;
    }
    const std::optional<Request> request = FindScene(buildIndex);
    return request && Apply(*request);
}

Scene& SceneManager::GetActiveScene() {
    return SceneList::Active();
}

int SceneManager::sceneCountInBuildSettings() {
    const std::shared_ptr<BuildSettings> builds = BuildList();
    return builds ? static_cast<int>(builds->scenes.size()) : 0;
}

Event<Scene&>& SceneManager::sceneLoaded() {
    return TheState().loaded;
}

}  // namespace engine
