// Chooses the camera of a run: --camera's picture, folder or test picture, else (in the window)
// the webcam, with the test picture standing in when there is none.
#pragma once

#include <iosfwd>

#include "Platform/Host/HostOptions.h"

namespace host {

// False (with a line on `err`) when --camera names nothing that can be shown.
bool installCamera(const HostOptions& options, std::ostream& err);

}  // namespace host
