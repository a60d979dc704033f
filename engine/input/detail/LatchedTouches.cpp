/*
 * Keeps one record per finger between polls; Down, Move and Up edit the records, and Poll copies
 * the contacts out and then applies the lifts that had to wait for it.
 */
#include "engine/input/detail/LatchedTouches.h"

#include <algorithm>

namespace engine::detail {

void LatchedTouches::Down(int fingerId, Vector2 position) {
    for (Finger& f : m_fingers)
        if (f.contact.fingerId == fingerId) {
            // The fresh record drops a lift still waiting, so a finger back before the poll stays
            // a single contact.
            f = Finger{{fingerId, position}, true, false, false};
            return;
        }
    m_fingers.push_back(Finger{{fingerId, position}, true, false, false});
}

void LatchedTouches::Move(int fingerId, Vector2 position) {
    for (Finger& f : m_fingers)
        if (f.contact.fingerId == fingerId && !f.liftAfterPoll) {
            f.contact.position = position;
            f.movedSincePoll = true;
        }
}

void LatchedTouches::Up(int fingerId) {
    for (auto it = m_fingers.begin(); it != m_fingers.end(); ++it)
        if (it->contact.fingerId == fingerId) {
            // The coming poll still has to show this touch or its last position; with neither flag
            // set the previous poll already did, so the finger goes at once.
            if (it->downSincePoll || it->movedSincePoll)
                it->liftAfterPoll = true;
            else
                m_fingers.erase(it);
            return;
        }
}

bool LatchedTouches::IsDown(int fingerId) const {
    return std::any_of(m_fingers.begin(), m_fingers.end(),
                       [&](const Finger& f) { return f.contact.fingerId == fingerId && !f.liftAfterPoll; });
}

std::vector<TouchContact> LatchedTouches::Poll() {
    std::vector<TouchContact> reported;
    reported.reserve(m_fingers.size());
    for (const Finger& f : m_fingers)
        reported.push_back(f.contact);
    std::erase_if(m_fingers, [](const Finger& f) { return f.liftAfterPoll; });
    for (Finger& f : m_fingers)
        f.downSincePoll = f.movedSincePoll = false;
    return reported;
}

}  // namespace engine::detail
