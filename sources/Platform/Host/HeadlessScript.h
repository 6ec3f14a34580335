// The headless host's script: one step a line, parsed up front so a bad line stops the run early.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ScriptStep {
  enum class Kind {
    Wait, Tap, Down, Move, Up, Drag, Tilt, Turn, Orientation, Key, Screenshot, Dump, Motion,
    Location, LocationAuth, LocationServices, LocationError, Zoom, Field, Microphone,
  };
  Kind kind = Kind::Wait;
  int line = 0;               // 1-based line number in the script
  std::vector<double> args;   // numbers, in the order the step takes them (tilt: 2 or 3)
  std::string text;           // key name, output file, on/off, or what the microphone hears
  // field: "" with x y z µT in args, "earth", or "replay" with the recording in `file`.
  std::string file;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

class HeadlessScript {
 public:
  // Parses the whole script; on the first bad line returns its number and what is wrong.
  static std::optional<HeadlessScript> parse(std::string_view text, ScriptError* error);
  const std::vector<ScriptStep>& steps() const { return mSteps; }

  // The keys a `key` step may name: the simulator's keys (SimulatorKeys, each tilt key also
  // as "shift+NAME"), "background" and "foreground".
  static const std::vector<std::string>& keyNames();

 private:
  std::vector<ScriptStep> mSteps;
};

}  // namespace host
