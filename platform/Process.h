// What a program of the game takes on as a process: the signals it handles, and the programs it starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// How a program of the game answers the signals that are not its window's.
struct SignalRules {
    /// A write into a stream whose reader has gone fails rather than ends the program.
    bool brokenPipeFails = true;
    /// A hang-up, as when the terminal that started the program closes or the player logs out, sets
    /// `hungUp` and goes to the handler of SIGTERM, if one is set, rather than ends the program; where the
    /// program was started with hang-ups ignored, as by nohup, they stay ignored.
    bool hangUpQuits = true;
};

/// Keeps the signal mask and dispositions that the program was given, for the programs that it starts, and
/// then sets its own: those of the rules, and a write past a limit on the size of files failing, so that a
/// save is told and tried again as on a full disk. A program calls this as it starts, before any library
/// sets a handler of its own.
void takeSignals(SignalRules rules);

/// Whether a hang-up has come since `takeSignals`.
bool hungUp();

/// Starts a program by its name and arguments, with no shell in between, and does not wait for it. It gets
/// the standard streams, the signal mask and the dispositions that this program was given. False where it
/// cannot be started.
bool startProgram(const std::vector<std::string>& command);

/// Runs this program's own file anew with `arguments` after its name, with the signal mask and dispositions
/// that `startProgram` gives and no standard streams, and waits for it to end, or until this program is asked
/// to end: by SIGTERM, SIGINT or a hang-up, each unless it is ignored. Such a signal then goes on to what
/// takes it otherwise, as if it came just then, and the process started is left to itself. False where it
/// cannot be started. On a system that gives no descriptor for a process's end (Linux before 5.3), the wait
/// is for the process alone, and such a signal waits with it. The program's main thread calls this.
bool runOwnProgram(const std::vector<std::string>& arguments);

/// Runs `start` in a process of its own, which ends once `start` returns, and waits for that end alone, so
/// that what `start` forks or spawns is the system's to reap and nothing of the program waits for it. `start`
/// returns 0 or the number of its error, which this passes on, as it does one of its own fork.
int startDetached(const std::function<int()>& start);

/// Where a companion stands among the program's processes, which decides the signals that reach it.
enum class Standing {
    /// In the program's group, so that it ends with the program even where a SIGKILL to the whole group ends
    /// that, and the terminal's Ctrl+Z stops it with the program until the group goes on.
    InTheGroup,
    /// In a session of its own, with no terminal, so that no signal to the program's group reaches it, nor
    /// any that a terminal sends: it outlives even a SIGKILL to the whole group.
    OnItsOwn,
};

/// Starts a small process of the program's own, which outlives it and which nothing of the program waits
/// for, such as the relay of its streams or the sweeper of its folders: it keeps only the descriptors `kept`,
/// shows as `name` in a list of processes, its command line too, rather than as a second program, leaves the
/// program's folder, and runs `run`, which ends it. Since a thread of the program's may hold a lock, as the
/// allocator's, at the fork, which then stays held in the companion for good, `run` allocates nothing; nor
/// does it read the environment, into whose first strings a name longer than the command line runs. A
/// companion `OnItsOwn` is in its session by the time this returns, so that no signal to the group can come
/// before.
///
/// The signals that a companion takes: it ignores those that end a program, SIGHUP, SIGINT, SIGQUIT and
/// SIGTERM, as a terminal or a launcher sends them to the whole group for the program, and those that the
/// program's work may bring, SIGPIPE, SIGUSR1, SIGUSR2 and SIGXFSZ; it ends once the program has gone,
/// through the descriptors that it shares with it. The others keep their defaults: SIGKILL ends it, and those
/// of a terminal that stop a process, SIGTSTP, SIGTTIN and SIGTTOU, stop it, though they reach only one
/// `InTheGroup`, such as the relay, which stops and goes on with the game. Returns 0 or the number of the
/// error.
int startCompanion(const char* name, std::vector<int> kept, const std::function<void()>& run,
                   Standing standing = Standing::InTheGroup);

} // namespace platform
