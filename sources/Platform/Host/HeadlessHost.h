// The headless host: runs a script of steps against the application on a virtual clock with the
// simulated devices, writing screenshots and view-tree dumps where the script asks.
#pragma once

#include <ostream>
#include <string>

#include "Platform/Host/HeadlessScript.h"
#include "Platform/Host/HostSession.h"

namespace host {

class HeadlessHost {
 public:
  HeadlessHost(const SessionOptions& options, DelegateFactory makeDelegate);

  // The exit status of a run in which some file could not be saved.
  static constexpr int kExitSaveFailed = 2;

  // Launches, runs every step, then terminates the application normally. A step that fails
  // stops the run; the message names its line. Returns the process exit status: 1 for a failed
  // step, else kExitSaveFailed when a file could not be saved during the run, else 0.
  int run(const HeadlessScript& script, std::ostream& errors);
  // Runs one step (tests drive the host step by step); false with a message on failure.
  bool runStep(const ScriptStep& step, std::string& error);

  HostSession& session() { return mSession; }
  core::ManualClock& clock() { return mClock; }

 private:
  void touch(int phase, double x, double y);
  void settle();

  core::ManualClock mClock;
  HostSession mSession;
  std::string mAudioOut;
};

// Reads and parses the script file, then runs it; errors go to `errors`.
int runHeadless(const SessionOptions& options, const std::string& scriptPath, DelegateFactory makeDelegate,
                std::ostream& errors);

}  // namespace host
