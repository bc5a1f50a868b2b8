// Frame cost of the engine core. Targets: one frame with 10 000 idle objects and 1 000 running
// routines under 1 ms; building and destroying a scene of 5 000 objects under 5 ms. The empty frame
// and the bare allocation loop are the references measured in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {
// Heap allocations made through operator new, for the allocations-per-object figure.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// A component with an Update that does a little work, like most of the game's.
class Idle : public eng::Component {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

eng::Routine Spinning(int& counter) {
    while (true) {
        ++counter;
        co_await eng::NextFrame();
    }
}

eng::Routine Waiting() {
    while (true) co_await eng::WaitGameSeconds(0.5f);
}

void BM_EmptyFrame(benchmark::State& state) {
    eng::ManualClock clock;
    eng::Engine engine(&clock);
    for (auto _ : state) {
        clock.Advance(1.0 / 30);
        engine.Step(1.f / 30);
    }
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithIdleObjectsAndRoutines(benchmark::State& state) {
    eng::ManualClock clock;
    eng::Engine engine(&clock);
    int counter = 0;
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    std::vector<eng::Object*> hosts;
    for (int i = 0; i < objects; ++i) {
        eng::Object* parent = i % 10 == 0 ? nullptr : hosts[i - i % 10];
        eng::Object* object = eng::Object::Create("Object", parent);
        object->AddComponent<Idle>();
        hosts.push_back(object);
    }
    for (int i = 0; i < routines; ++i) {
        if (i % 2 == 0) {
            hosts[i % objects]->StartRoutine(Spinning(counter));
        } else {
            hosts[i % objects]->StartRoutine(Waiting());
        }
    }
    engine.Step(1.f / 30);
    for (auto _ : state) {
        clock.Advance(1.0 / 30);
        engine.Step(1.f / 30);
    }
    benchmark::DoNotOptimize(counter);
    state.counters["objects"] = objects;
    state.counters["routines"] = engine.routines().RunningCount();
}
BENCHMARK(BM_FrameWithIdleObjectsAndRoutines)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

void BM_AllocateObjectsOnly(benchmark::State& state) {
    // Reference: the same number of plain heap objects made and freed.
    struct Plain {
        std::string name = "Tile";
        float transform[10] = {};
        std::vector<std::unique_ptr<Plain>> children;
    };
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<Plain>> all;
        all.reserve(count);
        for (int i = 0; i < count; ++i) all.push_back(std::make_unique<Plain>());
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(BM_AllocateObjectsOnly)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BuildAndDestroyScene(benchmark::State& state) {
    eng::ManualClock clock;
    eng::Engine engine(&clock);
    const int count = static_cast<int>(state.range(0));
    engine.scenes().Register("Big", 1, [count] {
        eng::Object* board = eng::Object::Create("Board");
        eng::Object* row = nullptr;
        for (int i = 0; i < count - 1; ++i) {
            if (i % 20 == 0) {
                row = eng::Object::Create("Row", board);
                continue;
            }
            eng::Object* tile = eng::Object::Create("Piece", row);
            tile->SetTag("Piece");
            tile->AddComponent<Idle>();
        }
    });
    engine.scenes().Register("Empty", 2, [] {});
    const long before = allocations;
    for (auto _ : state) {
        engine.scenes().LoadSceneNow("Big");
        engine.scenes().LoadSceneNow("Empty");
    }
    state.counters["objects"] = count;
    state.counters["allocations_per_object"] =
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations()) / count;
}
BENCHMARK(BM_BuildAndDestroyScene)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
