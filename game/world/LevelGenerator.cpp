/*
 * Drives the dungeon generator on the same object, mirrors its status, swaps the authored scene
 * content around the generated level and rebakes the navigation. LoadScene works as a routine over
 * several frames and reports through its action, so work that needs the new content belongs in
 * that action and not after the call.
 */
#include "game/world/LevelGenerator.h"

#include <memory>
#include <utility>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/LevelMarkers.h"
#include "game/world/NavmeshRoot.h"

namespace game {
namespace {

// Lets sceneName return a reference even when there is no scene.
const std::string kNoScene;

}  // namespace

void LevelGenerator::Fields(engine::FieldTable<LevelGenerator>& t) {
    t.Add("NavmeshBaker", &LevelGenerator::NavmeshBaker);
    t.Add("IsTest", &LevelGenerator::IsTest);
    t.Method("GenerateRandom", &LevelGenerator::GenerateRandom);
    t.Method("GenerateNavmesh", &LevelGenerator::GenerateNavmesh);
}

void LevelGenerator::Awake() {
    HookDungeon();
}

// Second attempt, for a generator that was not there yet during Awake; only its failure is an
// error.
void LevelGenerator::Start() {
    if (HookDungeon()) return;
    engine::Log::Error(
        "LevelGenerator on '{}': no DungeonGenerator on the same object; no level can be built",
        gameObject().name());
}

bool LevelGenerator::HookDungeon() {
    // Start calls this again after Awake, and without this test the status would be subscribed to
    // twice.
    if (m_dungeon) return true;
    platform::DungeonGenerator* dungeon = GetComponent<platform::DungeonGenerator>();
    if (dungeon == nullptr) return false;
    m_dungeon = dungeon;
    // Read once by hand, since the subscription reports only later changes.
    Status = dungeon->status();
    // The callback holds a handle and not a bare this, so a status that arrives after this
    // component is gone is ignored.
    const engine::Handle<LevelGenerator> self(this);
    m_statusToken = dungeon->SubscribeStatus(
        *this, [self](platform::DungeonGenerator&, platform::GenerationStatus status) {
            if (LevelGenerator* generator = self.Get()) generator->Status = status;
        });
    return true;
}

void LevelGenerator::OnDestroy() {
    if (platform::DungeonGenerator* dungeon = m_dungeon.Get()) dungeon->UnsubscribeStatus(m_statusToken);
}

void LevelGenerator::GenerateRandom() {
    platform::DungeonGenerator* dungeon = Dungeon();
    if (dungeon == nullptr) {
        engine::Log::Error("LevelGenerator on '{}': GenerateRandom without a DungeonGenerator",
                           gameObject().name());
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warning("LevelGenerator on '{}': inactive; the level is not generated",
                             gameObject().name());
        return;
    }
    dungeon->Generate();
}

void LevelGenerator::LoadScene(const std::string& sceneName, std::function<void()> action) {
    // A load still under way is stopped where it waits, and its action is then not run.
    m_sceneRoutine.Stop();
    m_sceneRoutine = StartRoutine(SceneRoutine(sceneName, std::move(action)));
}

const std::string& LevelGenerator::sceneName() const {
    // The name counts only while the instance exists. If the content was destroyed elsewhere, the
    // name reads as empty and asking for the same scene makes it anew.
    return m_sceneInstance ? m_sceneName : kNoScene;
}

// The name is taken by value because the routine outlives the LoadScene call whose reference it
// came from.
engine::Routine LevelGenerator::SceneRoutine(std::string sceneName, std::function<void()> action) {
    // When the wanted scene is already in place, the waits are skipped and the action runs
    // straight away.
    if (sceneName != this->sceneName()) {
        if (engine::GameObject* old = m_sceneInstance.Get()) {
            engine::Object::Destroy(old);
            // Cleared before the wait, so that a LoadScene which stops the routine there does not
            // find the outgoing scene still recorded.
            m_sceneInstance.Reset();
            m_sceneName.clear();
            // The old content leaves at the end of this frame; the new one comes in the next.
            co_await engine::NextFrame{};
        }
        // An empty name only removes the old content.
        if (!sceneName.empty()) {
            const std::string path = "Levels/" + sceneName;
            const std::shared_ptr<engine::Blueprint> content =
                engine::Resources::Load<engine::Blueprint>(path);
            SceneContainer* container = SceneContainer::Instance();
            if (container == nullptr)
                engine::Log::Warning(
                    "LevelGenerator on '{}': no SceneContainer; the scene '{}' is made at the top "
                    "of the scene",
                    gameObject().name(), sceneName);
            engine::GameObject* made =
                content ? content->Instantiate(container != nullptr ? &container->transform() : nullptr)
                        : nullptr;
            if (made == nullptr) {
                engine::Log::Error(
                    "LevelGenerator on '{}': the scene '{}' ({}) could not be made; the level is "
                    "generated without it",
                    gameObject().name(), sceneName, path);
            } else {
                m_sceneInstance = made;
                m_sceneName = sceneName;
            }
            // The new content gets a frame, and outside tests a further settling time, before the
            // action runs. Content that could not be made passes through the same waits.
            co_await engine::NextFrame{};
            if (!IsTest) co_await engine::WaitForSeconds{kSceneSettleSeconds};
        }
    }
    // Reached after a failed load too, so a caller waiting on the action is not left hanging.
    if (action) action();
}

void LevelGenerator::GenerateNavmesh() {
    game::NavmeshBaker* baker = NavmeshBaker.Get();
    if (baker == nullptr) {
        engine::Log::Warning("LevelGenerator on '{}': no NavmeshBaker; the navigation is not rebaked",
                             gameObject().name());
        return;
    }
    baker->Clear();
    // A NavmeshRoot in the scene takes precedence over the generated dungeon's root. With neither,
    // the root is reset so that the bake does not reuse the one from an earlier call.
    if (const NavmeshRoot* root = NavmeshRoot::instance()) {
        baker->Root = &root->gameObject();
    } else if (const platform::DungeonGenerator* dungeon = Dungeon()) {
        baker->Root = dungeon->rootObject();
    } else {
        baker->Root.Reset();
    }
    baker->Bake();
}

}  // namespace game
