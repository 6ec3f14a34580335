// Where the seismometer's creeping paper stands: its pattern repeats every repeat length, so the
// paper steps back by one repeat whenever it would leave the window above its start.
#pragma once

class SeismometerPaper {
 public:
  // The paper moved on by one sample's pass length.
  static float advance(float y, float pass, int start, int repeat);
  // The paper moved by a browse offset (either way), kept within one repeat above its start.
  static float browse(float y, float offset, int start, int repeat);
};
