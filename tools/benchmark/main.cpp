// brimlow-benchmark: the game beside a bare SDL loop, in one run. Each row shows both, the result that is
// judged, and the most that it may be. The time columns mean nothing here.
#include "tools/benchmark/Probes.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

using Probe = double (*)();

/// Runs a probe in a new process, so that it inherits no warm cache and no memory from another.
double inOwnProcess(Probe probe) {
    std::array<int, 2> ends{};
    double result = 0;
    if (pipe(ends.data()) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::cout.flush();
    if (fork() == 0) {
        std::cout.setstate(std::ios::failbit); // The game's log would break up the table.
        result = probe();
        _exit(write(ends[1], &result, sizeof result) > 0 ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    close(ends[1]);
    const bool answered = read(ends[0], &result, sizeof result) == sizeof result;
    close(ends[0]);
    wait(nullptr);
    if (!answered)
        throw std::runtime_error("a probe failed; is there a display?");
    return result;
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct Row {
    const char* name;
    Probe game;
    Probe bare; ///< Null where there is nothing to compare with.
    std::function<double(double, double)> judge;
    double most;
    int rounds;
};

void measure(benchmark::State& state, const Row& row) {
    std::vector<double> game;
    std::vector<double> bare;
    while (state.KeepRunning()) {
        game.push_back(inOwnProcess(row.game));
        bare.push_back(row.bare ? inOwnProcess(row.bare) : 0);
    }
    const double result = row.judge(median(game), median(bare));
    state.counters = {{"game", median(game)}, {"bare", median(bare)}, {"result", result}, {"most", row.most}};
    state.SetLabel(result <= row.most ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    using namespace probes;

    // Waiting for the display would hide what a frame costs. Sound is mixed even where there is no device.
    setenv("SDL_RENDER_VSYNC", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::divides<double> ratio;
    const std::minus<double> excess;
    for (const Row& row : {
             Row{"thinking_cpu_ms_per_s", gameThinking, bareThinking, ratio, 0.05, 3},
             Row{"frame_ms", gameFrame, bareFrame, ratio, 1.25, 3},
             Row{"launch_ms", gameLaunch, bareLaunch, ratio, 1.5, 9},
             Row{"chooser_to_board_ms", gameOpening, bareOpening, ratio, 2, 5},
             Row{"resident_mb", gameMemory, bareMemory, excess, 80, 3},
             Row{"growth_over_200_games_mb", gameGrowth, nullptr, excess, 1, 1},
             Row{"release_to_picture_frames", gameResponse, nullptr, excess, 1, 1},
         })
        benchmark::RegisterBenchmark(row.name, measure, row)
            ->Iterations(row.rounds)
            ->Unit(benchmark::kSecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
