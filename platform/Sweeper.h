// The sweeper: a small process of the program's own that removes the folders left once the program has gone.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// Makes a new, empty folder by `pattern`, an absolute path with no links in it that ends in "XXXXXX", as
/// mkdtemp does, and has it removed with all it holds once the program and every process that it forked
/// have gone, however that came: a crash, or any signal to the program or to its whole group, SIGKILL too.
/// The sweeper is started first, and the signals that a terminal sends are held back on this thread while
/// the folder is made and told of, so that none that comes to it meanwhile leaves the folder. The first call
/// starts the sweeper, in a session of its own; where it cannot start, the folder is the program's alone to
/// remove. So it is, silently, for a path of 4,095 bytes or more, which is not told to the sweeper, and for
/// a folder past the 256 that it holds at once. Returns the folder's path, or an empty one where it could
/// not be made, with errno saying why.
std::filesystem::path makeSweptFolder(std::string pattern);

/// Takes back `makeSweptFolder` for a folder that the program has removed itself, so that nothing made later
/// by that name is removed.
void sweptAlready(const std::filesystem::path& folder);

} // namespace platform
