/*
 * Keeps the one process-wide input state and moves it on by a frame: the source fills the
 * snapshot, then the state takes that snapshot in. Everything goes through World(), which builds
 * its data on first use, so the default map is in place even for a query made before Install.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct InputWorld {
    std::unique_ptr<InputSource> source;
    InputSnapshot snapshot;
    InputState state;

    InputWorld() { state.SetMap(InputMap::Default()); }
};

InputWorld& World() {
    static InputWorld world;
    return world;
}

}  // namespace

void Input::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::Get().AddSystemHook(Phase::Input, 0, [] { Update(Time::UnscaledDeltaTime()); });
}

void Input::SetSource(std::unique_ptr<InputSource> source) {
    World().source = std::move(source);
}

InputSource* Input::source() {
    return World().source.get();
}

void Input::SetMap(InputMap map) {
    World().state.SetMap(std::move(map));
}

void Input::Update(float unscaledDt) {
    InputWorld& world = World();
    // Without a source the snapshot is blanked, not left as it was; otherwise the last held keys
    // would stay held.
    if (world.source)
        world.source->Poll(world.snapshot);
    else
        world.snapshot = InputSnapshot{};
    world.state.Advance(world.snapshot, unscaledDt);
}

void Input::Reset() {
    InputWorld& world = World();
    world.source.reset();
    world.snapshot = InputSnapshot{};
    // The new state has lost its map, so the default is set again.
    world.state = InputState{};
    world.state.SetMap(InputMap::Default());
}

const InputState& Input::state() {
    return World().state;
}

}  // namespace engine
