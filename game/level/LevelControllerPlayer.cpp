/*
 * Binds the player object to the active character's profile and handles switching characters and
 * restarting. InitPlayer does its work once, guarded by isPlayerInitialized, and copies the look
 * and health from the profile to the player. ChangeCharacter drops that binding, selects another
 * profile and reloads the scene, so that InitPlayer can bind afresh.
 */
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/characters/CharacterControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/RoutineTask.h"
#include "game/core/TemplateBehavior.h"
#include "game/level/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/StateBase.h"

namespace game {
namespace {

// Time between leaving the state and reloading the scene in ChangeCharacter.
constexpr float kChangeCharacterDelay = 0.5f;  // real seconds
constexpr float kRestartMixerSeconds = 1.0f;

// The template id of the first skin object, or empty.
std::string FirstSkinId(const CharacterControl& player) {
    for (const engine::Handle<TemplateBehavior>& skin : player.Skins) {
        const TemplateBehavior* behaviour = skin.Get();
        if (behaviour != nullptr && behaviour->Template != nullptr) return behaviour->Template->id;
    }
    return {};
}

}  // namespace

void LevelController::InitPlayer() {
    CharacterControl* player = Player.Get();
    if (player == nullptr) return;
    if (isPlayerInitialized) {
        // Once bound, a further call only resets the look, and only in the Menu or Exit status.
        if (GameStatus() == game::GameStatus::Menu || GameStatus() == game::GameStatus::Exit)
            player->ResetLook();
        return;
    }
    const std::shared_ptr<CharacterProfile> profile = ActiveCharacter();
    if (profile == nullptr) {
        engine::Log::Error("LevelController.InitPlayer: no active character to bind '{}' to",
                           player->gameObject().name());
        return;
    }
    // Set only after a profile was found, so a call that came too early can be repeated.
    isPlayerInitialized = true;
    player->CharacterProfile = profile;
    // Must precede the copying below, which reads health, gender, hair and skin from the profile.
    if (!profile->IsInitialized) profile->Initialize();
    // A profile without a skin takes the first one the player object carries, and keeps it from
    // then on.
    if (profile->Equipment.SkinId.empty()) profile->Equipment.SkinId = FirstSkinId(*player);
    boundProfile = profile;
    player->Indicators = profile->Indicators;
    player->StaticFields.Health = profile->Health;
    player->SetGender(profile->Gender);
    // The style has to be in place before UpdateCurrentHairStyle is called.
    player->StaticFields.HairStyle = profile->HairStyle;
    player->UpdateCurrentHairStyle();
    player->SetSkinById(profile->Equipment.SkinId);
    player->InitializeInventory();
}

void LevelController::ChangeCharacter(int index) {
    if (StateBase* state = currentState()) state->OnExit();
    Player.Reset();
    // The level may be destroyed during the delay, so the callback holds a handle and tests it
    // instead of capturing the bare pointer.
    const engine::Handle<LevelController> self(this);
    RoutineTask::Delay(kChangeCharacterDelay)->EndWith([self, index] {
        LevelController* level = self.Get();
        if (level == nullptr) return;
        // Cleared so that the next InitPlayer binds the chosen profile instead of stopping at its
        // guard.
        level->isPlayerInitialized = false;
        const game::GameManager* manager = level->GameManager.Get();
        LocalPlayerProfile* profile = manager != nullptr ? manager->Profile() : nullptr;
        if (profile == nullptr) {
            engine::Log::Error("LevelController.ChangeCharacter: no profile to choose character {} in",
                               index);
        } else if (index < 0 || index >= static_cast<int>(profile->CharacterProfiles.size())) {
            engine::Log::Error(
                "LevelController.ChangeCharacter: there is no character {} among {}; keeping {}", index,
                profile->CharacterProfiles.size(), profile->ActiveCharacter);
        } else {
            profile->ActiveCharacter = index;
        }
        // The scene is reloaded even when the index was refused, because the state has been left
        // and Player reset by then. With 3 characters, index 3 is refused and the old character
        // comes back.
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
    });
}

// The death is committed before AutoSave so that the save includes it. The status is Restart while
// saving and becomes Map only afterwards, and the pause is lifted last.
void LevelController::ButtonRestartLevel() {
    MoveMixerTo(kInitSnapshot, kRestartMixerSeconds);
    if (CharacterControl* player = Player.Get()) player->CommitDeath();
    SetGameStatus(game::GameStatus::Restart);
    if (game::GameManager* manager = GameManager.Get()) {
        manager->AutoSave(false);
    } else {
        engine::Log::Error("LevelController.ButtonRestartLevel: no GameManager; the level is left unsaved");
    }
    SetGameStatus(game::GameStatus::Map);
    SetIsPaused(false);
}

// Unlike ButtonRestartLevel, this neither commits the death nor saves, and it loads the scene with
// build index 0 instead of staying in the current one.
void LevelController::RestartLevelImmediate() {
    SetGameStatus(game::GameStatus::Restart);
    engine::Log::Info("Loading scene...");
    engine::SceneManager::LoadScene(0);
}

}  // namespace game
