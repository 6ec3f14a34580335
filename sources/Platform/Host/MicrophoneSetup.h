// Chooses what the microphone hears for a run: a file, silence, or the capture device.
#pragma once

#include <iosfwd>

#include "Platform/Host/HostOptions.h"

namespace host {

// False (with a line on `err`) when the file given cannot be used.
bool installMicrophone(const HostOptions& options, std::ostream& err);

}  // namespace host
