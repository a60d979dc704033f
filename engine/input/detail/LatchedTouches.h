#pragma once

#include <vector>

#include "engine/input/InputSnapshot.h"

namespace engine::detail {

// Fingers on the screen between polls, latched like LatchedButtons: a finger that touches and lifts between
// two polls is reported at the first and gone at the next, and one that moves and lifts is reported at where
// it lifted first.
class LatchedTouches {
public:
    void Down(int fingerId, Vector2 position);
    void Move(int fingerId, Vector2 position);
    void Up(int fingerId);
    bool IsDown(int fingerId) const;
    std::vector<TouchContact> Poll();

private:
    struct Finger {
        TouchContact contact;
        bool downSincePoll = false;
        bool movedSincePoll = false;
        bool liftAfterPoll = false;
    };
    std::vector<Finger> m_fingers;
};

}  // namespace engine::detail
