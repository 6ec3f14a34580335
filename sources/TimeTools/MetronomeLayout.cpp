// The metronome screen's layout rules.
#include "TimeTools/MetronomeLayout.h"

#include <algorithm>
#include <cmath>

#include "App/SharedFunctions.h"

// Computes positions, sizes and glyphs for the metronome screen from the arguments alone, so the
// methods can be called in any order. Node counts below 1 and meters or subdivisions out of range
// are clamped.
float MetronomeLayout::buttonSpace(float W, float ledW, float b, float g, float m) {
  const float room = W - ledW - m;
  // With room 210, b 40 and g 10, 260 is needed, so the gap becomes 10 / 6, about 1.67.
  if (6 * g + 5 * b > room) return (room - 5 * b) / 6;
  return g;
}

float MetronomeLayout::nodeX(float x0, float Wm, float R, int n, float w, int i) {
  n = std::max(1, n);
  // Four nodes 40 wide across 320, with no insets, leave five gaps of 32.
  const float gap = (Wm - x0 - R - static_cast<float>(n) * w) / static_cast<float>(n + 1);
  return std::trunc(x0 + gap) + static_cast<float>(i) * (gap + w);
}

float MetronomeLayout::mainLedHeight(float pictureHeight, float screenScale, bool smallScreen) {
  const float scale = screenScale > 0 ? screenScale : 1;
  float h = pictureHeight - 2 / scale;
  if (smallScreen) h *= 0.85f;
  return roundToMultipleOfThree(h);
}

std::string MetronomeLayout::numeratorGlyph(int meter) {
  meter = std::clamp(meter, 1, 13);
  // 48 is '0', so 10 to 13 become ':' to '='.
  return std::string(1, static_cast<char>(48 + meter));
}

std::string MetronomeLayout::denominatorGlyph(int noteValue, int meter) {
  char c = noteValue == 4 ? 'B' : noteValue == 8 ? 'C' : 'A';
  if (meter > 9) c = static_cast<char>(c + 3);
  return std::string(1, c);
}

std::string MetronomeLayout::subdivisionGlyph(int subdivision) {
  static const char* const kGlyphs[] = {"q", "n", "T", "y"};
  return kGlyphs[std::clamp(subdivision, 1, 4) - 1];
}

gfx::Point MetronomeLayout::subdivisionButtonLabelOrigin(int subdivision) {
  switch (subdivision) {
    case 1: return {2, -3};
    case 2: return {1, -3};
    case 3: return {0, -1};
    default: return {0, -3};
  }
}
