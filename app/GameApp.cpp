/*
 * Runs the game from start to exit code. Run prepares the data folder and log, reads the script,
 * opens a window or none, installs the engine and the game, loads the first scene and enters the
 * frame loop. Script errors, the quit signals and the window all end that loop, after which the
 * screenshot is written and everything is shut down. The order matters: the script claims the
 * input before the window can, and types are registered before a scene loads.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <thread>

#include "app/EngineScriptActions.h"
#include "app/EngineSetup.h"
#include "app/GameSetup.h"
#include "app/GameWindow.h"
#include "app/RandomSeed.h"
#include "app/ScriptPlayer.h"
#include "engine/assets/BuildSettings.h"
#include "engine/assets/DiskFiles.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/window/FramePacer.h"
#include "engine/window/FrameStats.h"
#include "game/level/GameManager.h"
#include "platform/analytics/Analytics.h"

namespace app {
namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A variable that is set but empty counts as absent, and either one is enough.
bool DisplayPresent() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// The handler only raises the quit request. The frame loop sees it on its next check, so Ctrl+C
// still goes through FinishRun and Shutdown.
extern "C" void OnQuitSignal(int) {
    engine::Application::Quit();
}

// The wall clock is read here and nowhere else: the local date the game's clock starts from.
std::int64_t LocalDateTicksNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks from 0001-01-01
    // tm_gmtoff is the local offset from UTC in seconds. At one hour ahead, 3600 is added, so Unix
    // second 0 becomes 01:00 on 1970-01-01.
    return kUnixEpochTicks +
           (static_cast<std::int64_t>(now) + local.tm_gmtoff) * engine::Time::kTicksPerSecond;
}

}  // namespace

int GameApp::Run() {
    // Comes first because the log is opened in this folder; a failure here can be told only on
    // stderr.
    if (!PrepareDataFolder()) return 1;
    engine::Log::Info("{} {} starting; data folder {}", engine::Application::productName(),
                      engine::Application::version(), engine::Application::PersistentDataPath());
    platform::Analytics::StartFile();
    SeedRandomness(m_options.seed);
    engine::Time::SetStartDateTicks(LocalDateTicksNow());
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);

    // Declared before the player that is given a reference to it, so the player is destroyed
    // first.
    std::unique_ptr<EngineScriptActions> actions;
    std::unique_ptr<ScriptPlayer> script;
    bool scriptShots = false;
    if (!m_options.scriptPath.empty()) {
        engine::DiskFiles files;
        auto text = files.ReadText(m_options.scriptPath);
        if (!text.ok()) {
            engine::Log::Error("script: {}", text.error);
            Shutdown();
            return 2;
        }
        GameScript parsed = GameScript::Parse(text.value);
        if (!parsed.error.empty()) {
            engine::Log::Error("script {} {}", m_options.scriptPath, parsed.error);
            Shutdown();
            return 2;
        }
        // Read before the move below empties the parsed script.
        scriptShots = parsed.TakesScreenshots();
        // Must come before OpenWindow: GameWindow::Open installs its own input only when no source
        // is set yet.
        actions = std::make_unique<EngineScriptActions>();
        script = std::make_unique<ScriptPlayer>(std::move(parsed), *actions);
    }

    std::unique_ptr<GameWindow> window = OpenWindow(scriptShots);
    if (actions) actions->SetWindow(window.get());
    // An offscreen context counts as headless, so a run that only draws for screenshots gets the
    // headless audio output.
    InstallEngine(!window || window->offscreen());
    InstallGame();
    const int firstScene = FirstSceneIndex();
    if (firstScene < 0 || !engine::SceneManager::LoadSceneNow(firstScene)) {
        engine::Log::Error("the first scene could not be loaded; see the errors above");
        Shutdown();
        return 1;
    }
    int code = RunFrames(script.get(), window.get());
    // A code from the frame loop wins: a script error stays 2 even when the screenshot fails as
    // well.
    if (!FinishRun(window.get()) && code == 0) code = 1;
    Shutdown();
    // Asked after Shutdown so that a save failing at quit is included. The log is closed by then,
    // hence stderr.
    if (const std::string& lost = game::GameManager::ExitFailure(); !lost.empty()) {
        std::cerr << "game: " << lost << "\n";
        if (code == 0) code = 3;
    }
    return code;
}

// The build index of --scene (by path or name), or 0; -1, logged, when the build list lacks it.
int GameApp::FirstSceneIndex() const {
    if (m_options.scene.empty()) return 0;
    const std::shared_ptr<engine::BuildSettings> build =
        engine::Resources::Load<engine::BuildSettings>(engine::BuildSettings::kPath);
    if (build != nullptr) {
        for (std::size_t i = 0; i < build->scenes.size(); ++i) {
            const std::string& path = build->scenes[i];
            // For "Scenes/TestLevel" the slash is at 6, so the name is "TestLevel". Without a
            // slash npos + 1 wraps to 0 and the whole path is the name. If two scenes share a
            // name, the earlier one is taken.
            const std::string name = path.substr(path.find_last_of('/') + 1);
            if (path == m_options.scene || name == m_options.scene) return static_cast<int>(i);
        }
    }
    engine::Log::Error("--scene {}: no such scene in the build list ({})", m_options.scene,
                       engine::BuildSettings::kPath);
    return -1;
}

bool GameApp::PrepareDataFolder() {
    // The override has to be in place before the folder is made and the log opened, as both use
    // this path.
    if (!m_options.dataDir.empty()) engine::Application::SetPersistentDataPath(m_options.dataDir);
    engine::DiskFiles files;
    if (engine::FileStatus made = files.CreateDirectories(engine::Application::PersistentDataPath());
        !made.ok()) {
        std::cerr << "game: cannot create the data folder: " << made.error << "\n";
        return false;
    }
    if (!engine::Log::StartFile()) {
        std::cerr << "game: cannot write game.log in " << engine::Application::PersistentDataPath() << "\n";
        return false;
    }
    return true;
}

std::unique_ptr<GameWindow> GameApp::OpenWindow(bool shots) const {
    const bool wantsShot = shots || !m_options.screenshotPath.empty();
    if (m_options.headless) {
        engine::Log::Info("running headless: frames are simulated at 1/60 s each");
    } else if (!DisplayPresent()) {
        engine::Log::Info("no display found: running headless");
    } else if (std::unique_ptr<GameWindow> window = GameWindow::Open(m_options, false, wantsShot)) {
        return window;
    } else {
        engine::Log::Error("the window could not be opened (see above): running headless");
    }
    // Without a screenshot to take there is nothing to draw for, and the callers accept a null
    // window.
    if (!wantsShot) return nullptr;
    std::unique_ptr<GameWindow> offscreen = GameWindow::Open(m_options, true, true);
    if (!offscreen)
        engine::Log::Error(
            "no offscreen OpenGL context could be had (see above): no screenshot will be written");
    return offscreen;
}

// A shown window runs in real time, paced by vertical sync or the target frame rate; headless and offscreen
// runs simulate 1/60 s a frame as fast as they can.
int GameApp::RunFrames(ScriptPlayer* script, GameWindow* window) {
    engine::Runtime& runtime = engine::Runtime::Get();
    const bool realTime = window && !window->offscreen();
    engine::FramePacer pacer;
    engine::FrameStats stats;
    // The first frame has no measured predecessor, so it is 1/60 s long in a real-time run too.
    float dt = kHeadlessFrameSeconds;
    Clock::time_point frameStart = Clock::now();
    long long frame = 0;
    while (!engine::Runtime::QuitRequested()) {
        // Checked before the step, so a limit of 0 simulates nothing and a limit of 3 stops after
        // exactly three frames.
        if (m_options.frames && frame >= *m_options.frames) break;
        if (script) {
            if (std::string error = script->BeforeFrame(); !error.empty()) {
                engine::Log::Error("script {} {}", m_options.scriptPath, error);
                return 2;
            }
            // A quit asked for by the script takes effect before another frame is simulated.
            if (engine::Runtime::QuitRequested()) break;
        }
        if (window) {
            window->BeforeFrame();
            if (engine::Runtime::QuitRequested()) break;  // the close button
        }
        runtime.Step(dt);
        if (window) window->AfterFrame();
        // Taken before the wait, so the statistics can tell the time spent working from the length
        // of the whole frame.
        const Clock::time_point workEnd = Clock::now();
        ++frame;
        // Gets the time just simulated, before dt is measured anew below.
        if (script) script->AfterFrame(dt);
        if (realTime) {
            const double interval =
                engine::FramePacer::IntervalFor(engine::QualitySettings::vSyncCount(), window->swapWaits(),
                                                engine::Application::targetFrameRate());
            const double wait = pacer.WaitBeforeNextFrame(Seconds(workEnd.time_since_epoch()), interval);
            if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        const Clock::time_point next = Clock::now();
        stats.Add(Seconds(workEnd - frameStart), Seconds(next - frameStart));
        // The wait is included: 4 ms of work and 12 ms of sleep make the next step 16 ms long.
        if (realTime) dt = static_cast<float>(Seconds(next - frameStart));
        frameStart = next;
    }
    engine::Log::Info("stopped after {} frames", frame);
    if (m_options.stats) {
        engine::Log::Info("stats: {}", stats.Summary());
        std::cout << stats.Summary() << "\n";
    }
    // Has to run before Shutdown, while the interface still exists. A script error returns earlier
    // and prints neither this nor the statistics.
    if (m_options.dumpUi) std::cout << EngineScriptActions::DumpUi();
    return 0;
}

// The screenshot, if one was asked for; false when it was not written.
bool GameApp::FinishRun(GameWindow* window) {
    if (m_options.screenshotPath.empty()) return true;
    if (!window) {
        engine::Log::Error("screenshot: nothing was drawn (no window or offscreen context); {} not written",
                           m_options.screenshotPath);
        return false;
    }
    return window->WriteScreenshot(m_options.screenshotPath);
}

// The runtime goes first so that what it logs or records while closing still reaches the files;
// the log closes last. Run also calls this when start-up fails half-way, so it must work without a
// loaded scene.
void GameApp::Shutdown() {
    engine::Runtime::Get().Shutdown();
    platform::Analytics::WaitForDependencyChecks();
    platform::Analytics::StopFile();
    engine::Log::StopFile();
}

}  // namespace app
