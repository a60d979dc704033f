#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"

namespace test {

// A headless world for one test: resets the runtime before and after, captures the log, spawns objects and
// steps frames with chosen deltas through Runtime::Step.
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::GameObject& Spawn(std::string name);
    // A new object with one T.
    template <class T>
    T& Spawn(std::string name) {
        return *Spawn(std::move(name)).AddComponent<T>();
    }

    void Step(float unscaledDt = kFrame);
    void Steps(int count, float unscaledDt = kFrame);

    // CallRecorder's entries, only those whose callback is in `callbacks` (all when empty).
    std::vector<std::string> Calls(std::initializer_list<std::string_view> callbacks = {}) const;
    void ClearCalls();

    engine::ScopedLogCapture& log() { return m_log; }

private:
    engine::ScopedLogCapture m_log;
};

}  // namespace test
