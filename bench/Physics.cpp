// Physics budget for one level: 10,000 sphere overlaps and 10,000 ray casts against 500 static colliders
// spread over 120 m by 120 m; and per frame for 64 and 256 characters: one cast each, the sync after each
// of them moved, and a fixed step with as many dynamic bodies among the colliders.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SeededRandom.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int kColliders = 500;
constexpr int kQueries = 10000;
constexpr float kSide = 120.0f;

class Level {
public:
    Level() : m_random(1234) {
        Runtime::Get().Reset();
        // A floor and walls, crates, barrels and pillars: 500 colliders in all.
        Spawn(Vector3(kSide / 2, -0.5f, kSide / 2))->AddComponent<BoxCollider>()->SetSize({kSide, 1, kSide});
        for (int i = 1; i < kColliders; ++i) {
            GameObject* object = Spawn({Uniform(0, kSide), Uniform(0, 3), Uniform(0, kSide)});
            props.push_back(object);
            object->transform().SetRotation(Quaternion::Euler(0, Uniform(0, 360), 0));
            object->SetLayer(i % 4);
            switch (i % 5) {
                case 0:
                    object->AddComponent<SphereCollider>()->SetRadius(Uniform(0.3f, 1.0f));
                    break;
                case 1:
                    object->AddComponent<CapsuleCollider>()->SetHeight(Uniform(1.0f, 2.5f));
                    break;
                default:
                    object->AddComponent<BoxCollider>()->SetSize(
                        {Uniform(0.5f, 8), Uniform(0.5f, 3), Uniform(0.3f, 2)});
                    break;
            }
        }
        for (int i = 0; i < kQueries; ++i) {
            const Vector3 origin(Uniform(0, kSide), Uniform(0.5f, 2.5f), Uniform(0, kSide));
            rays.emplace_back(origin, Vector3(Uniform(-1, 1), Uniform(-0.2f, 0.2f), Uniform(-1, 1)));
            centres.push_back(origin);
        }
        // A few frames, as a level has run before its queries: the broadphase settles its trees.
        for (int i = 0; i < 10; ++i)
            Runtime::Get().Step(0.02f);
    }

    // Drops capsules into the level until it holds `count`; the benchmark holds them awake by nudging.
    void AddBodies(int count) {
        while (static_cast<int>(bodies.size()) < count) {
            GameObject* object = Spawn({Uniform(5, kSide - 5), Uniform(3, 6), Uniform(5, kSide - 5)});
            object->AddComponent<CapsuleCollider>();
            bodies.push_back(object->AddComponent<Rigidbody>());
        }
    }

    std::vector<Ray> rays;
    std::vector<Vector3> centres;
    std::vector<Rigidbody*> bodies;
    std::vector<GameObject*> props;

private:
    float Uniform(float lo, float hi) { return lo + static_cast<float>(m_random.NextDouble()) * (hi - lo); }
    GameObject* Spawn(const Vector3& position) {
        GameObject* object = GameObject::Create("Prop");
        object->transform().SetPosition(position);
        return object;
    }

    SeededRandom m_random;
};

Level& TheLevel() {
    static Level level;
    return level;
}

void BM_RaycastNonAlloc10000(benchmark::State& state) {
    Level& level = TheLevel();
    std::array<RaycastHit, 16> hits;
    int total = 0;
    for (auto _ : state) {
        for (const Ray& ray : level.rays)
            total += Physics::RaycastNonAlloc(ray, hits, 50.0f);
    }
    benchmark::DoNotOptimize(total);
    state.counters["hits/cast"] =
        static_cast<double>(total) / (static_cast<double>(state.iterations()) * kQueries);
}
BENCHMARK(BM_RaycastNonAlloc10000)->Unit(benchmark::kMillisecond);

void BM_RaycastNearest10000(benchmark::State& state) {
    Level& level = TheLevel();
    RaycastHit hit;
    int total = 0;
    for (auto _ : state) {
        for (const Ray& ray : level.rays)
            total += Physics::Raycast(ray, hit, 50.0f) ? 1 : 0;
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_RaycastNearest10000)->Unit(benchmark::kMillisecond);

void BM_OverlapSphereNonAlloc10000(benchmark::State& state) {
    Level& level = TheLevel();
    std::array<Collider*, 32> found;
    int total = 0;
    for (auto _ : state) {
        for (const Vector3& centre : level.centres)
            total += Physics::OverlapSphereNonAlloc(centre, 1.5f, found);
    }
    benchmark::DoNotOptimize(total);
    state.counters["found/query"] =
        static_cast<double>(total) / (static_cast<double>(state.iterations()) * kQueries);
}
BENCHMARK(BM_OverlapSphereNonAlloc10000)->Unit(benchmark::kMillisecond);

// What each query above pays first: bringing the world up to date when nothing has moved.
void BM_SyncUnchanged10000(benchmark::State& state) {
    TheLevel();
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i)
            Physics::SyncTransforms();
    }
}
BENCHMARK(BM_SyncUnchanged10000)->Unit(benchmark::kMillisecond);

// What a query pays when a transform was written since the last one (a character moved, then looks around):
// one prop is nudged before each sync.
void BM_SyncAfterAMove10000(benchmark::State& state) {
    Level& level = TheLevel();
    Transform& prop = level.props.back()->transform();
    const Vector3 home = prop.position();
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            prop.SetPosition(home + Vector3(0, 0, (i & 1) != 0 ? 0.01f : 0.0f));
            Physics::SyncTransforms();
        }
    }
}
BENCHMARK(BM_SyncAfterAMove10000)->Unit(benchmark::kMillisecond);

// One frame of one fixed step (0.02 s) with 64 or 256 dynamic bodies among the 500 colliders, kept moving.
void BM_FixedStep(benchmark::State& state) {
    Level& level = TheLevel();
    const int count = static_cast<int>(state.range(0));
    level.AddBodies(count);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 25 == 0) {
            for (int i = 0; i < count; ++i)
                level.bodies[static_cast<size_t>(i)]->AddForce({0, 4, 1}, ForceMode::VelocityChange);
        }
        Runtime::Get().Step(0.02f);
    }
    state.SetLabel(std::to_string(level.bodies.size()) + " bodies in the world");
}
BENCHMARK(BM_FixedStep)->ArgName("bodies")->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// A frame's casts for 64 or 256 characters: one ray each, up to 16 hits; each frame takes the next rays of
// the 10,000, so that both counts cast the same mix.
void BM_CastsPerFrame(benchmark::State& state) {
    Level& level = TheLevel();
    const auto count = static_cast<size_t>(state.range(0));
    std::array<RaycastHit, 16> hits;
    int total = 0;
    size_t next = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i, next = (next + 1) % level.rays.size())
            total += Physics::RaycastNonAlloc(level.rays[next], hits, 50.0f);
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_CastsPerFrame)->ArgName("characters")->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// A frame's sync for 64 or 256 characters that moved: each of as many props is nudged, then one query
// brings the world up to date.
void BM_SyncAfterMovesPerFrame(benchmark::State& state) {
    Level& level = TheLevel();
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<Vector3> homes;
    for (size_t i = 0; i < count; ++i)
        homes.push_back(level.props[i]->transform().position());
    int frame = 0;
    for (auto _ : state) {
        const Vector3 nudge(0, 0, (++frame & 1) != 0 ? 0.01f : 0.0f);
        for (size_t i = 0; i < count; ++i)
            level.props[i]->transform().SetPosition(homes[i] + nudge);
        Physics::SyncTransforms();
    }
}
BENCHMARK(BM_SyncAfterMovesPerFrame)->ArgName("characters")->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
