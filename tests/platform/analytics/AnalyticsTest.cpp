/*
 * Logs events and user properties and reads them back both from memory and from the JSON lines
 * file. Analytics keeps its state process-wide, so each test gets its own data directory and
 * starts with the records cleared. FileLines() reads the file while logging is still on, so the
 * tests also depend on every record being written out at once.
 */
#include "platform/analytics/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Application.h"

namespace platform {
namespace {

using testing::ElementsAre;

class AnalyticsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/analytics-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        engine::Application::SetPersistentDataPath(m_dir);
        Analytics::ClearRecords();
    }
    void TearDown() override {
        // Stop writing before the directory is removed.
        Analytics::StopFile();
        engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(m_dir);
    }
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(m_dir + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::string m_dir;
};

TEST_F(AnalyticsTest, WritesEventsAndPropertiesInOrderAsJsonLines) {
    ASSERT_TRUE(Analytics::StartFile());
    Analytics::LogEvent("GameManagerMainAsync");
    Analytics::SetUserProperty("difficulty", "1");
    Analytics::LogEvent("ExecuteCurrentState", "nextState", "MenuState");

    const auto lines = FileLines();
    // Fatal on a mismatch, because the checks below index the lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "GameManagerMainAsync");
    EXPECT_FALSE(lines[0].contains("param"));
    EXPECT_EQ(lines[1]["user_property"], "difficulty");
    EXPECT_EQ(lines[1]["value"], "1");
    EXPECT_EQ(lines[2]["event"], "ExecuteCurrentState");
    EXPECT_EQ(lines[2]["param"], "nextState");
    EXPECT_EQ(lines[2]["value"], "MenuState");
    EXPECT_TRUE(lines[2]["t"].is_number());
    // User properties are left out of the event texts: three lines in the file, two texts here.
    EXPECT_THAT(Analytics::EventTexts(),
                ElementsAre("GameManagerMainAsync", "ExecuteCurrentState nextState=MenuState"));
}

TEST_F(AnalyticsTest, KeepsRecordsInMemoryWithoutAFile) {
    Analytics::LogEvent("Menu");
    EXPECT_THAT(Analytics::EventTexts(), ElementsAre("Menu"));
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/analytics.jsonl"));
}

TEST_F(AnalyticsTest, EventsFromManyThreadsAreAllKept) {
    ASSERT_TRUE(Analytics::StartFile());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i)
                Analytics::LogEvent("Tick");
        });
    for (auto& t : threads)
        t.join();
    // Four threads with 50 events each. Parsing all 200 lines also shows that no two writes were
    // mixed.
    EXPECT_EQ(Analytics::Records().size(), 200u);
    EXPECT_EQ(FileLines().size(), 200u);
}

TEST_F(AnalyticsTest, DependencyCheckAnswersOnAWorkerThread) {
    std::atomic<bool> answered = false;
    std::thread::id answerThread;
    Analytics::CheckAndFixDependenciesAsync([&](bool available) {
        answerThread = std::this_thread::get_id();
        answered = available;
    });
    // The callback refers to locals of this test, so it must have finished before they are read or
    // go out of scope.
    Analytics::WaitForDependencyChecks();
    EXPECT_TRUE(answered);
    EXPECT_NE(answerThread, std::this_thread::get_id());
}

}  // namespace
}  // namespace platform
