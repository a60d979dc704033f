/*
 * Builds a small content folder under the test temp directory, points the engine at it through an
 * environment variable and instantiates a spawner blueprint to see how its component's blueprint
 * list is read from JSON. SetUp writes the files and sets the variable before it empties the
 * resource cache and registers the types, so later loads resolve against this folder. TearDown
 * empties the cache again, puts the variable back and deletes the folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "game/core/AdditionnalQueueProvider.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using game::Varnel::AdditionnalQueueProvider;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kContentVariable = "SURVIVAL_CONTENT_DIR";

// A content folder of its own holding Blueprints/Crate.json and Blueprints/Spawner.json, whose provider
// lists the crate, a path that names nothing, and the crate again.
class AuthoredQueue : public testing::Test {
protected:
    void SetUp() override {
        Write("Blueprints/Crate.json", R"({"name": "Crate"})");
        Write("Blueprints/Spawner.json",
              R"({"name": "Spawner", "components": [{"type": "AdditionnalQueueProvider",
            "fields": {"addBlueprintList": ["Blueprints/Crate", "Blueprints/Nowhere", "Blueprints\\Crate"]}}]})");
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the same variable.
        if (const char* previous = std::getenv(kContentVariable)) m_previous = previous;
        ::setenv(kContentVariable, m_root.c_str(), 1);
        engine::Resources::UnloadAll();
        engine::Resources::Register<engine::Blueprint>();
        engine::ComponentRegistry::Get().Register<AdditionnalQueueProvider>("AdditionnalQueueProvider");
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        // An empty optional means the variable was not set before, which is different from set to
        // an empty text, so it is removed instead of restored.
        if (m_previous) {
            ::setenv(kContentVariable, m_previous->c_str(), 1);
        } else {
            ::unsetenv(kContentVariable);
        }
        std::filesystem::remove_all(m_root);
    }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = m_root / path;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it.
        std::ofstream(file) << text;
    }

    test::TestWorld world;

private:
    std::filesystem::path m_root = std::filesystem::path(testing::TempDir()) / "game_core_authored_queue";
    std::optional<std::string> m_previous;
};

TEST_F(AuthoredQueue, TheAuthoredBlueprintListIsReadByPathAndAMissingOneIsLoggedAndLeftEmpty) {
    GameObject* spawner = engine::Blueprint::Instantiate("Blueprints/Spawner", {0, 0, 0}, {});
    ASSERT_NE(spawner, nullptr);
    auto* provider = spawner->GetComponent<AdditionnalQueueProvider>();
    ASSERT_NE(provider, nullptr);

    const auto crate = engine::Resources::Load<engine::Blueprint>("Blueprints/Crate");
    // The first and third entries equal the separately loaded crate, so both slash styles lead to
    // one shared blueprint. The missing path keeps its slot as null, so later entries do not
    // shift.
    EXPECT_THAT(*provider->GetBlueprints(), ElementsAre(crate, nullptr, crate));
    EXPECT_EQ(provider->GetBlueprints(), provider->addBlueprintList);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("Blueprints/Nowhere")));
}

}  // namespace
