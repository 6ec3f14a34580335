// The desktop host: an SDL2 window showing the simulated phone, the mouse as one finger and keys
// for the device's motion, the home button and the mute switch.
#pragma once

#include "Platform/Host/HostOptions.h"
#include "Platform/Host/HostSession.h"

namespace host {

// Runs until the window is closed; returns the process exit status. Without a display it says
// so in one line and returns 1.
int runDesktop(const SessionOptions& session, const HostOptions& options, DelegateFactory makeDelegate);

}  // namespace host
