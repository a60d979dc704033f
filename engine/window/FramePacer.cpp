/*
 * Works out the interval the loop must keep, then the wait that holds frames to it.
 */
#include "engine/window/FramePacer.h"

namespace engine {

double FramePacer::IntervalFor(int vSyncCount, bool swapWaits, int targetFrameRate) {
    constexpr int kFallbackRate = 60;
    if (vSyncCount > 0) {
        if (swapWaits) return 0.0;
        return 1.0 / (targetFrameRate > 0 ? targetFrameRate : kFallbackRate);
    }
    return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
}

double FramePacer::WaitBeforeNextFrame(double now, double interval) {
    if (interval <= 0.0) {
        m_nextStart = -1.0;
        return 0.0;
    }
    // With interval 0.02, a call at 10.00 waits 0.02; the next, at 10.03, waits 0.01 because its
    // start is 10.04.
    m_nextStart = m_nextStart < 0.0 ? now + interval : m_nextStart + interval;
    if (m_nextStart < now) m_nextStart = now;
    return m_nextStart - now;
}

}  // namespace engine
