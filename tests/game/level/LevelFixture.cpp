/*
 * Builds the running level behind the tests in its constructor and then lets the helpers add
 * states, characters and a player, which start only on the next frame a test steps.
 */
#include "tests/game/level/LevelFixture.h"

#include "platform/bt/BehaviorTreeAsset.h"
#include "platform/bt/TaskRegistry.h"

namespace test {

LevelFixture::LevelFixture() {
    // The type has to be registered before the tree text below can name it.
    platform::TaskRegistry::Get().Register<RecordTick>("RecordTick");
    engine::GameObject& object = world.Spawn("Level");
    engine::GameObject* flow = engine::GameObject::Create("Flow");
    flow->transform().SetParent(&object.transform());
    flow->AddComponent<platform::BehaviorTree>()->SetTree(
        platform::BehaviorTreeAsset::FromText(R"({"root": {"type": "RecordTick"}})", "the test flow"));
    // Added last, so that the child with the flow tree is already in place when the controller
    // wakes.
    level = object.AddComponent<game::LevelController>();
    world.Step();
    platform::Analytics::ClearRecords();
    world.ClearCalls();
}

RecordingState& LevelFixture::AddState(game::GameStatus status, const std::string& name) {
    RecordingState& state = world.Spawn<RecordingState>(name);
    engine::GameObject& ui = world.Spawn(name + "UI");
    ui.SetActive(false);
    state.UI = &ui;
    level->StateBaseMap.Set(status, &state);
    return state;
}

RecordingCharacter& LevelFixture::AddCharacter(const std::string& name, int team, bool ai) {
    engine::GameObject& object = world.Spawn(name);
    RecordingCharacter* character = object.AddComponent<RecordingCharacter>();
    character->StaticFields.Team = team;
    character->Flags.IsAI = ai;
    return *character;
}

RecordingCharacter& LevelFixture::AddPlayer() {
    RecordingCharacter& player = AddCharacter("Player", 0, false);
    level->Player = &player;
    profile = std::make_shared<game::CharacterProfile>();
    // Both sides hold the same profile, so a test reads the clock's minutes through its own
    // pointer.
    level->boundProfile = profile;
    return player;
}

}  // namespace test
