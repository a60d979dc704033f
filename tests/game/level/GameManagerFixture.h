#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/FakeFiles.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/ui/ModalWindowView.h"
#include "game/ui/SettingsManager.h"
#include "game/ui/UserDialogManager.h"
#include "platform/analytics/Analytics.h"
#include "tests/support/TestWorld.h"

namespace test {

// A level scene's worth of what the save needs: the game manager on an in-memory data folder, the message
// box, and a way to run start-up and to start the game again over the same files.
class GameManagerFixture : public testing::Test {
protected:
    static constexpr const char* kFolder = "/data/";

    std::shared_ptr<engine::FakeFiles> files = std::make_shared<engine::FakeFiles>();
    std::optional<TestWorld> world;
    game::GameManager* manager = nullptr;
    game::ModalWindowView* window = nullptr;

    GameManagerFixture() {
        engine::Application::SetPersistentDataPath(kFolder);
        ResetStatics();
        OpenScene();
    }
    ~GameManagerFixture() override {
        world.reset();
        engine::Application::SetPersistentDataPath("");
        ResetStatics();
    }

    static void ResetStatics() {
        game::GameManager::RequestedReview = false;
        game::GameManager::ClearExitFailure();
        game::SettingsManager::NativeResolution.reset();
        platform::Analytics::ClearRecords();
    }

    // A new run of the game over the same data folder.
    void OpenScene() {
        world.reset();
        world.emplace();
        engine::GameObject& windowObject = world->Spawn("ModalDialog");
        window = windowObject.AddComponent<game::ModalWindowView>();
        windowObject.SetActive(false);
        world->Spawn<game::UserDialogManager>("UserDialogManager").ModalDialog = window;
        manager = &world->Spawn<game::GameManager>("GameManager");
        manager->SetFiles(files);
    }

    // Runs start-up for up to `frames` frames; true when the manager became ready.
    bool StartUp(int frames = 20) {
        manager->StartRoutine(manager->MainAsync());
        for (int i = 0; i < frames && !game::GameManager::IsReady(); ++i)
            world->Step();
        return game::GameManager::IsReady();
    }

    std::string SaveText() const { return File(game::GameManager::PlayerDataKey); }
    std::string File(const std::string& name) const {
        const engine::FileResult<std::string> read = files->ReadText(std::string(kFolder) + name);
        return read ? read.value : std::string();
    }
    bool Exists(const std::string& name) const { return files->Exists(std::string(kFolder) + name); }
    void Write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(files->CreateDirectories(kFolder));
        ASSERT_TRUE(files->WriteText(std::string(kFolder) + name, text));
    }
};

}  // namespace test
