#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Where the game is heard from: placed sources are attenuated by their distance from the current listener
// and panned by their side of it. Without a listener every source is heard as if unplaced.
class AudioListener final : public Behaviour {
public:
    // The enabled listener that was enabled first; nullptr if none.
    static AudioListener* Current();
    // Factor on everything heard, 0..1.
    static float volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
