/*
 * Keeps one persistent manager that loads the save profile at start-up, adds play time to it,
 * writes it back, and delays quitting while a failed write can still be retried. MainAsync
 * restores the profile and marks start-up finished only once a profile exists. AutoSave writes at
 * once or leaves a pending mark that Update turns into a write; both end in SaveToDisk. Load and
 * write failures open boxes whose callbacks re-enter the reset or the save, and LocalPlayerProfile
 * stays null while a damaged file awaits an answer.
 */
#include "game/level/GameManager.h"

#include <exception>
#include <filesystem>

#include <fmt/format.h>

#include "engine/assets/DiskFiles.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ads/AdProvider.h"
#include "game/characters/CharacterControl.h"
#include "game/core/ProfileChecks.h"
#include "game/core/Provider.h"
#include "game/core/SaveFile.h"
#include "game/level/LevelController.h"
#include "game/ui/SettingsManager.h"
#include "game/ui/UserDialogManager.h"
#include "platform/ads/MobileAds.h"
#include "platform/analytics/Analytics.h"
#include "platform/review/StoreReview.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kReviewEarliestRealtime = 15.0f;  // seconds since start-up
constexpr float kReviewMinimumPlayMinutes = 5.0f;
// Three days are 259,200 seconds, converted here to ticks so that RequestReview can subtract the
// interval directly from LocalDateTicks.
constexpr std::int64_t kReviewInterval = 3 * 24 * 3600 * engine::Time::kTicksPerSecond;
constexpr float kSecondsPerHour = 3600.0f;

constexpr const char* kWriteFailureText =
    "Unable to save game data.\r\nPlease check remaining disk space and write permissions.\r\nClick OK to "
    "try again.";
constexpr const char* kWriteFailureTitle = "Unable to write save data";
constexpr const char* kLoadFailureText =
    "Unable to read local saved game data.\r\nIf you click OK your local progress will be reset.";
constexpr const char* kLoadFailureTitle = "Save file is corrupted";
constexpr const char* kKeepFailureText =
    "Unable to keep a copy of the damaged saved game data, so nothing was reset.\r\nPlease check the "
    "write permissions of the game's data folder.\r\nClick OK to try again.";

}  // namespace

void GameManager::Fields(engine::FieldTable<GameManager>& t) {
    t.Add("ItemData", &GameManager::ItemData);
}

GameManager* GameManager::Instance() {
    return s_instance.Get();
}

bool GameManager::IsReady() {
    const GameManager* manager = Instance();
    return manager != nullptr && manager->initialized && manager->LocalPlayerProfile != nullptr;
}

std::string GameManager::SaveDataPath() {
    return engine::Application::PersistentDataPath() + PlayerDataKey;
}

std::string GameManager::SaveDataPathNext() {
    return engine::Application::PersistentDataPath() + PlayerDataKeyNext;
}

CharacterProfile* GameManager::ActiveProfile() const {
    return LocalPlayerProfile != nullptr ? LocalPlayerProfile->ActiveProfile() : nullptr;
}

// The result points into the current profile and is not a copy, so a pointer kept across
// ResetProfile or LoadFromDisk may dangle. Fetch it again after either.
const SettingsControls* GameManager::Controls() const {
    return LocalPlayerProfile != nullptr ? &LocalPlayerProfile->Settings.Controls : nullptr;
}

