#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "platform/dungeon/DungeonFlow.h"
#include "tests/support/CallRecorder.h"

namespace dungeontest {

inline std::filesystem::path DataDir() {
    return std::filesystem::path(__FILE__).parent_path() / "data";
}

// Points the content folder at this folder's data/ while it lives (blueprints and flows load from there), and
// names the component its blueprints use.
class ContentDirScope {
public:
    ContentDirScope() {
        engine::ComponentRegistry::Get().Register<test::CallRecorder>("CallRecorder");
        if (const char* old = std::getenv("SURVIVAL_CONTENT_DIR")) m_old = old;
        setenv("SURVIVAL_CONTENT_DIR", DataDir().c_str(), 1);
        engine::Resources::UnloadAll();
    }
    ~ContentDirScope() {
        if (m_old) {
            setenv("SURVIVAL_CONTENT_DIR", m_old->c_str(), 1);
        } else {
            unsetenv("SURVIVAL_CONTENT_DIR");
        }
        engine::Resources::UnloadAll();
    }
    ContentDirScope(const ContentDirScope&) = delete;
    ContentDirScope& operator=(const ContentDirScope&) = delete;

private:
    std::optional<std::string> m_old;
};

inline std::shared_ptr<platform::DungeonFlow> LoadFlow(const char* path) {
    return engine::Resources::Load<platform::DungeonFlow>(path);
}

}  // namespace dungeontest
