// The files of the assets, where one cannot be opened.
#include "engine/Assets.h"
#include "platform/Fonts.h"
#include "tools/driver/Headless.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// What stops the game names the file and the system's reason, such as too many open files, which SDL's own
// message leaves out. A file that is not there shows it.
TEST(AssetFiles, ThatCannotBeOpenedAreToldWithTheSystemsReason) {
    const driver::TemporaryFolder folder;
    driver::FixedScreen screen({320, 180});
    engine::Assets assets(folder.path(), screen);
    platform::Fonts fonts(folder.path());
    struct Case {
        std::string file;
        std::function<void()> open;
    };
    for (const Case& row : {Case{"sprites/bg0.json", [&] { assets.sprite("sprites/bg0"); }},
                            Case{"Lato-Bold.ttf", [&] { fonts.capHeight({}); }}}) {
        const std::string told = (folder.path() / row.file).string() + ": " + std::strerror(ENOENT);
        EXPECT_THAT(row.open, ThrowsMessage<std::runtime_error>(HasSubstr(told))) << row.file;
    }
}

} // namespace
