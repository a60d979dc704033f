#include "app/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>

#include "app/EngineScriptActions.h"
#include "app/EngineSetup.h"
#include "app/ScriptPlayer.h"
#include "engine/assets/DiskFiles.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "platform/analytics/Analytics.h"

namespace app {
namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

extern "C" void OnQuitSignal(int) {
    engine::Application::Quit();
}

// The wall clock is read here and nowhere else: the local date the game's clock starts from.
std::int64_t LocalDateTicksNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks from 0001-01-01
    return kUnixEpochTicks +
           (static_cast<std::int64_t>(now) + local.tm_gmtoff) * engine::Time::kTicksPerSecond;
}

}  // namespace

int GameApp::Run() {
    if (!PrepareDataFolder()) return 1;
    engine::Log::Info("{} {} starting; data folder {}", engine::Application::productName(),
                      engine::Application::version(), engine::Application::PersistentDataPath());
    platform::Analytics::StartFile();
    if (m_options.seed) engine::Random::InitState(*m_options.seed);
    engine::Time::SetStartDateTicks(LocalDateTicksNow());
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);

    std::unique_ptr<EngineScriptActions> actions;
    std::unique_ptr<ScriptPlayer> script;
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
        actions = std::make_unique<EngineScriptActions>();
        script = std::make_unique<ScriptPlayer>(std::move(parsed), *actions);
    }

    InstallEngine(ChooseHeadless());
    if (!engine::SceneManager::LoadSceneNow(0)) {
        engine::Log::Error("the first scene of the build list could not be loaded; see the errors above");
        Shutdown();
        return 1;
    }
    const int code = RunFrames(script.get());
    Shutdown();
    return code;
}

bool GameApp::PrepareDataFolder() {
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

bool GameApp::ChooseHeadless() const {
    if (m_options.headless) {
        engine::Log::Info("running headless: frames are simulated at 1/60 s each");
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        engine::Log::Info("no display found: running headless");
    } else {
        engine::Log::Info("the window is not built yet: running headless");
    }
    return true;
}

int GameApp::RunFrames(ScriptPlayer* script) {
    engine::Runtime& runtime = engine::Runtime::Get();
    long long frame = 0;
    while (!engine::Runtime::QuitRequested()) {
        if (m_options.frames && frame >= *m_options.frames) break;
        if (script) {
            if (std::string error = script->BeforeFrame(); !error.empty()) {
                engine::Log::Error("script {} {}", m_options.scriptPath, error);
                return 2;
            }
            if (engine::Runtime::QuitRequested()) break;
        }
        runtime.Step(kHeadlessFrameSeconds);
        ++frame;
        if (script) script->AfterFrame(kHeadlessFrameSeconds);
    }
    engine::Log::Info("stopped after {} frames", frame);
    if (m_options.dumpUi) std::cout << EngineScriptActions::DumpUi();
    return 0;
}

void GameApp::Shutdown() {
    engine::Runtime::Get().Shutdown();
    platform::Analytics::WaitForDependencyChecks();
    platform::Analytics::StopFile();
    engine::Log::StopFile();
}

}  // namespace app
