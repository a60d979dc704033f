/*
 * Plays a weapon's firing sound in stages: an attack clip, a loop, then a decay clip. Awake finds
 * the two audio sources and the fire-event source, Play starts the Stages routine, and Stop only
 * raises a flag that the routine reads. Attack and decay share one source while the loop has its
 * own. The routine checks its state once per frame, and its handles after each wait.
 */
#include "game/effects/AttackDecayAudioEffect.h"

#include "engine/audio/AudioSettings.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

// A missing clip counts as zero seconds, so the time sums below need no null check.
double Length(const std::shared_ptr<const engine::AudioClip>& clip) {
    return clip != nullptr ? static_cast<double>(clip->length()) : 0.0;
}

// The event's next clip and a volume from it, on `source`; silence without an event.
void Prepare(const std::shared_ptr<RandomAudioEvent>& event, engine::AudioSource& source) {
    source.clip = event != nullptr ? event->NextClip() : nullptr;
    if (event != nullptr) source.volume = event->GetVolume();
}

}  // namespace

void AttackDecayAudioEffect::Fields(engine::FieldTable<AttackDecayAudioEffect>& t) {
    t.Add("IsLoop", &AttackDecayAudioEffect::IsLoop);
    t.Add("MainLoop", &AttackDecayAudioEffect::MainLoop);
    t.Add("Attack", &AttackDecayAudioEffect::Attack);
    t.Add("Decay", &AttackDecayAudioEffect::Decay);
    t.Add("DecayNoFire", &AttackDecayAudioEffect::DecayNoFire);
}

void AttackDecayAudioEffect::Awake() {
    // The search starts at the parent because the sources and the fire-event owner are looked up
    // around this object, not on it. Without a parent or a holder no sources are assigned here,
    // and Play returns early while either is missing.
    engine::Transform* parent = transform().parent();
    if (parent == nullptr) return;
    owner = parent->gameObject().GetComponentInParent<IFireEventSource>(true);
    AttackDecayAudioSource* holder =
        parent->gameObject().GetComponentInChildren<AttackDecayAudioSource>(true);
    attackDecayAudioSource = holder;
    if (holder == nullptr) return;
    AudioSourceAttackDecay = holder->AudioSourceAttackDecay;
    AudioSourceLoop = holder->AudioSourceLoop;
}

void AttackDecayAudioEffect::OnDisable() {
    if (engine::AudioSource* source = AudioSourceAttackDecay.Get()) source->Stop();
    if (engine::AudioSource* source = AudioSourceLoop.Get()) source->Stop();
}

void AttackDecayAudioEffect::SetRange(float min, float max) {
    // Both sources get the same falloff, so all stages carry over the same distance.
    for (engine::AudioSource* source : {AudioSourceAttackDecay.Get(), AudioSourceLoop.Get()}) {
        if (source == nullptr) continue;
        source->spatialBlend = 1.0f;
        source->rolloffMode = engine::AudioRolloffMode::Linear;
        source->minDistance = min;
        source->maxDistance = max;
    }
}

void AttackDecayAudioEffect::Play() {
    engine::AudioSource* attack = AudioSourceAttackDecay.Get();
    engine::AudioSource* loop = AudioSourceLoop.Get();
    if (attack == nullptr || loop == nullptr) return;
    // The flag alone is not enough: OnDisable silences the sources without clearing IsPlaying, and
    // a later Play must still be able to start.
    if (IsPlaying && (attack->isPlaying() || loop->isPlaying())) return;
    IsStopped = false;
    // The old routine is stopped first, since two routines would drive the same sources. This is
    // also how a new Play cuts off a decay still sounding.
    m_routine.Stop();
    m_routine = StartRoutine(Stages());
}

void AttackDecayAudioEffect::Stop() {
    // Nothing is silenced here; the routine ends the loop when it next checks the flag, then plays
    // the decay.
    IsStopped = true;
}

void AttackDecayAudioEffect::StartLoop(engine::AudioSource& loop) {
    if (loop.isPlaying() || loop.clip == nullptr) return;
    loop.Play();
    // Marks when the current clip runs out: started at 10.0 with a 2.5 second clip, it is due for
    // a change at 12.5.
    if (IsLoop) loopChangeTime = engine::AudioSettings::dspTime() + Length(loop.clip);
}

bool AttackDecayAudioEffect::FireEvent() const {
    const IFireEventSource* holder = owner.Get();
    return holder != nullptr && holder->IsFireEvent();
}

engine::Routine AttackDecayAudioEffect::Stages() {
    // Both sources live on the weapon's sound object, which outlives this routine only with the weapon.
    engine::AudioSource* attack = AudioSourceAttackDecay.Get();
    engine::AudioSource* loop = AudioSourceLoop.Get();
    if (attack == nullptr || loop == nullptr) co_return;

    attack->loop = false;
    Prepare(Attack, *attack);
    IsPlaying = true;
    loop->loop = IsLoop;
    Prepare(MainLoop, *loop);
    // A shot already reported at the start skips the attack sound and goes straight to the loop.
    if (FireEvent()) {
        attack->Stop();
        StartLoop(*loop);
    } else if (Attack != nullptr) {
        Attack->Play(*attack);
    }
    // The loop stage lasts at least as long as the attack clip actually played.
    const double loopEnd = engine::AudioSettings::dspTime() + Length(attack->clip);

    while (attack->isPlaying()) {
        co_await engine::NextFrame{};
        // The objects may be destroyed while the routine waits, so the handles are tested before
        // the raw pointers are used again.
        if (!AudioSourceAttackDecay || !AudioSourceLoop) co_return;
        if (IsStopped) {
            loop->Stop();
            break;
        }
        if (FireEvent()) {
            StartLoop(*loop);
            break;
        }
    }

    bool firedDuringLoop = false;
    while (!IsStopped && (loop->isPlaying() || engine::AudioSettings::dspTime() < loopEnd)) {
        // No frame passes between leaving the attack stage and the first pass here, so the shot
        // that ended the attack can also select Decay.
        if (FireEvent()) firedDuringLoop = true;
        const double now = engine::AudioSettings::dspTime();
        // When the clip's time is up the event supplies another one, and the next change is timed
        // from its length. A null clip adds 0, so the following pass tries again.
        if (IsLoop && now >= loopChangeTime) {
            Prepare(MainLoop, *loop);
            loopChangeTime = now + Length(loop->clip);
            if (!loop->isPlaying() && loop->clip != nullptr) loop->Play();
        }
        co_await engine::NextFrame{};
        if (!AudioSourceAttackDecay || !AudioSourceLoop) co_return;
    }

    loop->Stop();
    // Cleared before the decay starts, so Play is free to restart the sequence during the tail.
    IsPlaying = false;
    Prepare(firedDuringLoop ? Decay : DecayNoFire, *attack);
    attack->Stop();
    if (attack->clip != nullptr) attack->Play();
    while (attack->isPlaying()) {
        co_await engine::NextFrame{};
        // Only the attack source matters by now, because the loop source is no longer touched.
        if (!AudioSourceAttackDecay) co_return;
    }
}

}  // namespace game
