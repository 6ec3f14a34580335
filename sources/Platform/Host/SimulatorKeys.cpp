// Key names and what each key does to the simulated phone.
#include "Platform/Host/SimulatorKeys.h"

#include <iterator>

#include "Platform/Devices/AudioOutput.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Devices/MotionSimulator.h"

namespace host {

namespace {
using Kind = SimulatorKey::Kind;

// One row of the key table. `orientation` is the number of a device orientation and matters to
// Hold rows, the others carrying 0; `shiftable` tells whether the "shift+" form of the name is
// accepted.
struct Named {
  const char* name;
  Kind kind;
  int orientation;
  bool shiftable;
};

// Several names may share one kind, as "s" and "shake" do. The order of the rows is the order
// names() returns.
const Named kNamed[] = {
    {"up", Kind::PitchUp, 0, true},         {"down", Kind::PitchDown, 0, true},
    {"left", Kind::RollLeft, 0, true},      {"right", Kind::RollRight, 0, true},
    {",", Kind::InPlaneLeft, 0, true},      {".", Kind::InPlaneRight, 0, true},
    {"0", Kind::Level, 0, false},           {"1", Kind::Hold, 1, false},
    {"2", Kind::Hold, 2, false},            {"3", Kind::Hold, 3, false},
    {"4", Kind::Hold, 4, false},            {"5", Kind::Hold, 5, false},
    {"6", Kind::Hold, 6, false},            {"[", Kind::HeadingLeft, 0, false},
    {"]", Kind::HeadingRight, 0, false},    {"shake", Kind::Shake, 0, false},
    {"s", Kind::Shake, 0, false},
    {"mute", Kind::Mute, 0, false},         {"home", Kind::Home, 0, false},
    {"h", Kind::Home, 0, false},
    {"g", Kind::Magnet, 0, false},
};
}  // namespace

// Strips a leading "shift+" and looks the rest up by exact, case-sensitive match. "shift+up" gives
// PitchUp with fine set; "shift+0" meets its row, but that row is not shiftable, so the search
// runs out and the result is empty.
std::optional<SimulatorKey> SimulatorKeys::fromName(std::string_view name) {
  constexpr std::string_view kShift = "shift+";
  const bool fine = name.substr(0, kShift.size()) == kShift;
  if (fine) name.remove_prefix(kShift.size());
  for (const auto& n : kNamed) {
    if (name != n.name || (fine && !n.shiftable)) continue;
    return SimulatorKey{n.kind, fine, core::deviceOrientationFromNumber(n.orientation)};
  }
  return std::nullopt;
}

const std::vector<std::string>& SimulatorKeys::names() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    for (const auto& n : kNamed) v.emplace_back(n.name);
    return v;
  }();
  return all;
}

// Exact comparison works because the steps are small whole numbers. 100 gives 300; 1000 is left
// out of the loop and 250 matches nothing, so both give 0.
double SimulatorKeys::nextMagnet(double current) {
  constexpr std::size_t n = std::size(kMagnetSteps);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (current == kMagnetSteps[i]) return kMagnetSteps[i + 1];
  }
  return kMagnetSteps[0];
}

// A null device makes its keys do nothing, yet they still count as handled and return true.
bool SimulatorKeys::press(const SimulatorKey& key, dev::MotionSimulator* motion, dev::AudioOutput* audio,
                          dev::LocationSimulator* location) {
  const double step = key.fine ? kFineTiltStep : kTiltStep;
  auto nudge = [&](double pitch, double roll, double inPlane) {
    if (motion) motion->nudge(pitch, roll, inPlane);
  };
  switch (key.kind) {
    case Kind::PitchUp: nudge(step, 0, 0); break;
    case Kind::PitchDown: nudge(-step, 0, 0); break;
    case Kind::RollLeft: nudge(0, -step, 0); break;
    case Kind::RollRight: nudge(0, step, 0); break;
    case Kind::InPlaneLeft: nudge(0, 0, -step); break;
    case Kind::InPlaneRight: nudge(0, 0, step); break;
    case Kind::Level:
      if (motion) motion->level();
      break;
    case Kind::Hold:
      if (motion) motion->setOrientation(key.orientation);
      break;
    case Kind::HeadingLeft:
      // Relative to the present yaw, so repeated presses add up; no wrapping is done here.
      if (motion) motion->turn(motion->attitude().yaw - kHeadingStep);
      break;
    case Kind::HeadingRight:
      if (motion) motion->turn(motion->attitude().yaw + kHeadingStep);
      break;
    case Kind::Shake:
      if (motion) motion->shake();
      break;
    case Kind::Mute:
      if (audio) audio->setMuted(!audio->isMuted());
      break;
    case Kind::Magnet:
      if (location) {
        // Read, change and write back, so that x and y of the offset survive.
        dev::Vector3 offset = location->fieldOffset();
        offset.z = nextMagnet(offset.z);
        location->setFieldOffset(offset);
      }
      break;
    case Kind::Home: return false;
  }
  return true;
}

}  // namespace host
