/*
 * Gathers work and interval times in two parallel lists and reports their medians in milliseconds.
 */
#include "engine/window/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

void FrameStats::Add(double work, double interval) {
    m_work.push_back(work);
    m_interval.push_back(interval);
}

// Takes a copy because nth_element reorders it. For {4, 1, 3, 2} the middle index is 2, giving 3.
double FrameStats::Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::string FrameStats::Summary() const {
    return fmt::format("frames {}: median frame time {:.3f} ms (work), median frame interval {:.3f} ms",
                       count(), MedianWork() * 1000.0, MedianInterval() * 1000.0);
}

}  // namespace engine
