/*
 * Simulates the particles of one system and converts its settings to and from JSON. Advance ages
 * and moves the live particles, drops the dead ones, then turns the emission rate into whole
 * particles that EmitOne appends to m_particles. Play and Pause only set the flags and clock that
 * Advance and isEmitting read, so their effect shows at the next step. OnEnable registers the
 * system with RenderSystem, and OnDisable clears it before taking it out again.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

// Each module reads as a JSON object; a missing key keeps its value.
template <class T>
void ReadKey(const nlohmann::json& json, const char* key, T& value) {
    // An explicit null counts as missing. A value of the wrong type makes get throw, leaving the
    // field unchanged.
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) value = it->get<T>();
}

}  // namespace

// The JSON library finds these converters by argument-dependent lookup, so they must stay in the
// namespace of the module types.
void from_json(const nlohmann::json& json, ParticleSystem::MainModule& main) {
    ReadKey(json, "duration", main.duration);
    ReadKey(json, "loop", main.loop);
    ReadKey(json, "startLifetime", main.startLifetime);
    ReadKey(json, "startSpeed", main.startSpeed);
    ReadKey(json, "startSize", main.startSize);
    // Channels are read one by one: {"a": 0.5} changes only the alpha and keeps the other three. A
    // startColor that is not an object is ignored.
    if (const auto it = json.find("startColor"); it != json.end() && it->is_object()) {
        ReadKey(*it, "r", main.startColor.r);
        ReadKey(*it, "g", main.startColor.g);
        ReadKey(*it, "b", main.startColor.b);
        ReadKey(*it, "a", main.startColor.a);
    }
    ReadKey(json, "gravityModifier", main.gravityModifier);
    ReadKey(json, "maxParticles", main.maxParticles);
    ReadKey(json, "simulationSpace", main.simulationSpace);
    ReadKey(json, "playOnAwake", main.playOnAwake);
    ReadKey(json, "useUnscaledTime", main.useUnscaledTime);
    ReadKey(json, "simulationSpeed", main.simulationSpeed);
}

// Keys must match those in from_json above, or a saved value would be skipped on loading.
void to_json(nlohmann::json& json, const ParticleSystem::MainModule& main) {
    const Color& c = main.startColor;
    json = {{"duration", main.duration},
            {"loop", main.loop},
            {"startLifetime", main.startLifetime},
            {"startSpeed", main.startSpeed},
            {"startSize", main.startSize},
            {"startColor", {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}},
            {"gravityModifier", main.gravityModifier},
            {"maxParticles", main.maxParticles},
            {"simulationSpace", main.simulationSpace},
            {"playOnAwake", main.playOnAwake},
            {"useUnscaledTime", main.useUnscaledTime},
            {"simulationSpeed", main.simulationSpeed}};
}

void from_json(const nlohmann::json& json, ParticleSystem::EmissionModule& emission) {
    ReadKey(json, "enabled", emission.enabled);
    ReadKey(json, "rateOverTime", emission.rateOverTime);
}

void to_json(nlohmann::json& json, const ParticleSystem::EmissionModule& emission) {
    json = {{"enabled", emission.enabled}, {"rateOverTime", emission.rateOverTime}};
}

void from_json(const nlohmann::json& json, ParticleSystem::ShapeModule& shape) {
    ReadKey(json, "angle", shape.angle);
}

void to_json(nlohmann::json& json, const ParticleSystem::ShapeModule& shape) {
    json = {{"angle", shape.angle}};
}

void ParticleSystem::Fields(FieldTable<ParticleSystem>& t) {
    t.Add("main", &ParticleSystem::main);
    t.Add("emission", &ParticleSystem::emission);
    t.Add("shape", &ParticleSystem::shape);
    t.Add("randomSeed", &ParticleSystem::randomSeed);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Clear", &ParticleSystem::Clear);
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // The systems are gathered first and the action runs afterwards, so it never runs in the
    // middle of the search.
    std::vector<ParticleSystem*> systems;
    GetComponentsInChildren(systems);
    if (systems.empty()) systems.push_back(this);  // this object itself is inactive
    for (ParticleSystem* system : systems)
        action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        if (!system.gameObject().activeInHierarchy()) {
            Log::Warning("ParticleSystem on '{}': Play on an inactive object does nothing",
                         system.gameObject().name());
            return;
        }
        // Resuming keeps m_time and m_emitOwed, so the cycle goes on from where it was paused.
        if (system.m_paused) {
            system.m_paused = false;
            return;
        }
        // A second Play on a running system must not restart its cycle.
        if (system.m_playing) return;
        system.m_playing = true;
        system.m_time = 0.0f;
        system.m_emitOwed = 0.0f;
    });
}

// With StopEmitting the live particles stay, and Advance goes on moving them until their lifetimes
// run out.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
        system.m_playing = false;
        system.m_paused = false;
        system.m_time = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.m_particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.m_paused = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.m_particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

// A count of zero or less adds nothing. Particles beyond main.maxParticles are dropped silently by
// EmitOne.
void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i)
        EmitOne(params);
}

void ParticleSystem::EmitOne(const EmitParams& params) {
    if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
    // A direction inside the cone around forward, uniform over the cone's cap.
    const float cosAngle = std::cos(std::clamp(shape.angle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps in the cosine cover equal areas of a sphere, whereas a uniform angle would crowd
    // particles around the axis. With angle 25 the cosine runs from 1 to about 0.906; a draw of
    // 0.5 gives 0.953, about 17.6 degrees off the axis.
    const float cosTheta = 1.0f - static_cast<float>(m_random.NextDouble()) * (1.0f - cosAngle);
    // The max keeps rounding from putting a slightly negative number under the root, which would
    // give NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * Mathf::PI * static_cast<float>(m_random.NextDouble());
    Vector3 direction{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    Vector3 origin;
    // In World space the particle must take the object's pose now, since it no longer follows the
    // object later. In Local space it starts at the origin, and ParticleBounds applies the
    // transform when it is needed.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        direction = transform().rotation() * direction;
        origin = transform().position();
    }
    Particle particle;
    particle.position = params.position.value_or(origin);
    particle.velocity = params.velocity.value_or(direction * main.startSpeed);
    particle.startLifetime = params.startLifetime.value_or(main.startLifetime);
    particle.remainingLifetime = particle.startLifetime;
    particle.size = params.startSize.value_or(main.startSize);
    particle.color = params.startColor.value_or(main.startColor);
    // A particle with a zero, negative or NaN lifetime is never stored.
    if (particle.remainingLifetime > 0.0f) m_particles.push_back(particle);
}

bool ParticleSystem::isEmitting() const {
    // A one-shot system stops emitting once its clock reaches the duration, though it may still
    // count as playing while particles live.
    return m_playing && !m_paused && emission.enabled && (main.loop || m_time < main.duration);
}

void ParticleSystem::Advance(float seconds) {
    // Written as a negated comparison so that a NaN step is rejected along with zero and negative
    // ones.
    if (m_paused || !(seconds > 0.0f)) return;
    const Vector3 gravity = Vector3::Down() * (kGravity * main.gravityModifier * seconds);
    for (Particle& particle : m_particles) {
        particle.remainingLifetime -= seconds;
        // Velocity changes before position, so the move already uses this step's gravity.
        particle.velocity += gravity;
        particle.position += particle.velocity * seconds;
    }
    // The dead go before emission, which frees their places under main.maxParticles for this
    // step's new particles. Those are added after the loop above and so do not age until the next
    // step.
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (!m_playing) return;
    if (isEmitting()) {
        const float rate = emission.rateOverTime > 0.0f ? emission.rateOverTime : 0.0f;  // NaN emits nothing
        // The fraction carries over so that low rates still emit. At 10 per second and steps of
        // 0.016 s, each step owes 0.16; the seventh brings it to 1.12, emits one particle and
        // keeps 0.12.
        m_emitOwed += rate * seconds;
        const float whole = std::floor(m_emitOwed);
        m_emitOwed -= whole;
        // Capped while still a float, because converting a float too large for int is undefined.
        // No more than maxParticles could be added anyway.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(main.maxParticles))));
    }
    m_time += seconds;
    // Handled before the loop case, since fmod with a zero duration would make the clock NaN.
    if (main.duration <= 0.0f) {
        m_time = 0.0f;
    } else if (main.loop) {
        // The remainder keeps the overshoot: with a duration of 5, a clock of 5.02 becomes 0.02
        // rather than 0.
        m_time = std::fmod(m_time, main.duration);
    } else if (m_time >= main.duration) {
        m_time = main.duration;
        if (m_particles.empty()) m_playing = false;  // a one-shot system ends by itself
    }
}

Bounds ParticleSystem::ParticleBounds() const {
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const auto place = [&](const Vector3& p) { return world ? p : transform().TransformPoint(p); };
    if (m_particles.empty()) return Bounds(transform().position(), Vector3::Zero());
    // The box starts at a particle, not at the system, so a system far from its World-space
    // particles does not stretch it.
    Bounds box(place(m_particles.front().position), Vector3::Zero());
    float largest = 0.0f;
    for (const Particle& particle : m_particles) {
        box.Encapsulate(place(particle.position));
        largest = std::max(largest, particle.size);
    }
    // The points alone ignore how large particles are drawn, so the box grows by the largest size.
    box.Expand(largest);
    return box;
}

void ParticleSystem::Awake() {
    // A fixed non-zero seed repeats the same directions for the same sequence of emissions; zero
    // lets each instance differ.
    m_random = SeededRandom(randomSeed != 0 ? randomSeed : GetInstanceID());
    if (!GetComponent<ParticleSystemRenderer>()) gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    RenderSystem::Get().Add(*this);
    // Only this system is started, as systems on child objects have their own OnEnable and their
    // own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Stopping also lifts a pause, so the next Play begins a new cycle instead of resuming the old
    // one.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    RenderSystem::Get().Remove(*this);
}

}  // namespace engine
