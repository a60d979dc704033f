#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/SeededRandom.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// One live particle, in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;                // m/s
    float startLifetime = 0.0f;      // s
    float remainingLifetime = 0.0f;  // s
    float size = 1.0f;               // m
    Color color = Color::White();
};

// Emits and ages particles on game (scaled) time, in the Render phase, before visibility. A system emits from
// its position along its forward axis, inside a cone. Deactivating its object stops and clears it; with
// main.playOnAwake it plays again at each activation. A ParticleSystemRenderer comes with it.
class ParticleSystem final : public Component {
public:
    struct MainModule {
        float duration = 5.0f;  // s, one emission cycle
        bool loop = true;
        float startLifetime = 5.0f;  // s
        float startSpeed = 5.0f;     // m/s
        float startSize = 1.0f;      // m
        Color startColor = Color::White();
        float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        float simulationSpeed = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second while emitting
    };
    struct ShapeModule {
        float angle = 25.0f;  // degrees between forward and the cone's side
    };
    // What an Emit call sets instead of the main module's start values; position and velocity in the
    // simulation space.
    struct EmitParams {
        std::optional<Vector3> position;
        std::optional<Vector3> velocity;
        std::optional<float> startSize;
        std::optional<float> startLifetime;
        std::optional<Color> startColor;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    int randomSeed = 0;  // 0: from the instance id

    // Starts (or resumes) emitting; withChildren also every system on active objects below.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds `count` particles now (playing or not), up to main.maxParticles.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isEmitting() const;
    // Not playing, not paused, and no particle left.
    bool isStopped() const { return !m_playing && !m_paused && m_particles.empty(); }
    // Playing, or particles still alive.
    bool IsAlive() const { return isPlaying() || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }
    // The box around every particle in world space (a point at the system's position when there is none).
    Bounds ParticleBounds() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldTable<ParticleSystem>& t);

private:
    friend class RenderSystem;
    // One step of `seconds` of the system's own clock (already scaled).
    void Advance(float seconds);
    void EmitOne(const EmitParams& params);
    template <class F>
    void ForEachSystem(bool withChildren, F&& action);

    std::vector<Particle> m_particles;
    SeededRandom m_random{0};
    float m_time = 0.0f;
    float m_emitOwed = 0.0f;  // fraction of a particle not emitted yet
    bool m_playing = false;
    bool m_paused = false;
};

}  // namespace engine
