/*
 * Enters the game's classes in the registries through which scenes, blueprints and content files
 * refer to them. RegisterGameComponents is the one entry point: it runs the platform modules' own
 * registration functions first, then the save components, the SharedLevel variable, the scene
 * components and last the asset types. The two local helpers keep no state; what they leave behind
 * lives in the shared registries they fill.
 */
#include "game/core/GameRegistration.h"
#include "game/core/SaveRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "game/characters/CharacterControl.h"
#include "game/combat/FactionManager.h"
#include "game/core/CharacterControlBaseConfig.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateConditional.h"
#include "game/core/HairStyle.h"
#include "game/core/Item.h"
#include "game/core/LevelController.h"
#include "game/core/LevelFog.h"
#include "game/core/LevelMarkers.h"
#include "game/core/LevelRandomOffsetUV.h"
#include "game/core/LoadingScreen.h"
#include "game/core/LutCollection.h"
#include "game/core/MarketSection.h"
#include "game/core/MarketState.h"
#include "game/core/MenuState.h"
#include "game/core/PlayerStartInventory.h"
#include "game/core/Quest.h"
#include "game/core/QuestItem.h"
#include "game/core/ReadyToStartState.h"
#include "game/core/SceneObjectConditional.h"
#include "game/core/SharedLevel.h"
#include "game/core/SkinTemplate.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/TemplateClasses.h"
#include "game/core/TemplateDataBase.h"
#include "game/core/TextBlock.h"
#include "game/core/Tutorial.h"
#include "game/core/UIExtraData.h"
#include "game/core/UISoundsPackConfig.h"
#include "game/ui/UIElementController.h"
#include "game/world/AreaTemplate.h"
#include "game/world/ZoneTemplate.h"
#include "platform/bt/BehaviorTreeRegistration.h"
#include "platform/bt/SharedVariableRegistry.h"
#include "platform/decals/DecalRegistration.h"
#include "platform/dungeon/DungeonRegistration.h"
#include "platform/fog/FogRegistration.h"
#include "platform/ik/IKRegistration.h"
#include "platform/jitter/JitterRegistration.h"
#include "platform/widgets/WidgetRegistration.h"

namespace game {
namespace {

// Each string is the name given to the registry for that class, and here it equals the class name.
// It is plain text, so renaming a class in C++ does not change it; editing the string changes the
// name that stored content has to use.
void RegisterComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    registry.Register<GameManager>("GameManager");
    registry.Register<LevelController>("LevelController");
    registry.Register<MenuState>("MenuState");
    registry.Register<MarketState>("MarketState");
    registry.Register<ReadyToStartState>("ReadyToStartState");
    registry.Register<GameStateConditional>("GameStateConditional");
    registry.Register<SceneObjectConditional>("SceneObjectConditional");
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<LevelRandomOffsetUV>("LevelRandomOffsetUV");
    registry.Register<LevelFog>("LevelFog");
    registry.Register<EnvironmentContainer>("EnvironmentContainer");
    registry.Register<StaticContainer>("StaticContainer");
    registry.Register<SceneContainer>("SceneContainer");
    registry.Register<LevelRoot>("LevelRoot");
    registry.Register<MainMenuController>("MainMenuController");
    registry.Register<TemplateBehavior>("TemplateBehavior");
    registry.Register<UIExtraData>("UIExtraData");
    registry.Register<TextBlockContainer>("TextBlockContainer");
    registry.Register<UIElementController>("UIElementController");
    registry.Register<CharacterControl>("CharacterControl");
    registry.Register<FactionManager>("FactionManager");
}

// Item, HairStyle and SkinTemplate appear in both lists: TemplateClasses takes them under a name,
// Resources by type alone. TemplateBase goes to Resources only, so this function gives it no name
// in TemplateClasses. A further template class that follows the pattern of these three needs a
// line in each list.
void RegisterAssets() {
    TemplateClasses::Register<Item>("Item");
    TemplateClasses::Register<HairStyle>("HairStyle");
    TemplateClasses::Register<SkinTemplate>("SkinTemplate");
    engine::Resources::Register<TemplateBase>();
    engine::Resources::Register<Item>();
    engine::Resources::Register<HairStyle>();
    engine::Resources::Register<SkinTemplate>();
    engine::Resources::Register<TemplateDataBase>();
    engine::Resources::Register<CharacterControlBaseConfig>();
    engine::Resources::Register<GameDifficultySetting>();
    engine::Resources::Register<Quest>();
    engine::Resources::Register<QuestItem>();
    engine::Resources::Register<Tutorial>();
    engine::Resources::Register<PlayerStartInventory>();
    engine::Resources::Register<ZoneTemplate>();
    engine::Resources::Register<AreaTemplate>();
    engine::Resources::Register<MarketSection>();
    engine::Resources::Register<MarketSectionsList>();
    engine::Resources::Register<UISoundsPackConfig>();
    engine::Resources::Register<TextBlock>();
    engine::Resources::Register<LutCollection>();
}

}  // namespace

void RegisterGameComponents() {
    // The initialiser of a function-local static runs on the first call only, and other threads
    // arriving meanwhile wait for it to finish. The lambda returns true just to give the static a
    // value. If a step throws, the static stays uninitialised, and the next call runs the whole
    // list again from the top.
    static const bool registered = [] {
        platform::RegisterBehaviorTreeTypes();
        platform::RegisterDecalTypes();
        platform::RegisterDungeonTypes();
        platform::RegisterFogTypes();
        platform::RegisterIKTypes();
        platform::RegisterJitterTypes();
        platform::RegisterWidgetTypes();
        RegisterSaveComponents();
        // A game type placed in the platform's variable registry, so its line stands here beside
        // the platform registrations instead of in RegisterComponents.
        platform::SharedVariableRegistry::Get().Register<SharedLevel>("SharedLevel");
        RegisterComponents();
        RegisterAssets();
        return true;
    }();
    (void)registered;
}

}  // namespace game
