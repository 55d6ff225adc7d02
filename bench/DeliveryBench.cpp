// The cost of one delivery along a link, against the same work done by direct virtual calls.
//
//   DeliveryBench [benchmark options]   the usual timed runs
//   DeliveryBench --rounds=N NAME       exactly N rounds of one figure, untimed: run under callgrind with
//                                       two values of N, the difference of the instruction counts over
//                                       the difference of the deliveries is the cost of one delivery
#include "bench/VirtualFloor.h"
#include "runtime/Delivery.h"
#include "runtime/Element.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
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

std::vector<std::unique_ptr<Relay>> MakeRelays(MethodEntry entry, Link*& first, int length = Length) {
    std::vector<std::unique_ptr<Relay>> relays;
    for (int i = 0; i < length; ++i)
        relays.push_back(std::make_unique<Relay>());
    for (int i = 0; i + 1 < length; ++i)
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

// The depth is the argument: the same 1000 sends in nests of that depth, to tell what the depth itself
// costs (a return the processor's return predictor no longer holds is a mispredicted one).
void NestedSends(benchmark::State& state) {
    CurrentDispatch = FireLink;
    int depth = static_cast<int>(state.range(0));
    Link* first = nullptr;
    auto relays = MakeRelays(&Relay::Nest, first, depth);
    for (auto _ : state) {
        for (int nest = 0; nest < Length / depth; ++nest)
            SendInt(first, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Length);
}

void RunSteps(benchmark::State& state, const std::vector<std::unique_ptr<Step>>& steps) {
    Step* first = steps[0].get();
    int rounds = Length / static_cast<int>(steps.size());
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            benchmark::DoNotOptimize(first);
            benchmark::DoNotOptimize(first->Run(0));
        }
    }
    state.SetItemsProcessed(state.iterations() * Length);
}

void VirtualCallChain(benchmark::State& state) {
    RunSteps(state, MakeStepChain(Length));
}

void VirtualNestedCalls(benchmark::State& state) {
    RunSteps(state, MakeNestedSteps(static_cast<int>(state.range(0))));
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

int main(int argc, char** argv) {
    // Nests of 1000 are the figure; nests of 16 fit the return predictor of common processors.
    auto nested = [](benchmark::internal::Benchmark* b) { b->Arg(Length)->Arg(16); };
    const std::string prefix = "--rounds=";
    std::string only;
    int64_t rounds = 0;
    if (argc == 3 && std::strncmp(argv[1], prefix.c_str(), prefix.size()) == 0) {
        rounds = std::atoll(argv[1] + prefix.size());
        only = argv[2];
    }
    auto add = [&](const char* name, void (*function)(benchmark::State&), bool isNested) {
        if (!only.empty() && only != name)
            return;
        auto* b = benchmark::RegisterBenchmark(name, function);
        if (rounds > 0) {
            b->Iterations(rounds)->Repetitions(1);
            if (isNested)
                b->Arg(Length);
        } else if (isNested) {
            b->Apply(nested);
        }
    };
    add("ChainOfContinuations", ChainOfContinuations, false);
    add("NestedSends", NestedSends, true);
    add("VirtualCallChain", VirtualCallChain, false);
    add("VirtualNestedCalls", VirtualNestedCalls, true);
    add("DataLinkReads", DataLinkReads, false);
    add("VirtualGetterCalls", VirtualGetterCalls, false);
    int options = rounds > 0 ? 1 : argc;
    benchmark::Initialize(&options, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
