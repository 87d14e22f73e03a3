// The sweeper: a small process of the program's own that removes the folders left once the program has gone.
#pragma once

#include <filesystem>

namespace platform {

/// Has the folder at this absolute path, the real one with no links in it, removed with all it holds once the
/// program and every process that it forked have gone, however that came: a crash, or any signal to the
/// program or to its whole group, SIGKILL too. The first call starts the sweeper, in a session of its own;
/// where it cannot start, the folder is the program's alone to remove. So it is, silently, for a path of
/// 4,095 bytes or more, which is not told to the sweeper, and for a folder past the 256 that it holds at
/// once.
void sweepAtEnd(const std::filesystem::path& folder);

/// Takes back `sweepAtEnd` for a folder that the program has removed itself, so that nothing made later by
/// that name is removed.
void sweptAlready(const std::filesystem::path& folder);

} // namespace platform
