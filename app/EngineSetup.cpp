/*
 * Brings up the engine in one pass: component types first, then the audio output, the input map
 * and the interface.
 */
#include "app/EngineSetup.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UiSystem.h"

namespace app {

void InstallEngine(bool headless) {
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::AudioSystem::Get().SetOutput(engine::MakeAudioOutput(headless));
    // A script or a window may have set the input source by now, so this step adds the map and
    // leaves the source alone.
    engine::Input::Install();
    engine::Input::SetMap(engine::InputMap::Load(engine::Resources::ContentRoot() / "Input/InputMap.json"));
    engine::UiSystem::Install();
}

}  // namespace app
