/*
 * Parses the command line and hands the options to GameApp, whose Run gives the exit code; a
 * command line that cannot be parsed exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/ControlsText.h"
#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputMap.h"

int main(int argc, char** argv) {
    const app::ParsedCommandLine parsed =
        app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Checked before help, so a bad command line exits with 2 even when help was asked for too.
    if (!parsed.error.empty()) {
        std::cerr << "game: " << parsed.error << "\n" << app::UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::UsageText() << "\n"
                  << app::ControlsText(
                         engine::InputMap::Load(engine::Resources::ContentRoot() / "Input/InputMap.json"));
        return 0;
    }
    return app::GameApp(parsed.options).Run();
}
