/*
 * Times GxStr at three pairs of length and decimals, and GxRound to two decimals, over one shared
 * array that mixes zero, whole, fractional and negative values.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "runtime/number_text.h"

namespace {

using nuvrel::GxRound;
using nuvrel::GxStr;

// Values like those of the parameter tables' numeric columns.
constexpr std::array kValues{0.0, 1.0, 42.0, 1234.5, -17.25, 99999.99, 3.14159, 250000.0};

// With the sizes as template arguments, each pair is registered as a benchmark with its own name.
template <int Length, int Decimals>
void BM_GxStr(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GxStr(kValues[i++ % kValues.size()], Length, Decimals));
    }
}
BENCHMARK(BM_GxStr<10, 0>);
BENCHMARK(BM_GxStr<14, 2>);
BENCHMARK(BM_GxStr<15, 2>);

void BM_GxRound(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GxRound(kValues[i++ % kValues.size()], 2));
    }
}
BENCHMARK(BM_GxRound);

}  // namespace
