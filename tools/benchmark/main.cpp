// brimlow-benchmark: the game beside a bare SDL loop, in one run. Each row shows both, the result that is
// judged, and the most that it may be where one is set. The time columns mean nothing here.
#include "platform/Memory.h"
#include "tools/benchmark/Probes.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using Probe = double (*)();

/// Runs a probe in a new process, so that it inherits no warm cache and no memory from another.
template <class Result>
Result inOwnProcess(Result (*probe)()) {
    std::array<int, 2> ends{};
    Result result{};
    if (pipe(ends.data()) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::cout.flush();
    if (fork() == 0) {
        // The game's log, which writes to the descriptor itself, would break up the table. Its errors, and
        // the reason a probe fails, still reach the error stream.
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0)
            _exit(EXIT_FAILURE);
        close(quiet);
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
    const char* against;
    std::function<double(double, double)> judge;
    std::optional<double> most; ///< None where the row only reports.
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
    state.counters = {{"game", median(game)}, {"bare", median(bare)}, {"result", result}};
    std::string verdict;
    if (row.most) {
        state.counters["most"] = *row.most;
        verdict = result <= *row.most ? "met, " : "MISSED, ";
    }
    state.SetLabel(verdict + "against " + row.against);
}

/// The game's resident memory at a full board, by kind, in megabytes.
void measureMemoryByKind(benchmark::State& state) {
    probes::MemoryByKind kinds;
    while (state.KeepRunning())
        kinds = inOwnProcess(probes::gameMemoryByKind);
    state.counters = {{"pictures", kinds.pictures},
                      {"text", kinds.text},
                      {"sounds", kinds.sounds},
                      {"heap", kinds.heap},
                      {"rest", kinds.rest}};
}

} // namespace

int main(int argc, char** argv) {
    using namespace probes;

    // Waiting for the display would hide what a frame costs. Sound is mixed even where there is no device.
    setenv("SDL_RENDER_VSYNC", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // As the game does, so that its memory is measured as it runs.
    platform::mapLargeBlocksApart();

    const auto add = [](const Row& row) {
        benchmark::RegisterBenchmark(row.name, measure, row)
            ->Iterations(row.rounds)
            ->Unit(benchmark::kSecond);
    };
    const std::divides<double> ratio;
    const std::minus<double> excess;
    const char* const board = "the board's background and tile pictures drawn by SDL alone, at 60 a second";
    add({"thinking_cpu_ms_per_s", gameThinking, bareThinking, board, ratio, 0.05, 3});
    // Not one frame against one: the game's figure is the CPU of all its threads, the sound's and the
    // wake-ups' among them, over ten seconds idle, divided by the few frames that it draws meanwhile.
    add({"thinking_cpu_ms_per_frame_drawn", gameThinkingPerFrame, bareFrameThinking,
         "one frame of the board's pictures drawn by SDL alone, while the game counts all its threads' CPU "
         "over 10 s idle",
         ratio, std::nullopt, 3});
    add({"idle_change_late_ms", gameLateness, nullptr, "the wait, with one frame at 60 a second allowed",
         excess, 16.7, 3});
    add({"frame_ms", gameFrame, bareFrame, board, ratio, 1.25, 3});
    add({"launch_ms", gameLaunch, bareLaunch, "SDL alone showing the board's background", ratio, 1.5, 9});
    add({"chooser_to_board_ms", gameOpening, bareOpening, "SDL alone loading and showing that background",
         ratio, 2, 5});
    add({"resident_mb", gameMemory, bareMemory,
         "a process of SDL alone holding the board's background and tile pictures", excess, 80, 3});
    add({"resident_mb_at_menu", gameMenuMemory, bareMenuMemory,
         "a process of SDL alone holding the main menu's pictures", excess, std::nullopt, 3});
    add({"peak_resident_mb", gamePeakMemory, barePeakMemory,
         "the peak of SDL alone showing the pictures of the menu, the chooser and the board in turn", excess,
         std::nullopt, 3});
    benchmark::RegisterBenchmark("resident_mb_by_kind", measureMemoryByKind)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    add({"growth_over_200_games_mb", gameGrowth, nullptr, "the game after its first 20, in the frame loop",
         excess, 1, 1});
    add({"release_to_picture_frames", gameResponse, nullptr, "the next frame, 1", excess, 1, 1});
    add({"relay_intake_within_a_line_ms", relayIntakeWithinALine, relayIntakeBetweenLines,
         "the same intake where the reader is between lines", ratio, 1.5, 3});

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
