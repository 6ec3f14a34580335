// The bubble picture's marks: corner, edge filler and arrow lengths from its top marker row and the
// content inset from its bottom row.
#pragma once

#include <vector>

#include "Platform/Graphics/Image.h"

struct BorderCaps {
  // Where the top-row scan enters the first marked run, leaves it, enters the second and leaves
  // it, in points: the corner is c0, the filler c1 - c0, the arrow c2 - c1.
  float c0 = 0;
  float c1 = 0;
  float c2 = 0;
  float c3 = 0;
  // The first marked pixel of the bottom row, in points.
  float content = 0;

  float cornerCap() const { return c0; }
  float fillerLength() const { return c1 - c0; }
  float arrowCap() const { return c2 - c1; }

  // Rows as "marked" flags of every pixel, corners included; the scans skip the corner pixels.
  // Values the scans do not reach stay 0; rows shorter than 2 pixels are not scanned.
  static BorderCaps scan(const std::vector<bool>& topRow, const std::vector<bool>& bottomRow, float scale);
  // The same from a picture's first and last pixel rows (a pixel is marked when its alpha is not 0).
  static BorderCaps read(const gfx::Image& picture);
};
