// The driver's command language. Its help lists the commands, as does ARCHITECTURE.md.
#pragma once

#include "tools/driver/Driver.h"

namespace driver {

/// Carries out one line and returns the reply, one line of JSON. A bad command changes nothing.
std::string execute(Driver& driver, std::string_view line);

/// The commands with what each does, a line each, as the driver's help lists them.
std::string describeCommands();

} // namespace driver
