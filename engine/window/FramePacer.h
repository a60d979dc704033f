#pragma once

namespace engine {

// Keeps the window's frames to a steady rate when the buffer swap does not wait for the display itself.
class FramePacer {
public:
    // Seconds between frame starts that the loop must keep itself: 0 when vertical sync paces the frames
    // (vSyncCount > 0 and the swap waits) or when nothing asks for a rate (no vertical sync, target -1).
    // Vertical sync that the display refuses falls back to the target rate, or 60 frames a second.
    static double IntervalFor(int vSyncCount, bool swapWaits, int targetFrameRate);

    // Called as a frame ends, with the clock now and the interval (seconds): how long to wait before the
    // next frame starts. Frames start on a steady beat; a loop that has fallen behind starts the next frame
    // at once and keeps the beat from there, never rushing frames to catch up.
    double WaitBeforeNextFrame(double now, double interval);

private:
    double m_nextStart = -1.0;  // < 0: no beat yet
};

}  // namespace engine
