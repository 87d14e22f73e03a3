// The temporary folders of the driver, the tests and the benchmark, which go with the program however it
// ends: the program removes a folder itself, and the sweeper where the program ends without doing so.
#include "tools/driver/Headless.h"

namespace driver {

// Under the real path of the temporary folder, so that the path that the program is given leads to its
// folder for as long as no link on the way is pointed elsewhere. Its removal does not lean on that.
TemporaryFolder::TemporaryFolder()
    : folder_(std::filesystem::canonical(std::filesystem::temp_directory_path()), "brimlow-") {}

} // namespace driver
