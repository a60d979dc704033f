#include "game/effects/ParticleFXSystem.h"

#include "engine/core/Log.h"

namespace game {

void ParticleFXSystem::Fields(engine::FieldTable<ParticleFXSystem>& t) {
    t.Add("UISource", &ParticleFXSystem::UISource);
    t.Add("mixer", &ParticleFXSystem::mixer);
    t.Add("Sounds", &ParticleFXSystem::Sounds);
}

void ParticleFXSystem::PlayUI(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (clip == nullptr) return;
    if (engine::AudioSource* source = UISource.Get()) {
        source->PlayOneShot(clip);
    } else {
        engine::Log::Warning("ParticleFXSystem: no UISource to play '{}'", clip->name());
    }
}

}  // namespace game
