/*
 * Declares a record of shared audio clips for the interface and binds each clip to a JSON key
 * equal to its member name. The class only holds the clips; playing them is left to whoever reads
 * the record.
 */
#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"

namespace game {

// The base of sound packs (no fields).
class SoundsPackConfig : public engine::Asset {};

// The interface sounds, read by the game states and screens.
class UISoundsPackConfig final : public SoundsPackConfig {
public:
    // Every clip pointer starts out null, so a reader must allow for a sound that was not
    // authored.
    std::shared_ptr<engine::AudioClip> ButtonClickAudio;
    std::shared_ptr<engine::AudioClip> HudNotificationNotice;
    std::shared_ptr<engine::AudioClip> Tick;
    std::shared_ptr<engine::AudioClip> Purchase;
    std::shared_ptr<engine::AudioClip> Reward;
    std::shared_ptr<engine::AudioClip> Victory;
    std::shared_ptr<engine::AudioClip> Dialog;
    std::shared_ptr<engine::AudioClip> EmptyClip;

    // A new clip needs both a member and a line here, since a member without a binding is not
    // filled from the authored file.
    static void Fields(engine::RecordFields<UISoundsPackConfig>& f) {
        f.Add("ButtonClickAudio", &UISoundsPackConfig::ButtonClickAudio);
        f.Add("HudNotificationNotice", &UISoundsPackConfig::HudNotificationNotice);
        f.Add("Tick", &UISoundsPackConfig::Tick);
        f.Add("Purchase", &UISoundsPackConfig::Purchase);
        f.Add("Reward", &UISoundsPackConfig::Reward);
        f.Add("Victory", &UISoundsPackConfig::Victory);
        f.Add("Dialog", &UISoundsPackConfig::Dialog);
        f.Add("EmptyClip", &UISoundsPackConfig::EmptyClip);
    }
};

}  // namespace game
