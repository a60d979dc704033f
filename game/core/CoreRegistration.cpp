/*
 * Makes the core classes known to the engine before content that uses them is loaded. One function
 * feeds three registries: ComponentRegistry and TemplateClasses get a class together with a text
 * name, while Resources gets the class alone. Layers and their masks are set up first. A new
 * component, template or asset class of the core needs its line here.
 */
#include "game/core/CoreRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "game/core/AdditionnalQueueProvider.h"
#include "game/core/Armor.h"
#include "game/core/AudioEvent.h"
#include "game/core/CharacterControlBaseConfig.h"
#include "game/core/CharacterStatusEffect.h"
#include "game/core/CollisionLayersConfig.h"
#include "game/core/CompositeAudioEvent.h"
#include "game/core/CraftingTemplate.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/HairStyle.h"
#include "game/core/Item.h"
#include "game/core/LayerMasks.h"
#include "game/core/Layers.h"
#include "game/core/LevelFog.h"
#include "game/core/LevelMarkers.h"
#include "game/core/LevelPostProcessing.h"
#include "game/core/LutCollection.h"
#include "game/core/MarketSection.h"
#include "game/core/PlayerStartInventory.h"
#include "game/core/Quest.h"
#include "game/core/QuestItem.h"
#include "game/core/RandomAudioEvent.h"
#include "game/core/RewardItem.h"
#include "game/core/SceneObjectConditional.h"
#include "game/core/SkinTemplate.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/TemplateClasses.h"
#include "game/core/TemplateDataBase.h"
#include "game/core/TextBlock.h"
#include "game/core/TransformState.h"
#include "game/core/Tutorial.h"
#include "game/core/UIExtraData.h"
#include "game/core/UISoundsPackConfig.h"
#include "game/core/Weapon.h"

namespace game {

void RegisterCoreTypes() {
    // Layers are named before the masks are built, so a mask that looks up a layer by name can
    // find it.
    NameGameLayers();
    LayerMasks::Build();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    // The text is the key that content refers to, so it must stay the same even if the C++ class
    // is renamed.
    registry.Register<SceneObjectConditional>("SceneObjectConditional");
    // This class lives in namespace Varnel, but its key carries no namespace.
    registry.Register<Varnel::AdditionnalQueueProvider>("AdditionnalQueueProvider");
    registry.Register<LevelPostProcessing>("LevelPostProcessing");
    registry.Register<LevelFog>("LevelFog");
    registry.Register<EnvironmentContainer>("EnvironmentContainer");
    registry.Register<StaticContainer>("StaticContainer");
    registry.Register<SceneContainer>("SceneContainer");
    registry.Register<LevelRoot>("LevelRoot");
    registry.Register<MainMenuController>("MainMenuController");
    registry.Register<TemplateBehavior>("TemplateBehavior");
    registry.Register<UIExtraData>("UIExtraData");
    registry.Register<TextBlockContainer>("TextBlockContainer");
    // These five classes appear twice: here under a name, and below as resource types. A new
    // template class needs both lines.
    TemplateClasses::Register<Item>("Item");
    TemplateClasses::Register<HairStyle>("HairStyle");
    TemplateClasses::Register<SkinTemplate>("SkinTemplate");
    TemplateClasses::Register<Weapon>("Weapon");
    TemplateClasses::Register<Armor>("Armor");
    engine::Resources::Register<TemplateBase>();
    engine::Resources::Register<Item>();
    engine::Resources::Register<HairStyle>();
    engine::Resources::Register<SkinTemplate>();
    engine::Resources::Register<Weapon>();
    engine::Resources::Register<Armor>();
    // Entries of a CompositeAudioEvent hold AudioEvent pointers, so the base class is registered
    // along with the concrete kinds.
    engine::Resources::Register<AudioEvent>();
    engine::Resources::Register<RandomAudioEvent>();
    engine::Resources::Register<CompositeAudioEvent>();
    engine::Resources::Register<TemplateDataBase>();
    engine::Resources::Register<CharacterControlBaseConfig>();
    engine::Resources::Register<GameDifficultySetting>();
    engine::Resources::Register<Quest>();
    engine::Resources::Register<QuestItem>();
    engine::Resources::Register<Tutorial>();
    // CharacterProfile::Initialize loads this type through Resources, so registration has to come
    // before a new character is set up.
    engine::Resources::Register<PlayerStartInventory>();
    engine::Resources::Register<MarketSection>();
    engine::Resources::Register<MarketSectionsList>();
    engine::Resources::Register<UISoundsPackConfig>();
    engine::Resources::Register<TextBlock>();
    engine::Resources::Register<LutCollection>();
    // Recipes point to status effects and items, and a CraftingRecipeList points to recipes, so
    // loading a list draws on all these types.
    engine::Resources::Register<CharacterStatusEffect>();
    engine::Resources::Register<CraftingTemplate>();
    engine::Resources::Register<CraftingRecipeList>();
    engine::Resources::Register<CollisionLayersConfig>();
    engine::Resources::Register<TransformState>();
    engine::Resources::Register<RewardItem>();
    engine::Resources::Register<NotficationRewardActionHandler>();
}

}  // namespace game
