/*
 * Ties class names, as text, to the C++ types so that data files can refer to them by name.
 * RegisterGameTypes is the single entry point: it calls the platform's registrations, then those
 * of the game's folders, and ends with RegisterLevelTypes, which handles this folder's own
 * classes.
 */
#include "game/level/LevelRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/AdsRegistration.h"
#include "game/characters/CharactersRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/core/CoreRegistration.h"
#include "game/effects/EffectsRegistration.h"
#include "game/level/GameManager.h"
#include "game/level/GameStateConditional.h"
#include "game/level/GameStatusTask.h"
#include "game/level/LevelController.h"
#include "game/level/LevelRandomOffsetUV.h"
#include "game/level/MarketState.h"
#include "game/level/MenuState.h"
#include "game/level/OnEndScreen.h"
#include "game/level/OnExit.h"
#include "game/level/OnMap.h"
#include "game/level/OnMarket.h"
#include "game/level/OnMenu.h"
#include "game/level/OnReadyToStart.h"
#include "game/level/OnStart.h"
#include "game/level/ReadyToStartState.h"
#include "game/level/SandboxRound.h"
#include "game/level/SetGameStatusTask.h"
#include "game/level/SetVisible.h"
#include "game/level/SharedLevel.h"
#include "game/ui/UiRegistration.h"
#include "game/world/WorldRegistration.h"
#include "game/world/camera/CameraRegistration.h"
#include "platform/bt/BehaviorTreeRegistration.h"
#include "platform/bt/SharedVariableRegistry.h"
#include "platform/bt/TaskRegistry.h"
#include "platform/decals/DecalRegistration.h"
#include "platform/dungeon/DungeonRegistration.h"
#include "platform/fog/FogRegistration.h"
#include "platform/ik/IKRegistration.h"
#include "platform/jitter/JitterRegistration.h"
#include "platform/widgets/WidgetRegistration.h"

namespace game {

// The kind of class decides the registry: components go to the ComponentRegistry, variable classes
// to the SharedVariableRegistry and tree nodes to the TaskRegistry. A new level class needs its
// header included above and a line in the matching group.
void RegisterLevelTypes() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    // The text is what files refer to, and it is independent of the C++ name: a class can be
    // renamed in code as long as its text stays, while changing the text breaks the files that use
    // it.
    registry.Register<GameManager>("GameManager");
    registry.Register<LevelController>("LevelController");
    registry.Register<MenuState>("MenuState");
    registry.Register<MarketState>("MarketState");
    registry.Register<ReadyToStartState>("ReadyToStartState");
    registry.Register<GameStateConditional>("GameStateConditional");
    registry.Register<LevelRandomOffsetUV>("LevelRandomOffsetUV");
    registry.Register<SandboxRound>("SandboxRound");
    // A variable type of the flow tree, not a component, so it is kept out of the registry above.
    platform::SharedVariableRegistry::Get().Register<SharedLevel>("SharedLevel");
    platform::TaskRegistry& tasks = platform::TaskRegistry::Get();
    // These are nodes of the flow tree; scenes do not attach them to objects as they do the
    // components.
    tasks.Register<GameStatusTask>("GameStatusTask");
    tasks.Register<SetGameStatusTask>("SetGameStatusTask");
    tasks.Register<SetVisible>("SetVisible");
    tasks.Register<OnStart>("OnStart");
    tasks.Register<OnMenu>("OnMenu");
    tasks.Register<OnMap>("OnMap");
    tasks.Register<OnMarket>("OnMarket");
    tasks.Register<OnReadyToStart>("OnReadyToStart");
    tasks.Register<OnEndScreen>("OnEndScreen");
    tasks.Register<OnExit>("OnExit");
}

// A new folder's registration function has to be called from here, or its classes stay unknown
// when files are loaded.
void RegisterGameTypes() {
    platform::RegisterBehaviorTreeTypes();
    platform::RegisterDecalTypes();
    platform::RegisterDungeonTypes();
    platform::RegisterFogTypes();
    platform::RegisterIKTypes();
    platform::RegisterJitterTypes();
    platform::RegisterWidgetTypes();
    // From here on come the game's own classes, after all platform ones.
    RegisterCoreTypes();
    RegisterEffectsTypes();
    RegisterCharactersTypes();
    RegisterCombatTypes();
    RegisterWorldTypes();
    RegisterCameraTypes();
    RegisterUiTypes();
    RegisterAdsTypes();
    RegisterLevelTypes();
}

}  // namespace game
