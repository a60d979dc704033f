#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AuthoredEvent.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/SeededRandom.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ICharacterLevel.h"
#include "game/characters/IRespawnPlaces.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/core/CharacterControlBaseConfig.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/GameStatus.h"
#include "game/core/IDependencyRegistry.h"
#include "game/core/ILevelQuestItems.h"
#include "game/core/ILevelRandom.h"
#include "game/core/ILevelStatus.h"
#include "game/core/LevelState.h"
#include "game/core/Location.h"
#include "game/core/OrderedIdSet.h"
#include "game/core/Quest.h"
#include "game/core/QuestItem.h"
#include "game/core/Tutorial.h"
#include "game/level/GeneratorPostProcessor.h"
#include "game/level/StateBaseMap.h"
#include "game/ui/IHudLevel.h"
#include "game/world/AreaTemplate.h"
#include "game/world/DayNightCycle.h"
#include "game/world/EncounterGenerator.h"
#include "game/world/ISpawnLevel.h"
#include "game/world/ZoneEncounter.h"
#include "game/world/ZoneTemplate.h"
#include "game/world/camera/ICameraLevel.h"

namespace platform {
class BehaviorTree;
class DungeonGenerator;
enum class GenerationStatus;
}  // namespace platform

namespace game {

class CharacterProfile;
class RewardItem;
class FactionManager;
class GameDependencyBehavior;
class GameManager;
class LevelGenerator;
class LoadingScreen;
class Location;
class StateBase;
class ThirdPersonCamera;
class UIElementController;
class WorldMap;
class WorldState;

// The hub of the level scene and the one per-frame driver of the game's logic: it owns the game status and
// the state objects, ticks the game-flow tree, updates the status dependants and ticks every character
// through the four team rosters; each physics step it advances the game clock. One per level scene; every
// scene load makes a new one. Reached through Instance(); the folders below the level reach it through the
// interfaces it offers at creation (Provider<ILevelStatus>, <ITeamRosters>, <IDependencyRegistry>).
class LevelController final : public engine::Behaviour,
                              public ILevelStatus,
                              public ITeamRosters,
                              public ICharacterLevel,
                              public IDependencyRegistry,
                              public ILevelRandom,
                              public IRespawnPlaces,
                              public ISpawnLevel,
                              public IHudLevel,
                              public ICameraLevel,
                              public ILevelQuestItems {
public:
    // Authored in the level scene.
    engine::Handle<engine::Button> Revive;
    engine::Handle<engine::Button> Continue;
    engine::Handle<engine::Camera> MainCamera;  // replaced at start by the scene's main camera
    engine::Handle<game::ThirdPersonCamera> ThirdPersonCamera;  // moved late in every frame
    engine::Handle<engine::GameObject> StatusLabel;             // holder of the round-result text
    engine::Handle<UIElementController> Tutorial;               // the quick control hint
    engine::Handle<LevelGenerator> Generator;                   // builds the level of the current seed
    std::shared_ptr<engine::AudioMixer> AudioMixer;
    engine::Handle<engine::GameObject> Hud;
    engine::Handle<engine::GameObject> StatusUI;
    engine::Handle<engine::GameObject> LoadUI;
    std::vector<std::shared_ptr<AreaTemplate>> Areas;
    std::vector<std::shared_ptr<ZoneTemplate>> Zones;
    bool TestMode = false;  // play starts without generation
    game::StateBaseMap StateBaseMap;
    std::vector<std::shared_ptr<GameDifficultySetting>> GameDifficulties;  // by the profile's GameDifficulty
    bool IsStaticTime = false;  // fixes TimeOfTheDay at 0.5 and Days at 0.4
    // The area entered by the map's enter button, written by the world-map avatar; the authored value holds
    // until then, and is the area a level started from the main menu is entered with.
    std::shared_ptr<AreaTemplate> DefaultArea;
    // Raised by the status setter with the new status, before it is stored.
    engine::AuthoredEvent<game::GameStatus> GameStatusChange;

    // Run-time.
    LevelState levelState = LevelState::Default();
    std::map<int, TeamStatus>
        Teams;  // rosters 0 to 3 and any other team's, made when it joins; 0 is the player's side
    std::vector<int> LiveTeams;   // rosters 0 to 3 with a member at the last outcome check, in key order
    bool PlayersCreated = false;  // some team had a member; never reset during the scene
    engine::Handle<CharacterControl> Player;
    engine::Handle<CharacterControl> Winner;  // shown by the end screen
    std::vector<engine::Handle<GameDependencyBehavior>> DependencyBehaviors;
    engine::Handle<platform::BehaviorTree> MenuBehavior;  // the game-flow tree
    // Level content; shared with the place's encounter, which spawners keep drawing from.
    std::shared_ptr<engine::SeededRandom> Rnd = std::make_shared<engine::SeededRandom>(0);
    engine::SeededRandom PlayerRnd{1337};  // player-side choices
    game::GeneratorPostProcessor GeneratorPostProcessor;
    // Objects placed in the level outside the generated hierarchy; destroyed when the zone is cleared.
    std::vector<engine::Handle<engine::GameObject>> UnparantedSceneObjects;
    int SessionSeed = 0;
    // The place's encounter, whose team map the spawners count into.
    game::ZoneEncounter ZoneEncounter;
    game::EncounterGenerator EncounterGenerator;
    int CurrentAreaSeed = 0;  // the area marker's seed; 0 for a plain zone
    // The active character's profile, bound with the player; its WorldMap and WorldState are the level's
    // worldMap() and worldState(). Empty until the player is bound.
    std::shared_ptr<CharacterProfile> boundProfile;
    OrderedIdSet TutorialHash;
    OrderedIdSet QuestsHash;
    OrderedIdSet QuestItemsCache;
    engine::Handle<game::LoadingScreen> LoadingScreen;
    engine::Handle<game::GameManager> GameManager;
    std::shared_ptr<GameDifficultySetting> Difficulty;
    engine::Handle<game::FactionManager> FactionManager;
    engine::Handle<engine::AudioSource> AudioSource;
    engine::Handle<game::DayNightCycle> DayNightCycle;  // the light of the day, on the controller's object
    engine::Handle<engine::Text> StatusLabelText;
    bool IsRewardPending = false;  // set when an advertisement reward was earned; consumed by the frame

    // Zone entry. Saved places name zones and areas by their run-time identities (ZoneIdentity,
    // AreaIdentity), which stay the same from run to run.
    std::map<std::string, std::shared_ptr<ZoneTemplate>> ZoneIdMap;
    std::map<int, std::shared_ptr<ZoneTemplate>> ZoneMap;
    std::map<int, std::shared_ptr<AreaTemplate>> AreaMap;
    std::shared_ptr<AreaTemplate> CurrentArea;  // the area the player is in; written by the map avatar
    std::string CurrentInstanceScene;           // the area marker's scene; empty for a plain zone
    std::shared_ptr<game::Location> Location;   // the area marker's saved place; none for a plain zone
    bool isPlayerInitialized = false;           // the player is bound to the active character

    // How often the quick hint was shown in this run; survives scene loads.
    static inline int TutorialControls = 0;

    // The main camera's far clipping plane in the menu and map, and in play.
    static constexpr float kNearFarClipPlane = 75.0f;
    static constexpr float kPlayFarClipPlane = 2500.0f;
    static constexpr float kNearShadowDistance = 0.0f;
    static constexpr float kPlayShadowDistance = 50.0f;
    static constexpr const char* kMenuSnapshot = "MenuSnapshot";
    static constexpr const char* kDefaultSnapshot = "DefaultSnapshot";
    static constexpr const char* kInitSnapshot = "Init";
    static constexpr const char* kDefaultZoneId = "97891cc1-06af-4dfe-8537-a8e0931b9894";
    // Failed generations in a row, each with the next seed, before the level gives up on the place.
    static constexpr int kMaxGenerationAttempts = 20;

    LevelController();

    static void Fields(engine::FieldTable<LevelController>& t);

    // The scene's controller, searched again when the cached one is gone; nullptr when there is none.
    static LevelController* Instance();
    // The shared character configuration (CharacterControlBaseConfig::Shared).
    static const CharacterControlBaseConfig& Config();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // Moves the third-person camera, after every character has moved.
    void LateUpdate() override;
    void OnDestroy() override;

    // The status. Setting a different one raises GameStatusChange with it, then, when a listener has not
    // already set that value, sends the analytics event named after the status left; the value is stored
    // in every case.
    game::GameStatus GameStatus() const override { return m_gameStatus; }
    void SetGameStatus(game::GameStatus status) override;
    // Pausing sets the engine time scale to 0 (1 when unpausing) and, outside Map, moves the mixer to the
    // menu snapshot over 0.25 s (the default snapshot over 0.5 s when unpausing).
    bool IsPaused() const override { return m_isPaused; }
    void SetIsPaused(bool paused) override;

    bool IsPlaying() const override { return m_gameStatus == game::GameStatus::Playing; }
    bool IsInGame() const override;
    bool IsEndScreen() const override { return m_gameStatus == game::GameStatus::EndScreen; }
    bool IsInMarket() const override { return m_gameStatus == game::GameStatus::Market; }
    bool IsInMenu() const override;
    bool IsExiting() const override { return m_gameStatus == game::GameStatus::Exit; }
    bool IsWorldMap() const override { return m_gameStatus == game::GameStatus::Map; }
    // Loading, or the loading cover exists and shows at all.
    bool IsLoading() const override;
    LevelState& State() override { return levelState; }
    // The outcome was shown (or the round ended through an exit) and the loading cover is fully hidden.
    bool IsGameStatusVisible() const override;
    engine::GameObject* HudRoot() const override { return Hud.Get(); }
    engine::GameObject* StatusLabelRoot() const override { return StatusLabel.Get(); }
    engine::Button* ContinueButton() const override { return Continue.Get(); }
    engine::Button* ReviveButton() const override { return Revive.Get(); }

    // FastforwardTime, times GameTimeConfig.GameTimeScale while a player exists.
    float GameTimeScale() const;
    // CurrentAreaSeed when not 0, else SessionSeed XOR (LocationHash of the bound world map - 1333), wrapping
    // (a hash of 0 without a bound world map).
    int CurrentSeed() const;
    // SessionSeed = the engine random value times 1,000,000, truncated; Rnd = a new generator with it.
    void UpdateSeed();
    // The point lies in the main camera's viewport (x and y in [0, 1]) and in front of it.
    bool IsOnScreen(const engine::Vector3& worldPoint) const;
    // The camera's target character.
    CharacterControl* CamTarget() const { return m_camTarget.Get(); }
    void SetCameraTarget(CharacterControl* character) { m_camTarget = character; }
    // The bound profile's records; nullptr while no player is bound.
    WorldMap* worldMap() const;
    WorldState* worldState() const;
    // The roster of a team; nullptr for a team without one.
    TeamStatus* FindTeam(int team) override;
    TeamStatus& FindOrAddTeam(int team) override;
    std::map<int, TeamStatus>& Rosters() override { return Teams; }
    // The player goes under the controller's object; opponents stay where they are until a dungeon root
    // exists.
    engine::Transform* CharacterParent(bool player) override { return player ? &transform() : nullptr; }
    const GameDifficultySetting* LevelDifficulty() const override { return Difficulty.get(); }
    void AddUnparentedObject(engine::GameObject& object) override {
        UnparantedSceneObjects.emplace_back(&object);
    }
    void AddDependency(GameDependencyBehavior& dependant) override;
    void RemoveDependency(GameDependencyBehavior& dependant) override;
    engine::SeededRandom& LevelRnd() override { return *Rnd; }
    const game::ZoneEncounter& SpawnEncounter() const override { return ZoneEncounter; }
    const game::Location* SpawnLocation() const override { return Location.get(); }
    platform::DungeonGenerator* SpawnGenerator() const override { return Dungeon(); }
    // The dungeon generator of the level generator; nullptr without either.
    platform::DungeonGenerator* Dungeon() const;
    // The post-processing step the level registers with the dungeon generator (the generator post-processor's
    // GeneratorPostProcess); also open to scene bindings.
    void DungeonPostProcess(platform::DungeonGenerator& generator);
    bool HasCurrentArea() const override { return CurrentArea != nullptr; }
    // In test mode, or without a generator, the scene itself is the level.
    bool IsLevelGenerated() const override;
    CharacterControl* LevelWinner() const override { return Winner.Get(); }
    const std::vector<int>& LevelLiveTeams() const override { return LiveTeams; }

    // The player was placed in a level: a living player starts afresh; a dead one is revived (knocked out,
    // with time passing) or, under permanent death, sent to the graveyard.
    void OnPlayerSpawned();
    // When a level has finished generating: unpaused, a fresh round record, the player's and the
    // factions' level state reset, then the place restored or consumed (RestoreLocation).
    void ResetState();

    // The state of the current status: on a change, "ExecuteCurrentState" with "nextState" = the new state's
    // object name, OnExit of the old one, OnEnter of the new; then OnLevelUpdate. A status without a state
    // keeps the previous state current without updates.
    void ExecuteCurrentState();
    // Forgets the current state and deactivates the object of the state mapped to `status`, then sets the
    // status, so the next frame enters that state afresh.
    void ReEnterState(game::GameStatus status);
    // The generator's status: a failed generation retries with the next seed (in Loading), until
    // kMaxGenerationAttempts failures in a row, which log an error and go back to the map (the menu when
    // the scene has no map state); a complete one resets the round, runs the post-processor and, in Loading,
    // moves on to ReadyToStart.
    void Generator_OnGenerationStatusChanged(platform::DungeonGenerator& generator,
                                             platform::GenerationStatus status);
    // The outcome check. Refreshes LiveTeams and, when any is left, PlayersCreated; it decides nothing once
    // the round is over or outside Playing. A victory ("AREA CLEARED", or "SAFE AREA" without a kill) keeps
    // the status Playing; a defeat ("YOU HAVE DIED") ends the round in EndScreen.
    void UpdateGameStatus();
    // Player = the last member of roster 0 that is not AI; unchanged when there is none.
    void SetActivePlayer();
    // The end screen's revive button: the revival reward becomes the pending advertisement reward.
    void ReviveImmemdiate();
    // Grants an earned reward to the player: an item template's Value (truncated) into the inventory.
    void ProcessRewardItem(const RewardItem* reward);
    // Steps of the frame.
    void UpdateDependencies();
    void UpdateTeams();
    void UpdateTutorial();
    void UpdateGameTime();
    void CheckForReward();
    // Moves the mixer to the named snapshot over `seconds` (real time); an error when there is none.
    void MoveMixerTo(const char* snapshot, float seconds);
    // The shadow distance, and the main camera's far clipping plane when there is a main camera (metres).
    void SetViewDistances(float shadowDistance, float farClipPlane);
    // A rewarded advertisement is loaded, so that a revival or a victory reward can be offered.
    bool IsRewardedAdLoaded() const;
    // Builds the completed-tutorial, completed-quest and looted-quest-item sets from the active character.
    void OnInit();

    // ---- Zones and areas (LevelControllerPlaces.cpp). ----
    // The identity a saved place names a zone by: the template identity of its Id.
    static int ZoneIdentity(const ZoneTemplate& zone);
    // The identity of an area: that of the content path it was loaded from, else of its Name.
    static int AreaIdentity(const AreaTemplate& area);
    // Fills the id and identity tables from Zones when they are empty (a repeated id or identity keeps the
    // first zone, with an error); the active character's zone (the default zone when it has none, the first
    // zone when its id is unknown) becomes the current zone.
    void InitializeZones();
    // Fills AreaMap from Areas when it is empty.
    void InitializeAreas();
    ZoneTemplate* CurrentZone() const { return m_currentZone.get(); }
    // Also records the zone's Id as the active character's CurrentZone.
    void SetCurrentZone(std::shared_ptr<ZoneTemplate> zone);
    AreaTemplate* CurrentDefaultArea() const { return DefaultArea.get(); }
    // CurrentInstanceScene when set, else the current zone's Scene (empty without a zone).
    std::string CurrentScene() const;
    // A new content generator from `seed`; the place's encounter drawn from `area` with it, and its layout
    // (none too) handed to the dungeon generator.
    void GenerateEncounter(const std::shared_ptr<AreaTemplate>& area, int seed);
    // The encounter was drawn for this area and seed (the world map draws it before entering; a level
    // started from the menu draws it when generation starts).
    bool HasEncounterFor(const AreaTemplate* area, int seed) const {
        return m_encounterDrawn && m_encounterArea == area && m_encounterSeed == seed;
    }
    // SaveLocation; destroys the unparented objects, the generated level, the collision cache and the
    // damage log. Before a new level is generated.
    void ClearZone();
    // A new session seed, ClearZone, no level scene, generator seed 0.
    void ClearScene();
    // The city place being left: written once play has started in a City area (the place of this zone is
    // made at the first departure).
    void SaveLocation();
    // When a level is ready: a place that is not a city is consumed; a city's saved place is logged.
    void RestoreLocation();
    // Removes the level's place from the saved places when it is consumable (a corpse is entered once). A
    // corpse first gives the player back the belongings it holds; what cannot be given back stays in it, and
    // the place stays while it holds anything.
    void ConsumeLocation();
    // One info line naming every tile of the generated level and where it stands ("Level 'S' of seed N:
    // T tiles: Yard (x, z) ..."), so that two runs of one seed can be compared.
    void LogLevelLayout(const platform::DungeonGenerator& generator) const;
    // One info line naming every opponent (rosters 1 up) with its kind and position, in roster order.
    void LogPopulation();
    void FillCorpsePlace(game::Location& place) const override;
    bool MoveToRespawnArea(bool graveyard, const engine::Vector3& worldPosition,
                           engine::Vector3& areaPosition) override;

    // ---- The player (LevelControllerPlayer.cpp). ----
    // Binds the player to the active character once per scene: profile, world records, indicators, health,
    // looks and inventory. A bound player in Menu or Exit only looks ahead again.
    void InitPlayer();
    // Leaves the current state, then after 0.5 s of real time binds the character at `index` and loads the
    // scene again.
    void ChangeCharacter(int index);
    // Leaves the level for the world map: the player's death is committed and saved.
    void ButtonRestartLevel() override;
    // Loads scene 0 at once.
    void RestartLevelImmediate();

    // ---- Quests, quest items and tutorials (LevelControllerQuests.cpp). ----
    // Each first completion or loot is written back to the active character and reported to analytics.
    void CompleteTutorial(const game::Tutorial& tutorial);
    void CompleteQuest(const Quest& quest);
    void LootQuestItems(const std::vector<std::shared_ptr<QuestItem>>& items);
    // Without an analytics event.
    void LootQuestItem(const QuestItem& item) override;
    bool HasQuestItem(const QuestItem& item) const override { return QuestItemsCache.Contains(item.Id); }
    bool IsCompletedQuest(const Quest& quest) const { return QuestsHash.Contains(quest.Id); }
    bool IsCompletedTutorial(const game::Tutorial& tutorial) const {
        return TutorialHash.Contains(tutorial.Id);
    }
    // The active character's profile; nullptr without a game manager or profile.
    std::shared_ptr<CharacterProfile> ActiveCharacter() const;

    StateBase* currentState() const { return m_currentState.Get(); }
    StateBase* prevState() const { return m_prevState.Get(); }

private:
    engine::Routine StartAsync();
    void HookGenerator();
    void BindFlowTreeVariables();
    // The quick hint, when authored.
    void SetHintVisible(bool visible);
    // The victory offers of a round won with kills (RoundOutcome asks for them).
    void OfferVictoryRewards(CharacterControl& player);

    static inline engine::Handle<LevelController> _instance;

    game::GameStatus m_gameStatus = game::GameStatus::None;
    std::vector<game::GameStatus> m_raising;  // values whose GameStatusChange is being raised
    bool m_isPaused = false;
    engine::Handle<StateBase> m_currentState;
    engine::Handle<StateBase> m_prevState;
    engine::Handle<CharacterControl> m_camTarget;
    engine::Handle<platform::DungeonGenerator> m_hookedGenerator;
    engine::EventToken m_generatorStatusToken{};
    int m_postProcessStep = 0;
    // Moves the corpse's entries into the player's inventory; false while any is left in it.
    bool ReturnCorpseInventory(game::Location& corpse);

    std::shared_ptr<ZoneTemplate> m_currentZone;
    bool m_encounterDrawn = false;
    const AreaTemplate* m_encounterArea = nullptr;  // compared only, never followed
    int m_encounterSeed = 0;
    int m_generationFailures = 0;              // failed generations in a row
    std::set<std::string> m_missingSnapshots;  // mixer snapshots already reported missing
};

}  // namespace game
