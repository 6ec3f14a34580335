// The plumb bob's reading of one sample: its departure from the calibrated attitude through Q,
// where the red dot sits in the wall's light spot, how the bob swings over the dock (held on the
// dock's ellipse), and the two angles the LED shows.
#pragma once

#include <cstdint>
#include <string>

#include "LevelTools/Matrix.h"
#include "LevelTools/PlumbBobCalibration.h"

// The laid-out sizes the markers move within, in points.
struct PlumbBobGeometry {
  float spotWidth = 0;          // the wall's light spot
  float wallDotWidth = 0;       // the red dot in it
  float dockWidth = 0;          // the dock's ellipse (its indicator)
  float dockHeight = 0;
  float perspectiveOffset = 0;  // O: how far the perspective origin lies above the ellipse's centre
  float length = 0;             // L: from the hanging point to the bottom of the dock's red dot
};

struct PlumbBobPlacement {
  float x = 0, z = 0;     // the departure along e1 and e3
  float radius = 0;       // R: how far the wall dot's centre may move
  float fx = 0, fz = 0;   // the wall dot's offset, within R (x right, y down)
  float distance = 0;     // the offset's length before it is held to R (mR)
  double dx = 0, dz = 0;  // the swing's offset on the dock before the ellipse
  bool outside = false;   // the swing was held on the dock's ellipse
  double xe = 0, ye = 0;  // where on the ellipse, when outside
  float phi = 0;          // the swing's rotation
  double rho = 0;         // the swing's length; its scale is rho / L
  double scale = 1;
};

struct PlumbBobAngles {
  float oxy = 0, ozy = 0, ozx = 0;  // validated (Ozy turned a quarter)
};

struct PlumbBobReadout {
  float x = 0, y = 0;
  std::string xText, yText, unitText;
};

class PlumbBobProjection {
 public:
  static constexpr float kDefaultSensitivity = 1.0f;

  // A damaged sensitivity (not above 0, or no number) is taken as the default 1 rad.
  static float usableSensitivity(float sensitivity);
  // Half the spot's width less a quarter of the dot's; never below 0.
  static float wallRadius(float spotWidth, float wallDotWidth);
  // The ellipse test on whole points: semi-axes A and B, the point (px, py). The foci lie on the
  // long axis; the centre always counts as inside.
  static bool outsideEllipse(std::int64_t A, std::int64_t B, std::int64_t px, std::int64_t py);

  static PlumbBobPlacement place(double x, double y, double z, const Matrix& q, float sensitivity,
                                 const PlumbBobGeometry& geometry);

  static PlumbBobAngles angles(double x, double y, double z);
  // The pair the calibration's orientation picks: portrait (1, 2) X = −a1, Y = a2; landscape
  // (3, 4) X = −a1, Y = −a3; flat (5, 6) X = −a3, Y = a2; any other 0 and 0. The a are the angles'
  // departures from the calibration's, in (−π, π].
  static PlumbBobReadout readout(const PlumbBobAngles& angles, const PlumbBobCalibration& calibration, int unit);
};
