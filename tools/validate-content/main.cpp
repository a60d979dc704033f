#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelRegistration.h"
#include "tools/validate-content/ContentValidator.h"

// validate-content <content folder>: checks the folder as the game reads it. Exit code 0 when it is clean,
// 1 with one line per problem on stdout, 2 for a bad command line.
int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::cerr << "usage: validate-content <content folder>\n";
        return 2;
    }
    const std::filesystem::path root = std::filesystem::absolute(argv[1]);
    // The folder named here, not one from the environment.
    setenv("SURVIVAL_CONTENT_DIR", root.c_str(), 1);
    engine::Resources::SetContentRoot(root);
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::UiSystem::Install();
    game::RegisterGameTypes();

    tools::ContentValidator validator(root);
    const std::vector<std::string> problems = validator.Run();
    engine::Runtime::Get().Reset();
    for (const std::string& problem : problems)
        std::cout << problem << "\n";
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s) in " << root.string() << "\n";
        return 1;
    }
    std::cout << "content ok: " << root.string() << "\n";
    return 0;
}
