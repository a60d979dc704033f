/*
 * Checks process-wide settings and the log file. Environment variables are changed through a scope
 * guard, while explicit overrides in Application are static state that each test must reset
 * itself, or later tests would see them. The log test points the data folder at a temporary one,
 * logs from several threads, stops the file and then reads it back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"

namespace {

using engine::Application;
using testing::HasSubstr;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before the change because getenv's pointer may not survive it.
    // `value` may be null, which removes the variable.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Kept as a pointer, so the name must outlive the guard; the tests pass literals.
    const char* m_name;
    // Empty when the variable was unset, which keeps that apart from one set to an empty string.
    std::optional<std::string> m_old;
};

TEST(Application, DataFolderIsTheGivenOneElseXdgElseHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(Application::PersistentDataPath(), "/data/survival/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Application::PersistentDataPath(), "/home/player/.local/share/survival/");
        // A given folder wins over both variables and gains just the slash, without "survival/".
        Application::SetPersistentDataPath("/tmp/run");
        EXPECT_EQ(Application::PersistentDataPath(), "/tmp/run/");
        Application::SetPersistentDataPath("");
    }
}

TEST(Application, VersionComesFromTheBuild) {
    EXPECT_FALSE(Application::version().empty());
    EXPECT_EQ(Application::productName(), "survival");
}

TEST(Application, LanguageFollowsLangUnlessSet) {
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Application::SystemLanguage(), "French");
    Application::SetSystemLanguage("German");
    EXPECT_EQ(Application::SystemLanguage(), "German");
    Application::SetSystemLanguage("");
    // Guards unwind in reverse order: this one puts the French value back, then `lang` restores
    // what was there before the test.
    ScopedEnv none("LANG", nullptr);
    EXPECT_EQ(Application::SystemLanguage(), "English");
}

TEST(Log, WritesGameLogInTheDataFolderFromEveryThread) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "survival-core-log-test";
    // Leftovers of an aborted run would upset the line count below.
    std::filesystem::remove_all(folder);
    Application::SetPersistentDataPath(folder.string());
    ASSERT_TRUE(engine::Log::StartFile());
    {
        engine::ScopedLogCapture capture;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // `t` is captured by value, since the loop changes it while the threads run.
            threads.emplace_back([t] {
                for (int i = 0; i < 50; ++i)
                    engine::Log::Warning("thread {} line {}", t, i);
            });
        }
        for (auto& thread : threads)
            thread.join();
        EXPECT_EQ(capture.Warnings().size(), 200u);
    }
    // Stopped before reading, so that the file is complete.
    engine::Log::StopFile();
    Application::SetPersistentDataPath("");

    std::ifstream file(folder / "game.log");
    std::stringstream text;
    text << file.rdbuf();
    const std::string lines = text.str();
    EXPECT_THAT(lines, HasSubstr("[Warning] thread 3 line 49"));
    // 4 threads times 50 lines. An exact count also catches lost lines and stray messages from
    // elsewhere.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 200);
    std::filesystem::remove_all(folder);
}

}  // namespace
