// The simulated phone's keys, one table for the window's keyboard and the headless `key` step.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/DeviceOrientation.h"

namespace dev {
class MotionSimulator;
class AudioOutput;
class LocationSimulator;
}  // namespace dev

namespace host {

struct SimulatorKey {
  enum class Kind {
    PitchUp,             // up arrow: the top edge rises
    PitchDown,           // down arrow
    RollLeft,            // left arrow
    RollRight,           // right arrow
    InPlaneLeft,         // ",": turned counterclockwise within the screen's plane
    InPlaneRight,        // ".": clockwise
    Level,               // 0: no offsets, same held orientation
    Hold,                // 1 to 6: held in that orientation, no offsets
    HeadingLeft,         // "[": heading 10 degrees to the west
    HeadingRight,        // "]"
    Shake,               // s
    Mute,                // m: the mute switch
    Home,                // h: the host sends the application to the background (and back)
    Magnet,              // g: a magnet near the phone, stepping off, 100, 300, 1000 µT along z
  };
  Kind kind = Kind::Level;
  bool fine = false;     // shift: a tilt step of 1 degree instead of 5
  core::DeviceOrientation orientation = core::DeviceOrientation::Unknown;  // for Hold

  bool operator==(const SimulatorKey&) const = default;
};

class SimulatorKeys {
 public:
  static constexpr double kTiltStep = 5;
  static constexpr double kFineTiltStep = 1;
  static constexpr double kHeadingStep = 10;
  // The magnet's steps along the device's z axis, µT; it starts away (0).
  static constexpr double kMagnetSteps[] = {0, 100, 300, 1000};
  // The step after `current` µT (back to 0 after the strongest, or from any other value).
  static double nextMagnet(double current);

  // A key by its script name: "up", "down", "left", "right", ",", "." (each also as
  // "shift+up" ...), "0", "1" to "6", "[", "]", "shake" (or "s", as in the window), "mute", "home" (or "h"),
  // "g" (the magnet).
  static std::optional<SimulatorKey> fromName(std::string_view name);
  // The names fromName takes, without the shift+ forms.
  static const std::vector<std::string>& names();

  // Moves the simulated phone or flips the mute switch. Home is the host's to handle (it hides
  // the window or runs the lifecycle): false for it, true for every other key.
  static bool press(const SimulatorKey& key, dev::MotionSimulator* motion, dev::AudioOutput* audio,
                    dev::LocationSimulator* location = nullptr);
};

}  // namespace host
