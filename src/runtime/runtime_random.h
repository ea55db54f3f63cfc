#pragma once

#include <random>

namespace nuvrel {

// The runtime library's random generator and the flags that tell how it was seeded.
struct RuntimeRandom {
    std::mt19937 generator;
    bool seededExplicitly = false;
    bool seededFromClock = false;

    void seedFromClock();
    // Next number in [0, 1).
    double next();
};

RuntimeRandom& runtimeRandom();

}  // namespace nuvrel
