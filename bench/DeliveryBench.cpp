// The cost of one delivery along a link, against the same work done by direct virtual calls.
#include "bench/VirtualFloor.h"
#include "runtime/Delivery.h"
#include "runtime/Element.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Length = 1000;

// Adds one and continues along `next`: a chain of these runs in FireLink's loop.
struct Relay : Element {
    Link* next = nullptr;
    static void Chain(void* self, Value* value, uint16_t) {
        ChainInt(value, static_cast<Relay*>(self)->next, value->integer + 1);
    }
    static void Nest(void* self, Value* value, uint16_t) {
        SendInt(static_cast<Relay*>(self)->next, value->integer + 1);
    }
};

// Holds a number that readers pull through a data link.
struct Holder : Element {
    int32_t number = 1;
    static void Get(void* self, Value* value, uint16_t) {
        value->kind = ValueKind::Integer;
        value->integer = static_cast<Holder*>(self)->number;
    }
};

std::vector<std::unique_ptr<Relay>> MakeRelays(MethodEntry entry, Link*& first) {
    std::vector<std::unique_ptr<Relay>> relays;
    for (int i = 0; i < Length; ++i)
        relays.push_back(std::make_unique<Relay>());
    for (int i = 0; i + 1 < Length; ++i)
        relays[i]->next = NewLink(relays[i + 1].get(), entry, 0);
    first = NewLink(relays[0].get(), entry, 0);
    return relays;
}

void ChainOfContinuations(benchmark::State& state) {
    CurrentDispatch = FireLink;
    Link* first = nullptr;
    auto relays = MakeRelays(&Relay::Chain, first);
    for (auto _ : state) {
        Value value = MakeInt(0);
        FireLink(first, &value);
        benchmark::DoNotOptimize(value.integer);
    }
    state.SetItemsProcessed(state.iterations() * Length);
}

void NestedSends(benchmark::State& state) {
    CurrentDispatch = FireLink;
    Link* first = nullptr;
    auto relays = MakeRelays(&Relay::Nest, first);
    for (auto _ : state) {
        SendInt(first, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Length);
}

void RunSteps(benchmark::State& state, const std::vector<std::unique_ptr<Step>>& steps) {
    Step* first = steps[0].get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(first->Run(0));
    }
    state.SetItemsProcessed(state.iterations() * Length);
}

void VirtualCallChain(benchmark::State& state) {
    RunSteps(state, MakeStepChain(Length));
}

void VirtualNestedCalls(benchmark::State& state) {
    RunSteps(state, MakeNestedSteps(Length));
}

void DataLinkReads(benchmark::State& state) {
    CurrentDispatch = FireLink;
    Holder holder;
    Link* link = NewLink(&holder, &Holder::Get, 0);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < Length; ++i)
            sum += ReadInt(nullptr, link, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Length);
}

void VirtualGetterCalls(benchmark::State& state) {
    auto number = MakeNumberGetter();
    Getter* getter = number.get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(getter);
        int64_t sum = 0;
        for (int i = 0; i < Length; ++i) {
            sum += getter->Get();
            benchmark::DoNotOptimize(getter);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Length);
}

} // namespace

BENCHMARK(ChainOfContinuations);
BENCHMARK(NestedSends);
BENCHMARK(VirtualCallChain);
BENCHMARK(VirtualNestedCalls);
BENCHMARK(DataLinkReads);
BENCHMARK(VirtualGetterCalls);
BENCHMARK_MAIN();
