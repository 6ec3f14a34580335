// The metronome screen's layout rules as plain arithmetic: the top row's gap, the evenly spaced
// nodes, the main LED's height and the glyphs of the time signature and the subdivision.
#pragma once

#include <string>

#include "Platform/Graphics/Geometry.h"

class MetronomeLayout {
 public:
  // The gap between the five top-row buttons: the default gap g, or, when six gaps and five
  // buttons of width b do not fit beside the tempo read-out (width ledW, left margin m) on a
  // screen of width W, six equal gaps that fill that space exactly.
  static float buttonSpace(float W, float ledW, float b, float g, float m);
  // Node i of n of width w after x0 on a screen of width Wm with right inset R: equal gaps
  // before, between and after the nodes, the first cut to a whole point.
  static float nodeX(float x0, float Wm, float R, int n, float w, int i);
  // The main LED's height from its frame picture's height in points less two pixels: 0.85 of it
  // on a small screen, then away from zero to a multiple of three.
  static float mainLedHeight(float pictureHeight, float screenScale, bool smallScreen);

  // The "Fraction" characters: the numerator 48 + meter, the note value 'B' for 4, 'C' for 8,
  // 'A' for anything else, moved on by three under a two-digit numerator.
  static std::string numeratorGlyph(int meter);
  static std::string denominatorGlyph(int noteValue, int meter);
  // The "MusiSync" glyph of a subdivision of 1 to 4.
  static std::string subdivisionGlyph(int subdivision);
  // Where the subdivision button's glyph sits, per subdivision.
  static gfx::Point subdivisionButtonLabelOrigin(int subdivision);
};
