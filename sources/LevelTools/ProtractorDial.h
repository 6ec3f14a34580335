// Draws the protractor's dial: the background standing on the bottom edge of a landscape-sized
// picture, the primary unit's scale on the outer ring and the secondary unit's on the inner one.
#pragma once

#include <cstdint>

#include "LevelTools/ProtractorDialPlan.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"

// Width in points of "protractor_background.png", set by every dial build (0 without the picture).
extern float gProtractorBackgroundWidth;

class ProtractorDial {
 public:
  static constexpr const char* kBackground = "protractor_background.png";
  static constexpr const char* kLabelFont = "EurostileLT";

  // The whole dial for the two units, at the screen's scale.
  static gfx::Image createProtractor(std::int64_t outsideUnit, std::int64_t insideUnit);
  // Centre and radii of the scales for a background of the given width on the landscape screen.
  static DialGeometry geometry(float backgroundWidth);
  // Advance width of a label text in the label face.
  static float textWidth(const std::string& text, float fontSize);
  // Strokes the ticks and fills the labels of one scale.
  static void drawScale(gfx::Canvas& canvas, const DialScale& scale, const DialGeometry& geometry);
};
