// The frame loop's own cost: Runtime::Step over objects whose behaviours do nothing.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// Times Runtime::Step over a crowd of objects that each carry one behaviour, and separately the
// creation of objects with a Destroy call for each behaviour. FrameLoop is run with a behaviour
// that overrides nothing and with one whose Update is empty, so the gap between the two is the
// price of calling Update. The benches share the single Runtime and reset it before and after
// their work.
class EmptyBehaviour : public engine::Behaviour {};

class EmptyUpdate : public engine::Behaviour {
public:
    void Update() override {}
};

template <class T>
void FrameLoop(benchmark::State& state) {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine::GameObject::Create("Object")->AddComponent<T>();
    runtime.Step(1.0f / 60.0f);  // the Start pass
    for (auto _ : state)
        runtime.Step(1.0f / 60.0f);
    // The inverted rate is time divided by count times iterations: 10,000 objects stepped in 100
    // microseconds read as 10 nanoseconds each.
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    runtime.Reset();
}

BENCHMARK(FrameLoop<EmptyBehaviour>)->Arg(10'000)->Arg(1'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoop<EmptyUpdate>)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void SpawnAndDestroy(benchmark::State& state) {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            engine::Object::Destroy(engine::GameObject::Create("Object")->AddComponent<EmptyBehaviour>());
        }
        runtime.Step(1.0f / 60.0f);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    runtime.Reset();
}

BENCHMARK(SpawnAndDestroy)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
