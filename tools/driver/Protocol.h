// The driver's command language. ARCHITECTURE.md lists the commands.
#pragma once

#include "tools/driver/Driver.h"

namespace driver {

/// Carries out one line and returns the reply, one line of JSON. A bad command changes nothing.
std::string execute(Driver& driver, std::string_view line);

} // namespace driver
