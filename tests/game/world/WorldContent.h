#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "game/characters/CharactersRegistration.h"
#include "game/world/WorldRegistration.h"

namespace test {

// Points the content folder at this folder's data/ while it lives: small areas, encounters, characters and
// flows of the world tests.
class WorldContent {
public:
    WorldContent() {
        game::RegisterCharactersTypes();
        game::RegisterWorldTypes();
        if (const char* old = std::getenv("SURVIVAL_CONTENT_DIR")) m_old = old;
        const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "data";
        setenv("SURVIVAL_CONTENT_DIR", data.c_str(), 1);
        engine::Resources::UnloadAll();
    }
    ~WorldContent() {
        if (m_old) {
            setenv("SURVIVAL_CONTENT_DIR", m_old->c_str(), 1);
        } else {
            unsetenv("SURVIVAL_CONTENT_DIR");
        }
        engine::Resources::UnloadAll();
    }
    WorldContent(const WorldContent&) = delete;
    WorldContent& operator=(const WorldContent&) = delete;

private:
    std::optional<std::string> m_old;
};

}  // namespace test
