// The alert box's layout: message on top, buttons stacked below, box centred in the veil.
#include "Common/AlertLayout.h"

#include <cmath>

// Works out the alert's frames from sizes alone, touching no view. The caller takes a button size
// from buttonSize, fits the message, then passes both to make, which stacks the buttons under the
// message and derives the box height from the same spacings.
gfx::Size AlertLayout::buttonSize(float boxWidth, float cornerCap, float pictureHeight) {
  return {std::trunc(boxWidth - 2 * cornerCap), std::trunc(pictureHeight - 2)};
}

AlertLayout AlertLayout::make(const Metrics& m, gfx::Size messageSize, gfx::Size buttonSize, int buttonCount,
                              gfx::Size veilSize) {
  AlertLayout out;
  const float w = m.boxWidth, s = m.messageButtonSpace, b = m.buttonButtonSpace;
  out.messageFrame = {std::round((w - messageSize.width) / 2), m.topMargin, messageSize.width, messageSize.height};
  const float y0 = std::trunc(out.messageFrame.maxY() + s);
  const float x = std::round((w - buttonSize.width) / 2);
  for (int i = 0; i < buttonCount; ++i) {
    out.buttonFrames.push_back({x, y0 + static_cast<float>(i) * (buttonSize.height + b), buttonSize.width,
                                buttonSize.height});
  }
  // The product counts a gap after the last button too, so one b comes off. Margin 10, message 40,
  // s 10, b 5 and two 30-point buttons give 10 + 40 + 20 + 70 - 5 = 135.
  const float boxHeight =
      m.topMargin + messageSize.height + 2 * s + static_cast<float>(buttonCount) * (buttonSize.height + b) - b;
  out.boxFrame = {std::round((veilSize.width - w) / 2), std::round((veilSize.height - boxHeight) / 2), w, boxHeight};
  return out;
}
