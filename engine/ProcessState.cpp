#include "engine/ProcessState.h"

#include <vector>

namespace engine {
namespace {

/// Made on first use, since the statics that enrol here are made in no particular order.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void resetProcessState() {
    for (const auto& reset : resets())
        reset();
}

void resetWithProcessState(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

} // namespace engine
