#pragma once

#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"

namespace test {

// Subscribes to an event for its own lifetime and keeps the arguments of every raise. Destroy it before
// the event.
template <class... Args>
class EventRecorder {
public:
    using Call = std::tuple<std::decay_t<Args>...>;

    explicit EventRecorder(engine::Event<Args...>& event) : m_event(event) {
        m_token = event.Subscribe([this](Args... args) { m_calls.emplace_back(args...); });
    }
    ~EventRecorder() { m_event.Unsubscribe(m_token); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<Call>& calls() const { return m_calls; }
    int count() const { return static_cast<int>(m_calls.size()); }
    bool empty() const { return m_calls.empty(); }
    const Call& last() const { return m_calls.back(); }
    void Clear() { m_calls.clear(); }

private:
    engine::Event<Args...>& m_event;
    engine::EventToken m_token;
    std::vector<Call> m_calls;
};

}  // namespace test
