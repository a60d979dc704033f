#pragma once

namespace game {

// How many objects of class T exist (made and not yet freed), counted by a LiveCount member of a base of T,
// so that a scene search for a T can be skipped while there is none. Main thread only.
template <class T>
class LiveCount {
public:
    LiveCount() { ++s_count; }
    LiveCount(const LiveCount&) { ++s_count; }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { --s_count; }

    static bool Any() { return s_count > 0; }

private:
    static inline int s_count = 0;
};

}  // namespace game
