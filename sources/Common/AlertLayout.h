// Where the alert box puts its message and buttons, and where the box sits in the veil.
#pragma once

#include <vector>

#include "Platform/Graphics/Geometry.h"

struct AlertLayout {
  struct Metrics {
    float boxWidth = 0;            // GENERAL_PICKER_WIDTH
    float topMargin = 0;           // ALERT_VIEW_TOP_MARGIN
    float messageButtonSpace = 0;  // ALERT_VIEW_MESSAGE_AND_BUTTON_SPACE, also the side and bottom margin
    float buttonButtonSpace = 0;   // ALERT_VIEW_BUTTON_AND_BUTTON_SPACE
  };

  gfx::Rect messageFrame;
  std::vector<gfx::Rect> buttonFrames;
  gfx::Rect boxFrame;  // in the veil

  // The width the message is fitted to before it is centred.
  static float messageFitWidth(const Metrics& m) { return m.boxWidth - 2 * m.messageButtonSpace; }
  // The size every button is made at: the box less its corners across, the picture less 2 points high.
  static gfx::Size buttonSize(float boxWidth, float cornerCap, float pictureHeight);

  // messageSize is the message's size once fitted; buttons are all of buttonSize.
  static AlertLayout make(const Metrics& m, gfx::Size messageSize, gfx::Size buttonSize, int buttonCount,
                          gfx::Size veilSize);
};
