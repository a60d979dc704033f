#pragma once

#include <string>
#include <vector>

namespace engine {

// Frame times of a run, for --stats: the work of each frame (input, the frame's phases, drawing and the
// swap) and the whole interval from one frame start to the next (the wait for the display included).
class FrameStats {
public:
    // Seconds.
    void Add(double work, double interval);
    int count() const { return static_cast<int>(m_work.size()); }
    // Seconds; 0 without frames. The upper middle value for an even count.
    double MedianWork() const { return Median(m_work); }
    double MedianInterval() const { return Median(m_interval); }
    // One line for the log and the terminal.
    std::string Summary() const;

private:
    static double Median(std::vector<double> values);

    std::vector<double> m_work;
    std::vector<double> m_interval;
};

}  // namespace engine
