// The temporary folders of the driver, the tests and the benchmark, which go with the program however it
// ends: the program removes a folder itself, and the sweeper where the program ends without doing so.
#include "tools/driver/Headless.h"

#include "platform/Sweeper.h"

#include <stdexcept>
#include <string>

namespace driver {

TemporaryFolder::TemporaryFolder() {
    // Under the real path of the temporary folder, so that a link on the way that is pointed elsewhere later
    // leads neither the program nor the sweeper to a folder of the same name that is not the program's own.
    // It is whole, too, since the sweeper works from the root.
    const std::string pattern =
        std::filesystem::canonical(std::filesystem::temp_directory_path()) / "brimlow-XXXXXX";
    path_ = platform::makeSweptFolder(pattern);
    if (path_.empty())
        throw std::runtime_error("cannot make the folder " + pattern);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    platform::sweptAlready(path_);
}

} // namespace driver
