/*
 * Keeps one generator for the whole run, created on first use, and draws uniform doubles from it.
 */
#include "runtime/runtime_random.h"

#include <chrono>

namespace nuvrel {

RuntimeRandom& runtimeRandom() {
    static RuntimeRandom random;
    return random;
}

void RuntimeRandom::seedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The generator takes a 32-bit seed, so the high half of the tick count is folded into the low
    // half.
    generator.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
    seededFromClock = true;
}

double RuntimeRandom::next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

}  // namespace nuvrel
