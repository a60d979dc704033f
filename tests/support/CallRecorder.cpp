/*
 * Appends callback entries to one static list that outlives a single test, so it has to be cleared
 * between tests.
 */
#include "tests/support/CallRecorder.h"

#include "engine/core/GameObject.h"

namespace test {

std::vector<std::string>& CallRecorder::Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void CallRecorder::Record(std::string entry) {
    Calls().push_back(std::move(entry));
}

void CallRecorder::Note(std::string_view callback) {
    // Recorded before the hook runs, so entries added by the hook come after this one.
    Record(gameObject().name() + "." + std::string(callback));
    if (onCall) onCall(*this, callback);
}

}  // namespace test
