// The desktop window lives in a module of its own (orvanta-window.so, with SDL and everything SDL
// brings), loaded only when a window is opened: headless runs never map any of it.
#pragma once

#include <string>
#include <vector>

#include "Platform/Host/HostOptions.h"
#include "Platform/Host/HostSession.h"

namespace host {

// What the module exports, by this name.
using WindowEntry = int (*)(const SessionOptions& session, const HostOptions& options, DelegateFactory makeDelegate);
inline constexpr const char* kWindowEntryName = "orvanta_run_window";
inline constexpr const char* kWindowModuleFile = "orvanta-window.so";

// Where the module is looked for, in order: beside the program (a build folder), then in the
// installed library folder ../lib/orvanta.
std::vector<std::string> windowModuleCandidates();

// Loads the module and runs the window until it is closed; the exit status. Without the module
// (or with one that does not load) it says so in one line and returns 1.
int runWindow(const SessionOptions& session, const HostOptions& options, DelegateFactory makeDelegate);

}  // namespace host
