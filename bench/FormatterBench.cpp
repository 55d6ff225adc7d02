// The page indicator's formatting of a template of 500 000 "%1" placeholders, each filled with a
// one-character page number, beside its floor: a plain copy, character by character, of a text of the
// template's length. Both read the same million characters and build a new text from them.
#include "elements/Formatter.h"
#include "elements/ValueStore.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int Placeholders = 500000;

std::u16string ManyPlaceholders() {
    std::u16string text;
    for (int i = 0; i < Placeholders; ++i)
        text += u"%1";
    return text;
}

void FormatManyPlaceholders(benchmark::State& state) {
    CurrentDispatch = FireLink; // arguments are pulled through their links as in the running shell
    ValueStore page;
    page.Current = MakeText(WString(u"7"));
    Formatter formatter;
    std::u16string pattern = ManyPlaceholders();
    formatter.Template = WString(pattern.c_str());
    formatter.SkipInserted = 1;
    formatter.AllocateArgs(1);
    formatter.ArgLinks[0] = NewLink(&page, &ValueStore::GetValue, 0);
    for (auto _ : state) {
        Value value;
        Formatter::Format(&formatter, &value, 0);
        if (value.text.Length() != Placeholders)
            state.SkipWithError("the template was not filled in");
        benchmark::DoNotOptimize(value.text.CStr());
    }
}

// A function of its own, so that an instruction count (callgrind --toggle-collect) can take it alone, as
// it takes Formatter::Format.
[[gnu::noinline]] WString CopyCharByChar(const WString& source) {
    std::u16string copy;
    for (int32_t i = 0; i < source.Length(); ++i)
        copy += source.CharAt(i);
    return WString(copy.data(), static_cast<int32_t>(copy.size()));
}

void PlainCopyOfTheSameLength(benchmark::State& state) {
    WString source(ManyPlaceholders().c_str());
    for (auto _ : state) {
        WString result = CopyCharByChar(source);
        benchmark::DoNotOptimize(result.CStr());
    }
}

} // namespace

BENCHMARK(FormatManyPlaceholders)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCopyOfTheSameLength)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
