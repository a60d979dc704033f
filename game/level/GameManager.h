#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/assets/Files.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/characters/IControlSettings.h"
#include "game/core/CharacterProfile.h"
#include "game/core/ITemplateLookup.h"
#include "game/core/LocalPlayerProfile.h"
#include "game/core/SaveFile.h"
#include "game/core/TemplateDataBase.h"

namespace game {

// The one persistent object of the application: start-up, the save profile and its file, the template
// database, play-time statistics and analytics user properties, the store-review gate, quitting.
// Created with the first scene; a later copy destroys its own object at creation.
class GameManager final : public engine::Behaviour, public ITemplateLookup, public IControlSettings {
public:
    static constexpr int ProfileVersion = SaveFile::ProfileVersion;
    static constexpr const char* PlayerDataKey = SaveFile::PlayerDataKey;
    static constexpr const char* PlayerDataKeyNext = SaveFile::PlayerDataKeyNext;
    static constexpr const char* PlayerDataKeyCorrupt = SaveFile::PlayerDataKeyCorrupt;
    // Unforced saves closer together than this (seconds of game time) are deferred.
    static constexpr float kSaveThrottle = 1.0f;
    // A deferred save is written once this many seconds of real time have passed since the last write.
    static constexpr float kPendingSaveDelay = 1.0f;

    std::shared_ptr<TemplateDataBase> ItemData;  // authored: the template database
    // The whole save; empty until loaded or created (and while the corrupted-file box waits).
    std::shared_ptr<game::LocalPlayerProfile> LocalPlayerProfile;
    bool initialized = false;      // start-up finished
    float lastSave = 0.0f;         // game time of the last save
    float GlobalStatsTime = 0.0f;  // real time up to which play time was counted
    // Set from the advertising SDK's thread when its start-up finished.
    static inline std::atomic<bool> AdsInitialized{false};
    static inline bool RequestedReview = false;  // a review was requested in this run

    // Raised at the start of every write, before the profile is read: whoever holds changes not yet in the
    // profile (an inventory bound to it) copies them in.
    engine::Event<> ProfileSaving;

    static void Fields(engine::FieldTable<GameManager>& t);

    // nullptr until a manager has been created, and after it is destroyed.
    static GameManager* Instance();
    // Start-up finished and a profile exists.
    static bool IsReady();
    // The data folder joined with PlayerDataKey / PlayerDataKeyNext.
    static std::string SaveDataPath();
    static std::string SaveDataPathNext();

    game::LocalPlayerProfile* Profile() const { return LocalPlayerProfile.get(); }
    TemplateDataBase* Templates() const override { return ItemData.get(); }
    // The profile's active character; nullptr without a profile or with the index outside the list.
    CharacterProfile* ActiveProfile() const;
    const SettingsControls* Controls() const override;

    // The start-up sequence, one step per frame (each step ends at the end of a frame); run to its end by
    // the level controller's start. A second call while it runs waits for the first; after start-up it ends
    // at once.
    engine::Routine MainAsync();

    // Counts play time first, so that the save holds it. Unforced: deferred (marked pending) when the last
    // save is not more than 1 s of game time old.
    void AutoSave(bool force);
    // AutoSave(save), then the application quits; when that save fails and its box is shown, the quit
    // waits until the box's retry succeeds.
    void Quit(bool save = true);
    void RestoreSave();
    void ResetProfile();
    void UpdateAnalytics();
    void UpdateUserProperties();
    void RequestReview();
    void InitAds();
    void InitCrashAnalytics();

    // Writes the profile through "player_next.dat" with an atomic replace of "player.dat". A failure is
    // logged and shows the "Unable to write save data" box, whose OK tries again; the last good file stays.
    // While the application quits no box can be answered: the failure is logged and kept for ExitFailure.
    // Nothing happens for an empty profile. False when the write failed.
    bool SaveToDisk(const std::shared_ptr<game::LocalPlayerProfile>& profile);
    // Reads "player.dat" into LocalPlayerProfile: a new profile when there is no file; on an unreadable or
    // invalid file LocalPlayerProfile stays empty and the "Save file is corrupted" box asks the player.
    void LoadFromDisk();
    // The profile's hash equals its GenerateHashCode under its own version (false for other versions).
    static bool ValidateProfile(const game::LocalPlayerProfile& profile);

    // Why this run ends with the player's progress not safe on disk (the save at quit failed, or an
    // unreadable save could not be kept aside); empty when nothing was lost. Outlives the manager, for the
    // process's exit code.
    static const std::string& ExitFailure() { return s_exitFailure; }
    static void ClearExitFailure() { s_exitFailure.clear(); }

    // The data folder's file service: real files by default; tests hand in a FakeFiles.
    void SetFiles(std::shared_ptr<engine::Files> files) { m_files = std::move(files); }
    // A deferred save waits to be written.
    bool savePending() const { return m_savePending; }

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void WriteSave(const std::shared_ptr<game::LocalPlayerProfile>& profile);
    void ShowWriteFailure(const std::shared_ptr<game::LocalPlayerProfile>& profile);
    void ShowLoadFailure();
    void StartNewProfileOverUnreadable();
    void ShowKeepFailure();
    // The level's difficulty list length, which a loaded GameDifficulty must index; -1 when unknown.
    static int DifficultyCount();

    static inline engine::Handle<GameManager> s_instance;
    static inline std::string s_exitFailure;

    std::shared_ptr<engine::Files> m_files;
    bool m_startupRunning = false;
    bool m_savePending = false;
    float m_lastWriteRealtime = 0.0f;
    bool m_writeBoxOpen = false;   // the write-failure box waits for its retry
    bool m_quitAfterSave = false;  // a quit waits for that retry to succeed
    bool m_quitting = false;       // the application is quitting: no box can be answered any more
    std::string m_unreadableFile;  // the file the corrupted-file box is about; "" when none
};

}  // namespace game
