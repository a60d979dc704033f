#pragma once

#include <bitset>
#include <cstddef>

namespace engine::detail {

// Held flags of N buttons between polls. A button pressed and released between two polls is reported held at
// the first poll and released at the next, so that no press is lost.
template <size_t N>
class LatchedButtons {
public:
    void Press(size_t i) {
        m_held.set(i);
        m_pressedSincePoll.set(i);
        m_releaseAfterPoll.reset(i);
    }
    void Release(size_t i) {
        if (m_pressedSincePoll.test(i))
            m_releaseAfterPoll.set(i);
        else
            m_held.reset(i);
    }
    void ReleaseAll() {
        m_held.reset();
        m_pressedSincePoll.reset();
        m_releaseAfterPoll.reset();
    }
    // The flags to report now; applies the releases that waited for this poll.
    std::bitset<N> Poll() {
        const std::bitset<N> reported = m_held;
        m_held &= ~m_releaseAfterPoll;
        m_pressedSincePoll.reset();
        m_releaseAfterPoll.reset();
        return reported;
    }

private:
    std::bitset<N> m_held, m_pressedSincePoll, m_releaseAfterPoll;
};

}  // namespace engine::detail
