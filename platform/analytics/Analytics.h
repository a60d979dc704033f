#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One analytics line: an event with at most one text parameter, or a user property.
struct AnalyticsRecord {
    double time = 0;  // real seconds since start-up
    bool userProperty = false;
    std::string name;   // the event's name, or the property's key
    std::string param;  // the event's parameter name; empty when it has none
    std::string value;  // the parameter's or the property's value

    bool operator==(const AnalyticsRecord&) const = default;
};

// The analytics service stand-in: events and user properties kept in memory in order (for tests) and,
// once StartFile has run, appended as JSON lines to "analytics.jsonl" in the data folder:
//   {"t":1.5,"event":"Name"}   {"t":1.5,"event":"Name","param":"key","value":"text"}
//   {"t":1.5,"user_property":"key","value":"text"}
// Safe from any thread.
class Analytics {
public:
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view param, std::string_view value);
    static void SetUserProperty(std::string_view key, std::string_view value);

    // Asks whether the service's dependencies are present. The answer comes on a worker thread, is logged
    // there and handed to onAnswer (which must only log or post to the main thread). The stand-in always
    // answers that they are available.
    static void CheckAndFixDependenciesAsync(std::function<void(bool available)> onAnswer = {});
    // Waits for the answer of every check started so far (quit, tests).
    static void WaitForDependencyChecks();

    // Opens (appends to) "analytics.jsonl" in Application::PersistentDataPath(); false, logged, when it
    // cannot. Without it, records are kept in memory only.
    static bool StartFile();
    static void StopFile();

    static std::vector<AnalyticsRecord> Records();
    // Only the events (not the user properties), as "Name" or "Name param=value".
    static std::vector<std::string> EventTexts();
    static void ClearRecords();
};

}  // namespace platform
