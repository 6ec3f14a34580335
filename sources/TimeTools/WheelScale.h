// The tempo wheel's scale: where each tempo sits on the dial, how a free angle snaps to a tempo,
// the bearing of a touch, the dead stop at six o'clock and the timing of a turn to a new tempo.
// Bearings are clockwise from twelve o'clock, in degrees unless a name says radians.
#pragma once

#include <optional>

namespace WheelScale {

// The two ends of the dead stop: 208 BPM rests at 171°, 40 BPM at 189°.
inline constexpr double kStopHigh = 171.0;
inline constexpr double kStopLow = 189.0;
// One whole turn of the wheel takes this long when it animates to a tempo.
inline constexpr double kSecondsPerTurn = 0.7;

// The bearing of a tempo; 0 for one outside 40 to 208.
float getAngleFromBPM(int bpm);

struct Snap {
  int bpm = 0;
  double restDegrees = 0;  // where the wheel comes to rest, within [0, 360)
};
// Snaps a bearing to the tempo whose step it lies in. Any angle is taken modulo a whole turn; an
// angle inside the dead stop goes to the nearer stop; a NaN or infinite one to `fallbackBPM`'s
// bearing. The result's tempo is always 40 to 208.
Snap snap(double degrees, int fallbackBPM);

// The bearing in radians, in [0, 2π), of a point dx to the right and dy above the centre;
// nullopt at the centre itself, where there is no bearing.
std::optional<float> bearing(float dx, float dyUp);

// Brings an angle into one turn the way the snap does, [0, 360).
double normalizedDegrees(double degrees);

// A stored rest angle as the wheel takes it up: one turn, out of the dead stop, a NaN or
// infinite one replaced by the tempo's own bearing.
double restAngleForStored(double degrees, int bpm);

// One drag step of `deltaRadians` from the unsnapped angle `allRadians`, held at the dead stop:
// a step that would cross it ends on the stop, the rest of it is lost.
float turnWithStop(float allRadians, float deltaRadians);

// The signed angle in [−π, π): negative on the left half of the dial.
float signedAngle(float radians);

// A turn from one wheel angle to another that never passes the dead stop: straight when both lie
// on the same half of the dial, else up to twelve o'clock first and on from there.
struct TurnPlan {
  bool twoPhases = false;
  double phase1Seconds = 0;
  double phase2Seconds = 0;
};
TurnPlan planTurn(float fromRadians, float toRadians);

}  // namespace WheelScale
