// The game's one source of chance.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Uniform random numbers. A seed gives the same numbers everywhere, which the standard library's
/// distributions do not promise.
class Random {
public:
    explicit Random(std::uint32_t seed) : generator_(seed) {}

    /// From 0 to 1, both included.
    float unit() {
        constexpr std::uint32_t largest = (1 << 24) - 1;
        return static_cast<float>(generator_() & largest) / largest;
    }

    /// From 0 to `count` - 1.
    int below(int count) {
        return static_cast<int>((std::uint64_t{generator_()} * static_cast<std::uint64_t>(count)) >> 32);
    }

private:
    std::mt19937 generator_;
};

} // namespace engine
