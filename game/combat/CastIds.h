#pragma once

#include <cstdint>
#include <unordered_map>

namespace game {

// The cast ids of the damage events: one per firearm volley, one per weapon swing. An id is never 0 and
// is never handed out twice in a run (it wraps only after 2^31 - 1 casts), so no two weapons share one and
// every event of a cast is de-duplicated and logged. Not saved. Main thread only.
class CastIds {
public:
    // A fresh id: one volley's projectiles all carry it.
    static int Next();
    // The id of the weapon's swing in `frame`: every hit component the weapon starts in one frame shares
    // it, a swing in a later frame gets a fresh one.
    static int ForSwing(int weaponId, std::int64_t frame);
    // Forgets the weapons' last swings (at a zone change); ids already handed out stay used.
    static void ForgetSwings();

private:
    struct Swing {
        std::int64_t frame = 0;
        int id = 0;
    };
    static inline int s_last = 0;
    static inline std::unordered_map<int, Swing> s_swings;
};

}  // namespace game
