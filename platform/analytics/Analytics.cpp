/*
 * Events and user properties all pass through Record, which stamps the time, appends a JSON line
 * if the file is open and stores the record in memory. One mutex guards the records, the file
 * handle and the list of check threads, and readers receive copies. Dependency checks each run on
 * a thread of their own, which is kept until it is joined by the wait call or at exit.
 */
#include "platform/analytics/Analytics.h"

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform {
namespace {

struct AnalyticsState {
    std::mutex mutex;
    std::vector<AnalyticsRecord> records;
    std::FILE* file = nullptr;
    std::vector<std::thread> checks;

    // A check still running at exit is waited for: a joinable thread may not be destroyed.
    ~AnalyticsState() {
        for (std::thread& t : checks)
            if (t.joinable()) t.join();
    }
};

AnalyticsState& State() {
    // Built on first use and destroyed at exit, so code running earlier than main can already log.
    static AnalyticsState state;
    return state;
}

std::string ToJsonLine(const AnalyticsRecord& r) {
    // The ordered type writes keys in the order they are added, so the time comes first on each
    // line.
    nlohmann::ordered_json line;
    line["t"] = r.time;
    if (r.userProperty) {
        line["user_property"] = r.name;
        line["value"] = r.value;
    } else {
        line["event"] = r.name;
        if (!r.param.empty()) {
            line["param"] = r.param;
            line["value"] = r.value;
        }
    }
    // Invalid UTF-8 in a name or value is replaced, never thrown.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Record(AnalyticsRecord record) {
    record.time = engine::Time::RealtimeSinceStartup();
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        const std::string line = ToJsonLine(record) + "\n";
        // Flushed after each line, so what was written does not sit in the process's buffer if it
        // ends abruptly. A failed write is only logged; the record is still kept in memory.
        if (std::fwrite(line.data(), 1, line.size(), s.file) != line.size() || std::fflush(s.file) != 0)
            engine::Log::Error("analytics: writing event '{}' to analytics.jsonl failed", record.name);
    }
    // Moved last, since the line and the error message above still need the record.
    s.records.push_back(std::move(record));
}

}  // namespace

void Analytics::LogEvent(std::string_view name) {
    Record({0, false, std::string(name), {}, {}});
}

void Analytics::LogEvent(std::string_view name, std::string_view param, std::string_view value) {
    Record({0, false, std::string(name), std::string(param), std::string(value)});
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
    Record({0, true, std::string(key), {}, std::string(value)});
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(bool)> onAnswer) {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    s.checks.emplace_back([onAnswer = std::move(onAnswer)] {
        engine::Log::Info("analytics: dependencies available");
        if (onAnswer) onAnswer(true);
    });
}

void Analytics::WaitForDependencyChecks() {
    std::vector<std::thread> checks;
    {
        AnalyticsState& s = State();
        std::lock_guard lock(s.mutex);
        // The threads are taken out under the lock but joined after it is released: an onAnswer
        // that logs an event needs the same mutex, and joining with it held would deadlock.
        checks.swap(s.checks);
    }
    for (std::thread& t : checks)
        t.join();
}

bool Analytics::StartFile() {
    const std::string path = engine::Application::PersistentDataPath() + "analytics.jsonl";
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    // A second start keeps the open handle and succeeds. Append mode preserves lines from earlier
    // runs.
    if (s.file) return true;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        engine::Log::Error("analytics: cannot open '{}' for appending; events are kept in memory only", path);
        return false;
    }
    return true;
}

void Analytics::StopFile() {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Null sends later records to memory only and lets StartFile open the file again.
    s.file = nullptr;
}

std::vector<AnalyticsRecord> Analytics::Records() {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.records;
}

std::vector<std::string> Analytics::EventTexts() {
    std::vector<std::string> texts;
    // Works on a copy of the records, so the mutex is not held while the texts are built.
    for (const AnalyticsRecord& r : Records()) {
        if (r.userProperty) continue;
        texts.push_back(r.param.empty() ? r.name : r.name + " " + r.param + "=" + r.value);
    }
    return texts;
}

void Analytics::ClearRecords() {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    // Only the memory is cleared; lines already in the file stay.
    s.records.clear();
}

}  // namespace platform