// The first manager claims the instance and registers itself as the provider of templates and
// control settings. A later one destroys its own object and returns early, so it changes neither
// the providers nor the frame settings.
void GameManager::Awake() {
    transform().SetParent(nullptr);
    if (!s_instance) {
        s_instance = this;
        Provider<ITemplateLookup>::Set(*this);
        Provider<IControlSettings>::Set(*this);
        engine::Log::Info("GameManager created");
        LocalPlayerProfile.reset();
        engine::Application::SetTargetFrameRate(kTargetFrameRate);
        engine::QualitySettings::SetVSyncCount(1);
        engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    } else if (s_instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    // A file service handed in through SetFiles before this point is kept; the real disk is only
    // the default.
    if (m_files == nullptr) m_files = std::make_shared<engine::DiskFiles>();
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void GameManager::OnDestroy() {
    // A duplicate destroyed by Awake can also arrive here, and it must not clear the handle of the
    // manager in charge.
    if (s_instance.Get() == this) s_instance.Reset();
}

engine::Routine GameManager::MainAsync() {
    // After each wait the manager is reached through a handle: the routine is owned by the level controller.
    const engine::Handle<GameManager> self(this);
    if (initialized) co_return;
    // A second caller does not repeat the steps. It checks once per frame until the first run sets
    // initialized, or ends when the manager is gone.
    if (m_startupRunning) {
        while (self && !self->initialized)
            co_await engine::EndOfFrame{};
        co_return;
    }
    m_startupRunning = true;
    platform::Analytics::LogEvent("GameManagerMainAsync");
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    self->InitCrashAnalytics();
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    self->InitAds();
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    self->RestoreSave();
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    // After a failed load the profile stays null until a box callback reaches ResetProfile.
    // Waiting here keeps ApplySettings from dereferencing null and leaves initialized false, so
    // IsReady also reports false in the meantime.
    while (self->LocalPlayerProfile == nullptr) {
        co_await engine::EndOfFrame{};
        if (!self) co_return;
    }
    SettingsManager::ApplySettings(*self->LocalPlayerProfile);
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    self->initialized = true;
    self->m_startupRunning = false;
}

void GameManager::AutoSave(bool force) {
    // Play time first: counted after the write, the quit save would never hold the last run's time.
    UpdateAnalytics();
    const float now = engine::Time::time();
    // With lastSave at 5.0, an unforced call at 5.8 is deferred, and so is one at exactly 6.0,
    // while one at 6.1 writes.
    if (!force && now - lastSave <= kSaveThrottle) {
        // Written later by Update (or at quit), so that no change is lost to the throttle.
        if (LocalPlayerProfile != nullptr) m_savePending = true;
    } else {
        lastSave = now;
        SaveToDisk(LocalPlayerProfile);
    }
}

void GameManager::Update() {
    if (!m_savePending || LocalPlayerProfile == nullptr) return;
    // Real time is compared here, so a deferred save is still written while game time stands
    // still. SaveToDisk stamps the time of failed attempts too, which keeps retries about a second
    // apart instead of one per frame.
    if (engine::Time::RealtimeSinceStartup() - m_lastWriteRealtime < kPendingSaveDelay) return;
    lastSave = engine::Time::time();
    SaveToDisk(LocalPlayerProfile);
}

void GameManager::Quit(bool save) {
    // With save false this is still an unforced AutoSave: it counts play time and may write the
    // profile or mark it pending.
    AutoSave(save);
    // An open box means a failed save still waits for the player's answer. If no box could be
    // shown, the quit goes ahead and OnApplicationQuit makes another attempt.
    if (save && m_writeBoxOpen) {
        engine::Log::Warning("Quitting once the save is written; the player is asked to retry it");
        m_quitAfterSave = true;
        return;
    }
    engine::Application::Quit();
}

// CommitDeath runs first so that whatever it changes in the profile is part of the final save. The
// quitting flag is set before AutoSave so that a failure is recorded in s_exitFailure instead of
// opening a box.
void GameManager::OnApplicationQuit() {
    if (LevelController* level = LevelController::Instance())
        if (CharacterControl* player = level->Player.Get()) player->CommitDeath();
    platform::Analytics::LogEvent("OnApplicationQuit");
    m_quitting = true;  // also when the run ends without Application::Quit (a frame limit)
    AutoSave(true);
}

// A profile that is null after the load is left null for MainAsync to wait on; only an existing
// profile without characters receives a default one.
void GameManager::RestoreSave() {
    LoadFromDisk();
    if (LocalPlayerProfile != nullptr && LocalPlayerProfile->CharacterProfiles.empty()) {
        platform::Analytics::LogEvent("NoCharacterProfile");
        LocalPlayerProfile->CharacterProfiles.push_back(std::make_shared<CharacterProfile>());
    }
}

void GameManager::ResetProfile() {
    LocalPlayerProfile = game::LocalPlayerProfile::New();
}

bool GameManager::SaveToDisk(const std::shared_ptr<game::LocalPlayerProfile>& profile) {
    // Having nothing to write counts as success, so no failure is reported for a missing profile.
    if (profile == nullptr) return true;
    // A retry from the failure box comes through here again, so listeners can also copy in changes
    // made while the box was open.
    ProfileSaving.Raise();
    // Cleared before the attempt because ShowWriteFailure may set it again when no box is
    // available; clearing it after that call would drop the retry.
    m_savePending = false;
    m_lastWriteRealtime = engine::Time::RealtimeSinceStartup();
    engine::FileStatus status;
    // An exception thrown while the text is built or written ends up in the same status as a
    // reported write error, so both take the one failure path below.
    try {
        const std::string text = SaveFile::TextOf(*profile);
        SaveFile file(*m_files, engine::Application::PersistentDataPath());
        status = file.Write(text);
    } catch (const std::exception& error) {
        status.error = error.what();
    }
    if (status) return true;
    engine::Log::Error("Unable to write profile: {}", status.error);
    if (m_quitting) {
        s_exitFailure = "the save at quit failed: " + status.error;
        engine::Log::Error("Quitting without saving the latest progress; the last good save stays");
        return false;
    }
    ShowWriteFailure(profile);
    return false;
}

void GameManager::ShowWriteFailure(const std::shared_ptr<game::LocalPlayerProfile>& profile) {
    UserDialogManager* dialog = UserDialogManager::Instance();
    if (dialog == nullptr || !dialog->CanShow()) {
        engine::Log::Error("No message box to report the failed save; it is tried again in {} s",
                           kPendingSaveDelay);
        m_savePending = true;
        return;
    }
    const engine::Handle<GameManager> self(this);
    m_writeBoxOpen = true;
    // The callback shares ownership of the profile it failed to write, so the retry saves that
    // same profile even if LocalPlayerProfile has been replaced since.
    dialog->MsgBoxShow(kWriteFailureText, kWriteFailureTitle, false, true, 0.0f, [self, profile] {
        if (!self) return;
        // Cleared before the retry, since another failure sets it again when the next box opens.
        // Clearing it afterwards would hide that box from Quit.
        self->m_writeBoxOpen = false;
        if (self->SaveToDisk(profile) && self->m_quitAfterSave) engine::Application::Quit();
    });
}

int GameManager::DifficultyCount() {
    const LevelController* level = LevelController::Instance();
    // An empty list also counts as unknown, so zero is never returned. With three difficulties the
    // result is 3 and the valid indices are 0 to 2.
    if (level == nullptr || level->GameDifficulties.empty()) return -1;
    return static_cast<int>(level->GameDifficulties.size());
}

void GameManager::LoadFromDisk() {
    SaveFile file(*m_files, engine::Application::PersistentDataPath());
    SaveFile::ReadResult read = file.Read(DifficultyCount());
    switch (read.status) {
        case SaveFile::ReadResult::Status::Missing:
            ResetProfile();
            return;
        case SaveFile::ReadResult::Status::Loaded:
            LocalPlayerProfile = std::move(read.profile);
            return;
        case SaveFile::ReadResult::Status::Failed:
            break;
    }
    engine::Log::Error("Unable to load profile: {}", read.error);
    platform::Analytics::LogEvent("LoadFromDiskError", "exception", read.error);
    // SaveToDisk returns at once for a null profile, so emptying it here keeps the damaged file
    // from being overwritten while the player decides.
    LocalPlayerProfile.reset();
    // Stored before ShowLoadFailure, which goes straight to the reset when no box is available and
    // needs the path to keep the file aside.
    m_unreadableFile = read.unreadable.string();
    ShowLoadFailure();
}

// The first callback starts over and the second quits. The profile is still null when the second
// runs, so the AutoSave inside Quit writes nothing.
void GameManager::ShowLoadFailure() {
    UserDialogManager* dialog = UserDialogManager::Instance();
    if (dialog == nullptr || !dialog->CanShow()) {
        engine::Log::Error(
            "No message box to ask whether to reset the unreadable save; starting a new profile");
        StartNewProfileOverUnreadable();
        return;
    }
    const engine::Handle<GameManager> self(this);
    dialog->MsgBoxShow(
        kLoadFailureText, kLoadFailureTitle, true, true, 0.0f,
        [self] {
            if (self) self->StartNewProfileOverUnreadable();
        },
        [self] {
            if (self) self->Quit(false);
        });
}

void GameManager::StartNewProfileOverUnreadable() {
    if (!m_unreadableFile.empty()) {
        SaveFile file(*m_files, engine::Application::PersistentDataPath());
        const SaveFile::KeepResult kept = file.KeepAside(m_unreadableFile);
        if (!kept.error.empty()) {
            // A new profile now would be saved over the only copy of the old one.
            engine::Log::Error(
                "Could not keep the unreadable save {}; not starting a new profile over it: {}",
                m_unreadableFile, kept.error);
            ShowKeepFailure();
            return;
        }
        engine::Log::Warning("Kept the unreadable save as {}", kept.kept.string());
        // Emptied only after the file was kept, so a failed attempt can be repeated with the same
        // path and a later call does not keep it twice.
        m_unreadableFile.clear();
    }
    ResetProfile();
}

// This method and StartNewProfileOverUnreadable call each other for as long as keeping the file
// fails and the player asks to retry. The profile stays null throughout, so the quit paths leave
// the old save in place.
void GameManager::ShowKeepFailure() {
    UserDialogManager* dialog = UserDialogManager::Instance();
    if (dialog == nullptr || !dialog->CanShow()) {
        s_exitFailure = "the unreadable save " + m_unreadableFile + " could not be kept aside";
        engine::Log::Error("No message box to ask again; quitting with {} untouched", m_unreadableFile);
        engine::Application::Quit();
        return;
    }
    const engine::Handle<GameManager> self(this);
    dialog->MsgBoxShow(
        kKeepFailureText, kLoadFailureTitle, true, true, 0.0f,
        [self] {
            if (self) self->StartNewProfileOverUnreadable();
        },
        [self] {
            if (self) self->Quit(false);
        });
}

bool GameManager::ValidateProfile(const game::LocalPlayerProfile& profile) {
    return ProfileChecks::ValidateProfile(profile);
}

// Exceptions are caught here so that a failing analytics call cannot stop AutoSave before its
// write.
void GameManager::UpdateAnalytics() {
    try {
        if (LocalPlayerProfile == nullptr) return;
        const float now = engine::Time::RealtimeSinceStartup();
        const float played = now - GlobalStatsTime;
        // Returning without moving GlobalStatsTime carries short spans over to the next call. From
        // 10.0, a call at 10.6 adds nothing and one at 11.2 adds the full 1.2 seconds.
        if (played < 1.0f) return;
        LocalPlayerProfile->GlobalStats.TotalTimePlayed += played;
        if (CharacterProfile* active = ActiveProfile()) active->PlayerStats.TimePlayed += played;
        GlobalStatsTime = now;
        UpdateUserProperties();
    } catch (const std::exception& error) {
        platform::Analytics::LogEvent("UpdateAnalytics", "exception", error.what());
    }
}

void GameManager::UpdateUserProperties() {
    using platform::Analytics;
    try {
        if (LocalPlayerProfile == nullptr) return;
        Analytics::SetUserProperty("Version", engine::Application::version());
        Analytics::SetUserProperty("Bundle", engine::Application::productName());
        Analytics::SetUserProperty("InstallMode", "Unknown");
        Analytics::SetUserProperty("InstallerName", "");
        Analytics::SetUserProperty("Resolution",
                                   fmt::format("{} x {}", engine::Screen::width(), engine::Screen::height()));
        // The setting is divided by ten for the report, so a stored 8 is sent as 0.8.
        Analytics::SetUserProperty("ResolutionScale",
                                   fmt::format("{}", LocalPlayerProfile->Settings.Video.Resolution / 10.0f));
        Analytics::SetUserProperty("GraphicsType", engine::SystemInfo::graphicsDeviceName());
        Analytics::SetUserProperty("DeviceModel", engine::SystemInfo::deviceModel());
        Analytics::SetUserProperty("DeviceName", engine::SystemInfo::deviceName());
        // Play time is kept in seconds and reported in hours: 5400 becomes 1.5.
        Analytics::SetUserProperty(
            "Played_Hrs",
            fmt::format("{}", LocalPlayerProfile->GlobalStats.TotalTimePlayed / kSecondsPerHour));
        Analytics::SetUserProperty("Rewared_Ads",
                                   std::to_string(LocalPlayerProfile->GlobalStats.RewardedAds));
        if (const CharacterProfile* active = ActiveProfile()) {
            Analytics::SetUserProperty("Creature_Played_hrs",
                                       fmt::format("{}", active->PlayerStats.TimePlayed / kSecondsPerHour));
        }
    } catch (const std::exception& error) {
        Analytics::LogEvent("UpdateUserProperties", "exception", error.what());
    }
}

void GameManager::RequestReview() {
    // IsReady has to pass before the profile is dereferenced below.
    if (RequestedReview || engine::Time::RealtimeSinceStartup() < kReviewEarliestRealtime || !IsReady())
        return;
    if (AdProvider::ShowAd || AdProvider::ThrustedAds) return;
    AnalyticsGlobalStats& stats = LocalPlayerProfile->GlobalStats;
    // At 299 seconds the quotient is about 4.98 and the request is skipped; at 300 it passes.
    if (stats.TotalTimePlayed / 60.0f < kReviewMinimumPlayMinutes) return;
    // In whole days, a request made on day 10 blocks day 12, because 10 is greater than 9, but no
    // longer blocks day 13, where 10 is compared with 10.
    const std::int64_t now = engine::Time::LocalDateTicks();
    // Compared this way round so that no value read from the file can overflow the sum.
    if (stats.ReviewRequested > now - kReviewInterval) return;
    // Both marks are set before the flow starts, so a failed flow is not repeated in this run and
    // still begins the three-day wait. The timestamp reaches the disk with the next save.
    RequestedReview = true;
    stats.ReviewRequested = now;
    platform::Analytics::LogEvent("RequestReview");
    // Neither callback captures the manager, so a late answer does not depend on it still
    // existing.
    platform::StoreReview::RequestReviewFlow([](const std::string& error, platform::ReviewInfo info) {
        if (!error.empty()) {
            engine::Log::Warning("Store review request failed: {}", error);
            return;
        }
        platform::StoreReview::LaunchReviewFlow(info, [](const std::string& launchError) {
            if (!launchError.empty()) engine::Log::Warning("Store review failed: {}", launchError);
        });
    });
}

// A failed start is only logged and start-up goes on, with AdsInitialized left false if the
// callback never ran.
void GameManager::InitAds() {
    try {
        platform::MobileAds::SetRequestConfiguration(platform::MobileAds::Settings().testDevices);
        platform::MobileAds::Initialize([] { AdsInitialized = true; });
    } catch (const std::exception& error) {
        engine::Log::Warning("The advertising SDK failed to start: {}", error.what());
    }
}

// The result is only logged; MainAsync moves on without waiting for it.
void GameManager::InitCrashAnalytics() {
    platform::Analytics::CheckAndFixDependenciesAsync([](bool available) {
        if (available) {
            engine::Log::Info("Analytics dependencies available");
        } else {
            engine::Log::Error("Could not resolve all analytics dependencies: unavailable");
        }
    });
}

}  // namespace game
