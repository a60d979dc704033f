/*
 * Carries the level from start-up into play and keeps it running. Awake publishes the controller
 * to the providers and binds the flow tree; the Start routine waits for the game manager, hooks
 * the generator and enters Menu. Later the generator's callback turns a finished build into
 * ReadyToStart and a failed one into another seed. The status is what the parts share:
 * SetGameStatus raises it to listeners, and Update picks from it the state object to run and the
 * work of the frame. levelState holds the round's data and is replaced by ResetState after a
 * successful build.
 */
#include "game/level/LevelController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Hash.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shader.h"
#include "game/characters/CharacterControl.h"
#include "game/combat/FactionManager.h"
#include "game/core/CharacterProfile.h"
#include "game/core/GameDependencyBehavior.h"
#include "game/core/Provider.h"
#include "game/core/WorldMap.h"
#include "game/core/WorldState.h"
#include "game/level/GameManager.h"
#include "game/level/SharedLevel.h"
#include "game/level/StateBase.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/UIElementController.h"
#include "game/world/LevelGenerator.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "platform/analytics/Analytics.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/dungeon/DungeonGenerator.h"

namespace game {
namespace {

constexpr int kTeamCount = 4;
constexpr float kQuickHintSeconds = 3.0f;
constexpr float kHealthPerGameMinute = 0.01f;
constexpr float kMinutesPerDay = 1440.0f;
constexpr float kStaticTimeOfTheDay = 0.5f;
constexpr float kStaticDays = 0.4f;
constexpr int kUnparentedCapacity = 100;
constexpr int kPostProcessOrder = -1000;

}  // namespace

void LevelController::Fields(engine::FieldTable<LevelController>& t) {
    t.Add("Revive", &LevelController::Revive);
    t.Add("Continue", &LevelController::Continue);
    t.Add("MainCamera", &LevelController::MainCamera);
    t.Add("ThirdPersonCamera", &LevelController::ThirdPersonCamera);
    t.Add("StatusLabel", &LevelController::StatusLabel);
    t.Add("Tutorial", &LevelController::Tutorial);
    t.Add("Generator", &LevelController::Generator);
    t.Add("AudioMixer", &LevelController::AudioMixer);
    t.Add("Hud", &LevelController::Hud);
    t.Add("StatusUI", &LevelController::StatusUI);
    t.Add("LoadUI", &LevelController::LoadUI);
    t.Add("Areas", &LevelController::Areas);
    t.Add("Zones", &LevelController::Zones);
    t.Add("TestMode", &LevelController::TestMode);
    t.Add("StateBaseMap", &LevelController::StateBaseMap);
    t.Add("GameDifficulties", &LevelController::GameDifficulties);
    t.Add("IsStaticTime", &LevelController::IsStaticTime);
    t.Add("DefaultArea", &LevelController::DefaultArea);
    t.Add("GameStatusChange", &LevelController::GameStatusChange);
    t.Method("ReEnterState", &LevelController::ReEnterState);
    t.Method("ButtonRestartLevel", &LevelController::ButtonRestartLevel);
    t.Method("ReviveImmemdiate", &LevelController::ReviveImmemdiate);
}

LevelController* LevelController::Instance() {
    if (!_instance) _instance = engine::Object::FindObjectOfType<LevelController>();
    return _instance.Get();
}

LevelController::LevelController() {
    UnparantedSceneObjects.reserve(kUnparentedCapacity);
}

const CharacterControlBaseConfig& LevelController::Config() {
    return CharacterControlBaseConfig::Shared();
}

void LevelController::Awake() {
    // The providers are set first, because the status listeners and the flow tree reached further
    // down may ask them for the level.
    Provider<ILevelStatus>::Set(*this);
    Provider<ITeamRosters>::Set(*this);
    Provider<ICharacterLevel>::Set(*this);
    Provider<IDependencyRegistry>::Set(*this);
    Provider<ILevelRandom>::Set(*this);
    Provider<IRespawnPlaces>::Set(*this);
    Provider<ISpawnLevel>::Set(*this);
    Provider<IHudLevel>::Set(*this);
    Provider<ICameraLevel>::Set(*this);
    Provider<ILevelQuestItems>::Set(*this);
    Config();
    // A fixed seed gives this generator the same sequence in each run, unlike Rnd, which
    // UpdateSeed seeds at random.
    PlayerRnd = engine::SeededRandom(1337);
    levelState = LevelState::Default();
    engine::Log::Info("LevelController '{}' created", gameObject().name());
    UpdateSeed();
    // Physics queries then see moved transforms without a manual sync; the overlap tests in the
    // ring search depend on current positions.
    engine::Physics::SetAutoSyncTransforms(true);
    AudioSource = GetComponent<engine::AudioSource>();
    DayNightCycle = GetComponent<game::DayNightCycle>();
    if (engine::GameObject* label = StatusLabel.Get())
        StatusLabelText = label->GetComponentInChildren<engine::Text>(true);
    Teams.clear();
    for (int team = 0; team < kTeamCount; ++team)
        Teams.emplace(team, TeamStatus());
    SetGameStatus(game::GameStatus::Loading);
    MenuBehavior = GetComponentInChildren<platform::BehaviorTree>(true);
    if (MenuBehavior) {
        BindFlowTreeVariables();
    } else {
        engine::Log::Error("LevelController '{}': no game-flow behaviour tree among its children",
                           gameObject().name());
    }
}

void LevelController::BindFlowTreeVariables() {
    platform::BehaviorTree& tree = *MenuBehavior;
    tree.SetVariableValue<SharedLevel>("Level", engine::Handle<LevelController>(this));
    tree.SetVariableValue<platform::SharedGameObject>("HudUI", Hud);
    tree.SetVariableValue<platform::SharedGameObject>("StatusUI", StatusUI);
    tree.SetVariableValue<platform::SharedGameObject>("LoadingUI", LoadUI);
    for (const auto& [status, state] : StateBaseMap.entries()) {
        engine::Handle<engine::GameObject> object;
        if (StateBase* mapped = state.Get()) object = &mapped->gameObject();
        // A status named Menu would fill the variable "MenuState"; an entry without an object
        // still sets its variable, to an empty handle.
        tree.SetVariableValue<platform::SharedGameObject>(GameStatusName(status) + "State", object);
    }
}

void LevelController::Start() {
    StartRoutine(StartAsync());
}

engine::Routine LevelController::StartAsync() {
    LoadingScreen = game::LoadingScreen::Instance();
    GameManager = game::GameManager::Instance();
    MainCamera = engine::Camera::Main();
    if (engine::Camera* camera = MainCamera.Get()) camera->clearStencilAfterLightingPass = true;
    levelState.IsRoundOver = false;
    if (!GameManager) {
        engine::Log::Error("LevelController: no GameManager in the scene; the game cannot leave Loading");
        co_return;
    }
    while (!game::GameManager::IsReady()) {
        co_await GameManager->MainAsync();
        // The manager may have gone while the routine was suspended, so the handle is tested again
        // before it is used.
        if (!GameManager) {
            engine::Log::Error("LevelController: the GameManager was destroyed during start-up");
            co_return;
        }
        // A start-up that ends without a profile is tried again in the next frame, not in a busy loop.
        if (!game::GameManager::IsReady()) co_await engine::NextFrame{};
    }

    const CharacterProfile* profile = GameManager->ActiveProfile();
    // No profile counts as difficulty 0. With three authored entries a saved 3 or -1 is out of
    // range and falls back to the first entry.
    const int difficulty = profile != nullptr ? profile->GameDifficulty : 0;
    if (GameDifficulties.empty()) {
        engine::Log::Error("LevelController: no GameDifficulties authored; playing without a difficulty");
    } else if (difficulty < 0 || difficulty >= static_cast<int>(GameDifficulties.size())) {
        engine::Log::Error("LevelController: difficulty {} is not among the {} GameDifficulties; using 0",
                           difficulty, GameDifficulties.size());
        Difficulty = GameDifficulties.front();
    } else {
        Difficulty = GameDifficulties[static_cast<std::size_t>(difficulty)];
    }
    FactionManager = game::FactionManager::Instance();
    // Hooked before Menu is raised, so a build started from a listener or a state already reports
    // back here.
    HookGenerator();

    // Listeners to Menu run inside this call, before OnInit has filled the quest and tutorial
    // sets.
    SetGameStatus(game::GameStatus::Menu);
    OnInit();
    co_await engine::NextFrame{};
}

void LevelController::HookGenerator() {
    platform::DungeonGenerator* generator = Generator ? Generator->Dungeon() : nullptr;
    if (generator == nullptr) {
        engine::Log::Warning("LevelController '{}': no level generator authored; levels cannot be built",
                             gameObject().name());
        return;
    }
    // The callbacks hold a handle rather than this, so one that fires after the level is gone
    // finds it empty and does nothing.
    const engine::Handle<LevelController> self(this);
    m_postProcessStep = generator->RegisterPostProcessStep(
        [self](platform::DungeonGenerator& dungeon) {
            if (LevelController* level = self.Get()) level->DungeonPostProcess(dungeon);
        },
        kPostProcessOrder, platform::PostProcessPhase::AfterBuiltInSteps);
    m_generatorStatusToken = generator->SubscribeStatus(
        *this, [self](platform::DungeonGenerator& changed, platform::GenerationStatus status) {
            if (LevelController* level = self.Get())
                level->Generator_OnGenerationStatusChanged(changed, status);
        });
    // Kept apart from the Generator field, so OnDestroy unhooks the very generator that was
    // hooked; it stays empty when hooking did not happen.
    m_hookedGenerator = generator;
}

void LevelController::OnDestroy() {
    platform::DungeonGenerator* generator = m_hookedGenerator.Get();
    if (generator == nullptr) return;
    generator->UnsubscribeStatus(m_generatorStatusToken);
    generator->UnregisterPostProcessStep(m_postProcessStep);
    m_hookedGenerator.Reset();
}

void LevelController::Generator_OnGenerationStatusChanged(platform::DungeonGenerator& generator,
                                                          platform::GenerationStatus status) {
    if (status == platform::GenerationStatus::Failed) {
        generator.Reset();
        // Generate below can bring a failure back into this method, so this counter is what ends
        // the retries. With a limit of 3, the third failure gives up after two retries.
        if (++m_generationFailures >= kMaxGenerationAttempts) {
            // A flow that cannot be built fails for every seed: the place is given up rather than retried
            // for ever behind the loading screen.
            engine::Log::Error(
                "LevelController: the level flow '{}' failed {} times, up to seed {}; leaving "
                "'{}' unbuilt",
                generator.flow != nullptr ? generator.flow->source() : std::string("(none)"),
                m_generationFailures, generator.seed, CurrentScene());
            m_generationFailures = 0;
            SetGameStatus(StateBaseMap.Find(game::GameStatus::Map) != nullptr ? game::GameStatus::Map
                                                                              : game::GameStatus::Menu);
            return;
        }
        SetGameStatus(game::GameStatus::Loading);
        // The new seed is derived from the failed one, not drawn at random, so the same first seed
        // leads through the same retries.
        generator.seed = engine::Hash::Add(generator.seed, 1);
        engine::Log::Warning("LevelController: the level generation failed; trying seed {}", generator.seed);
        generator.Generate();
    } else if (status == platform::GenerationStatus::Complete) {
        m_generationFailures = 0;
        LogLevelLayout(generator);
        // The order matters: the round's state is cleared and the navigation mesh baked before
        // ReadyToStart, because placing the player samples that mesh and needs StartTime back at
        // its default.
        ResetState();
        GeneratorPostProcessor.PostProcess(*this);
        // A status changed while the level was being built is left alone.
        if (m_gameStatus == game::GameStatus::Loading) SetGameStatus(game::GameStatus::ReadyToStart);
    }
}

void LevelController::OnInit() {
    const game::GameManager* manager = GameManager.Get();
    const CharacterProfile* profile = manager != nullptr ? manager->ActiveProfile() : nullptr;
    if (profile == nullptr) {
        engine::Log::Error("LevelController.OnInit: no active character; quests and tutorials start empty");
        QuestItemsCache.Clear();
        TutorialHash.Clear();
        QuestsHash.Clear();
        return;
    }
    QuestItemsCache.Assign(profile->QuestItems);
    TutorialHash.Assign(profile->Tutorials);
    QuestsHash.Assign(profile->Quests);
}

void LevelController::Update() {
    engine::Shader::SetGlobalFloat("_UnscaledDeltaTime", engine::Time::UnscaledDeltaTime());
    engine::Shader::SetGlobalFloat("_UnscaledTime", engine::Time::UnscaledTime());
    // Everything down to the pause check runs while paused too, so states, the flow tree and
    // dependants can still react and lift the pause.
    ExecuteCurrentState();
    if (platform::BehaviorTree* tree = MenuBehavior.Get()) tree->Tick();
    UpdateDependencies();
    CheckForReward();

    if (m_isPaused) {
        if (CharacterControl* player = Player.Get()) player->UpdateManaged();
        if (UIElementController* hint = Tutorial.Get(); hint != nullptr && hint->gameObject().activeSelf())
            hint->gameObject().SetActive(false);
        return;
    }
    switch (m_gameStatus) {
        case game::GameStatus::Playing:
        case game::GameStatus::Market:
            UpdateTutorial();
            // Placement comes before UpdateTeams, so in the first Playing frame the rosters are
            // updated after the player has been placed.
            GeneratorPostProcessor.OnPlay(*this);
            break;
        case game::GameStatus::Map:
            UpdateTutorial();
            break;
        default:
            return;
    }
    UpdateGameStatus();
    UpdateTeams();
}

void LevelController::FixedUpdate() {
    // Outside Update, so the pause check there does not cover it; the clock stands still through
    // the zero time scale, which makes DeltaTime 0.
    UpdateGameTime();
}

void LevelController::SetGameStatus(game::GameStatus status) {
    // A listener that sets the value being raised again stores it without raising it a second time.
    const bool raising = std::find(m_raising.begin(), m_raising.end(), status) != m_raising.end();
    // Listeners run while m_gameStatus still holds the old value, so they can compare the two.
    // m_raising works as a stack: nested calls for other statuses push and pop their own entry
    // before this one is popped. The value of the outermost call is stored last and therefore
    // stands.
    if (status != m_gameStatus && !raising) {
        m_raising.push_back(status);
        GameStatusChange.Invoke(status);
        m_raising.pop_back();
    }
    // Logs the status being left. Nothing is logged when a listener has already stored the new
    // value, as that call did the logging.
    if (status != m_gameStatus) platform::Analytics::LogEvent(GameStatusName(m_gameStatus));
    m_gameStatus = status;
}

void LevelController::SetIsPaused(bool paused) {
    m_isPaused = paused;
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    if (m_gameStatus == game::GameStatus::Map) return;
    MoveMixerTo(paused ? kMenuSnapshot : kDefaultSnapshot, paused ? 0.25f : 0.5f);
}

void LevelController::MoveMixerTo(const char* snapshotName, float seconds) {
    engine::AudioMixerSnapshot* snapshot =
        AudioMixer != nullptr ? AudioMixer->FindSnapshot(snapshotName) : nullptr;
    if (snapshot == nullptr) {
        // The flow tasks move the mixer every frame: each missing snapshot is reported once.
        if (m_missingSnapshots.insert(snapshotName).second)
            engine::Log::Error("LevelController: no mixer snapshot '{}' to move to", snapshotName);
        return;
    }
    snapshot->TransitionTo(seconds);
}

void LevelController::SetViewDistances(float shadowDistance, float farClipPlane) {
    engine::QualitySettings::SetShadowDistance(shadowDistance);
    if (engine::Camera* camera = MainCamera.Get()) camera->farClipPlane = farClipPlane;
}

bool LevelController::IsInGame() const {
    return m_gameStatus == game::GameStatus::Playing || m_gameStatus == game::GameStatus::Market ||
           m_gameStatus == game::GameStatus::EndScreen;
}

bool LevelController::IsInMenu() const {
    return m_gameStatus == game::GameStatus::Menu || m_gameStatus == game::GameStatus::Exit;
}

bool LevelController::IsLoading() const {
    const game::LoadingScreen* screen = LoadingScreen.Get();
    // A fading cover still counts: with the status at Playing and an alpha of 0.2 the answer is
    // true.
    return m_gameStatus == game::GameStatus::Loading || (screen != nullptr && screen->Alpha() > 0.0f);
}

bool LevelController::IsGameStatusVisible() const {
    const game::LoadingScreen* screen = LoadingScreen.Get();
    return (levelState.IsVictorySet || levelState.IsExitTrigger) && screen != nullptr &&
           screen->Alpha() <= 0.0f;
}

float LevelController::GameTimeScale() const {
    const float factor = Player ? Config().GameTimeConfig.GameTimeScale : 1.0f;
    return levelState.FastforwardTime * factor;
}

int LevelController::CurrentSeed() const {
    // Zero means no area seed is set. Session and location are then mixed, so returning to a place
    // in the same session gives the same seed again.
    if (CurrentAreaSeed != 0) return CurrentAreaSeed;
    const WorldMap* map = worldMap();
    const int locationHash = map != nullptr ? map->LocationHash() : 0;
    return SessionSeed ^ engine::Hash::Add(locationHash, -1333);
}

void LevelController::UpdateSeed() {
    // A value of 0.25 becomes 250000. Rnd is replaced, not reseeded, so holders of the old shared
    // pointer go on with the old sequence.
    SessionSeed = static_cast<int>(engine::Random::Value() * 1000000.0f);
    Rnd = std::make_shared<engine::SeededRandom>(SessionSeed);
}

bool LevelController::IsOnScreen(const engine::Vector3& worldPoint) const {
    const engine::Camera* camera = MainCamera.Get();
    if (camera == nullptr) return false;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(worldPoint);
    // The depth test is needed because a point behind the camera can still project into the 0 to 1
    // range.
    return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f &&
           viewport.y <= 1.0f;
}

WorldMap* LevelController::worldMap() const {
    return boundProfile != nullptr ? &boundProfile->WorldMap : nullptr;
}

WorldState* LevelController::worldState() const {
    return boundProfile != nullptr ? &boundProfile->WorldState : nullptr;
}

TeamStatus* LevelController::FindTeam(int team) {
    const auto found = Teams.find(team);
    return found == Teams.end() ? nullptr : &found->second;
}

TeamStatus& LevelController::FindOrAddTeam(int team) {
    return Teams[team];
}

void LevelController::ResetState() {
    SetIsPaused(false);
    // Replaced before the player, the factions and the location are reset, so whatever they write
    // to it survives.
    levelState = LevelState::Default();
    if (CharacterControl* player = Player.Get()) player->OnResetState();
    if (game::FactionManager* factions = FactionManager.Get()) factions->Initialize();
    RestoreLocation();
}

void LevelController::ExecuteCurrentState() {
    StateBase* next = StateBaseMap.Find(m_gameStatus);
    // A status without a state object leaves the former state current, but it gets no updates
    // meanwhile.
    if (next == nullptr) return;
    // Objects are compared, not statuses: two statuses mapped to one object switch without OnExit
    // or OnEnter.
    if (next != m_currentState.Get()) {
        platform::Analytics::LogEvent("ExecuteCurrentState", "nextState", next->gameObject().name());
        StateBase* left = m_currentState.Get();
        if (left != nullptr) left->OnExit();
        m_prevState = left;
        m_currentState = next;
        next->PrevState = left;
        next->OnEnter();
    }
    // Read again because OnEnter may have cleared it through ReEnterState; a fresh state gets its
    // first update in the frame it is entered.
    if (StateBase* current = m_currentState.Get()) current->OnLevelUpdate();
}

void LevelController::ReEnterState(game::GameStatus status) {
    // An empty current state makes the next ExecuteCurrentState enter the state even when the
    // status is unchanged. The state left this way gets no OnExit, and PrevState is null for the
    // one entered.
    m_currentState.Reset();
    if (StateBase* state = StateBaseMap.Find(status)) state->gameObject().SetActive(false);
    SetGameStatus(status);
}

void LevelController::AddDependency(GameDependencyBehavior& dependant) {
    const engine::Handle<GameDependencyBehavior> handle(&dependant);
    if (std::find(DependencyBehaviors.begin(), DependencyBehaviors.end(), handle) ==
        DependencyBehaviors.end())
        DependencyBehaviors.push_back(handle);
}

void LevelController::RemoveDependency(GameDependencyBehavior& dependant) {
    std::erase(DependencyBehaviors, engine::Handle<GameDependencyBehavior>(&dependant));
}

void LevelController::UpdateDependencies() {
    // A dependant may come or go during the walk; the list as it was at the start is walked.
    const std::vector<engine::Handle<GameDependencyBehavior>> dependants = DependencyBehaviors;
    for (const engine::Handle<GameDependencyBehavior>& dependant : dependants) {
        // A destroyed dependant gives null here. One removed during the walk but still alive gets
        // this last update, and one added waits for the next frame.
        if (GameDependencyBehavior* behaviour = dependant.Get()) behaviour->UpdateManaged();
    }
}

void LevelController::UpdateTeams() {
    for (auto& [team, roster] : Teams)
        roster.Update();
}

void LevelController::SetHintVisible(bool visible) {
    UIElementController* hint = Tutorial.Get();
    if (hint == nullptr || hint->IsVisible == visible) return;
    hint->SetVisible(visible);
}

void LevelController::UpdateTutorial() {
    const float now = engine::Time::time();
    // A reference, so the assignment below is stored in levelState; 0 means the hint has not been
    // scheduled in this round.
    float& end = levelState.QuickTutorialEndTime;
    const bool statusShowsHint =
        m_gameStatus != game::GameStatus::Menu && m_gameStatus != game::GameStatus::Exit &&
        m_gameStatus != game::GameStatus::Market && m_gameStatus != game::GameStatus::Map;
    if ((end <= 0.0f || !(now > end)) && engine::Input::touchCount() == 0 && statusShowsHint) {
        // Waits for SpawnPlayer to set StartTime. Scheduled at 12, the hint ends at 15: frames up
        // to then return here and the first one after hides it. A touch hides it early, and with
        // end already set it does not come back.
        if (levelState.StartTime <= 0.0f || end != 0.0f) return;
        end = now + kQuickHintSeconds;
        // TutorialControls is not part of levelState, so replacing that for a new round does not
        // show the hint again.
        if (TutorialControls == 0) {
            SetHintVisible(true);
            TutorialControls = 1;
        }
        return;
    }
    SetHintVisible(false);
}

void LevelController::UpdateGameTime() {
    CharacterControl* player = Player.Get();
    if (player == nullptr) return;
    const GameTimeConfig& time = Config().GameTimeConfig;
    // A step of 0.02 s at a DayCycleSpeed of 5 and a scale of 2 adds 0.2 game minutes.
    const float minutes = engine::Time::DeltaTime() * time.DayCycleSpeed * GameTimeScale();
    if (WorldState* state = worldState()) {
        state->TotalTimeInMinutes += minutes;
        const float total = state->TotalTimeInMinutes;
        // Static time fixes the time of day and the day count, while the total and the clock keep
        // growing.
        if (IsStaticTime) {
            levelState.TimeOfTheDay = kStaticTimeOfTheDay;
        } else if (time.OverrideGameTimeCycle) {
            levelState.TimeOfTheDay = time.TimeOfTheDayOverride;
        } else {
            const float ofDay = std::fmod(total, kMinutesPerDay);
            // fmod keeps the sign of its input, so a negative rest is lifted by a day: 3000
            // minutes leave 120, or about 0.083, and -360 becomes 1080, or 0.75.
            levelState.TimeOfTheDay = (ofDay < 0.0f ? ofDay + kMinutesPerDay : ofDay) / kMinutesPerDay;
        }
        levelState.Clock = TimeSpan(static_cast<double>(total) * 60.0);
        levelState.Days = IsStaticTime ? kStaticDays : static_cast<float>(levelState.Clock.count() / 86400.0);
        levelState.LastDay = levelState.Days;
    }
    // Regeneration follows game time, not real time, and needs no world state: 50 game minutes add
    // 0.5, capped at MaxHealth.
    if (!player->IsDead()) {
        UnitStaticFields& fields = player->StaticFields;
        fields.Health = std::min(fields.MaxHealth, fields.Health + minutes * kHealthPerGameMinute);
    }
}

}  // namespace game
