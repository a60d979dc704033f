/*
 * Gives a test a fresh runtime and an empty call list, then passes spawning and stepping on to the
 * engine.
 */
#include "tests/support/TestWorld.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "tests/support/CallRecorder.h"

namespace test {

TestWorld::TestWorld() {
    engine::Runtime::Get().Reset();
    CallRecorder::Calls().clear();
}

// The log capture is a member and is destroyed after this body, so it is still in place during the
// final reset.
TestWorld::~TestWorld() {
    engine::Runtime::Get().Reset();
    CallRecorder::Calls().clear();
}

engine::GameObject& TestWorld::Spawn(std::string name) {
    return *engine::GameObject::Create(std::move(name));
}

void TestWorld::Step(float unscaledDt) {
    engine::Runtime::Get().Step(unscaledDt);
}

void TestWorld::Steps(int count, float unscaledDt) {
    for (int i = 0; i < count; ++i)
        Step(unscaledDt);
}

std::vector<std::string> TestWorld::Calls(std::initializer_list<std::string_view> callbacks) const {
    std::vector<std::string> out;
    for (const std::string& entry : CallRecorder::Calls()) {
        // Cuts at the last dot, so object names may contain dots: "a.b.Update" gives "Update".
        // Without a dot, npos + 1 wraps to 0 and the whole entry is compared.
        const std::string_view callback = std::string_view(entry).substr(entry.rfind('.') + 1);
        if (callbacks.size() == 0 ||
            std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end()) {
            out.push_back(entry);
        }
    }
    return out;
}

void TestWorld::ClearCalls() {
    CallRecorder::Calls().clear();
}

}  // namespace test
