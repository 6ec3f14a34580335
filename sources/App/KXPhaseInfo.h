// One phase of the wheel's tap-to-turn animation: where the face ends up, what it shows, how long.
#pragma once

enum KXPhaseType : int {
  kPhaseNormal = 0,
  kPhasePreload = 1,
  kPhaseChangeItem = 2,
};

struct KXPhaseInfo {
  int type = kPhaseNormal;
  float angle = 0;     // face angle at the end of the phase
  int piece = 0;       // face slot at the top for the looked-up angle
  int item = 0;        // item for the face, the labels and the LED ring
  float duration = 0;  // seconds
  int direction = 0;   // +1 clockwise, -1 counterclockwise
};
