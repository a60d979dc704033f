#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

namespace detail {
void LogListenerException(const char* what);
// Unique in the run, across all events, so that a token can only ever remove its own subscription.
std::uint64_t NextEventTokenId();
}  // namespace detail

// Names one subscription of one event (no two subscriptions of any events share a token); 0 names none.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

// A list of listeners called in subscription order. A raise calls the listeners present when it began,
// minus any removed since; raises may nest. A listener bound to a holder object is dropped once the
// holder is destroyed. A listener that throws is logged and the raise goes on. Main thread only.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Listener listener) { return Add(std::move(listener), Handle<Object>(), false); }
    // Dropped when `holder` is destroyed.
    EventToken Subscribe(const Object& holder, Listener listener) {
        return Add(std::move(listener), Handle<Object>(const_cast<Object*>(&holder)), true);
    }
    // False when the token names no current subscription of this event.
    bool Unsubscribe(EventToken token) {
        for (auto& entry : m_entries) {
            if (entry->token == token && !entry->removed) {
                entry->removed = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& entry : m_entries)
            entry->removed = true;
        Compact();
    }
    // Current subscriptions (holders already destroyed are still counted until the next raise).
    int Count() const {
        int count = 0;
        for (const auto& entry : m_entries)
            count += entry->removed ? 0 : 1;
        return count;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        const std::size_t present = m_entries.size();
        ++m_raiseDepth;
        for (std::size_t i = 0; i < present; ++i) {
            Entry& entry = *m_entries[i];
            if (entry.removed) continue;
            if (entry.bound && !entry.holder) {
                entry.removed = true;
                continue;
            }
            try {
                entry.listener(args...);
            } catch (const std::exception& e) {
                detail::LogListenerException(e.what());
            } catch (...) {
                detail::LogListenerException("unknown exception");
            }
        }
        --m_raiseDepth;
        Compact();
    }

private:
    struct Entry {
        EventToken token;
        Listener listener;
        Handle<Object> holder;
        bool bound = false;
        bool removed = false;
    };

    EventToken Add(Listener listener, Handle<Object> holder, bool bound) {
        auto entry = std::make_unique<Entry>();
        entry->token = EventToken{detail::NextEventTokenId()};
        entry->listener = std::move(listener);
        entry->holder = holder;
        entry->bound = bound;
        m_entries.push_back(std::move(entry));
        return m_entries.back()->token;
    }
    // Removed entries are freed only when no raise is running, so a running listener stays alive.
    void Compact() {
        if (m_raiseDepth > 0) return;
        std::erase_if(m_entries, [](const auto& entry) { return entry->removed; });
    }

    std::vector<std::unique_ptr<Entry>> m_entries;
    int m_raiseDepth = 0;
};

}  // namespace engine
