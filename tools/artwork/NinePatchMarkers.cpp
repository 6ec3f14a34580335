// Marker ring writing and loader-style reading for nine-patch pictures.
#include "NinePatchMarkers.h"

namespace artwork {
namespace {

// Converts between runs counted inside the ring and the border pixels that carry them. Writing
// clears the whole ring first and then marks the runs, while reading runs back walks the same side
// coordinates, so both directions share one numbering. The size scans instead look only for the
// outermost mark at each end, and the stray count checks the ring's pixels without interpreting
// runs.
constexpr std::uint32_t kMark = 0xFF000000u;  // opaque black, premultiplied ARGB

// Pixel i of a side, counted inside the ring, as image coordinates.
void sidePixel(int side, int i, int width, int height, int& x, int& y) {
  // The shift by one skips the corner: in a picture 12 wide, i = 0 to 9 on the top side gives x =
  // 1 to 10.
  switch (static_cast<Side>(side)) {
    case Side::Top: x = i + 1; y = 0; break;
    case Side::Bottom: x = i + 1; y = height - 1; break;
    case Side::Left: x = 0; y = i + 1; break;
    case Side::Right: x = width - 1; y = i + 1; break;
  }
}

int sideLength(int side, int width, int height) {
  bool horizontal = side == static_cast<int>(Side::Top) || side == static_cast<int>(Side::Bottom);
  return horizontal ? width - 2 : height - 2;
}

// Scans of the loader: first marked pixel from one end of a border row or column.
std::array<double, 4> scan(const AlphaImage& img, double scale, bool contentSides) {
  std::array<double, 4> out{0, 0, 0, 0};
  const int W = img.width, H = img.height;
  // Leaves before the divisions by scale and before any pixel is read; a side without marks
  // likewise keeps its zeros.
  if (W < 1 || H < 1 || scale <= 0) return out;
  const int row = contentSides ? H - 1 : 0;
  const int column = contentSides ? W - 1 : 0;
  for (int x = 0; x < W; ++x) {
    // Taking off 1 removes the ring pixel: a first mark at x = 5 with scale 2 gives (5 - 1) / 2 =
    // 2 points.
    if (img.at(x, row) != 0) { out[0] = (x - 1) / scale; break; }
  }
  for (int y = 0; y < H; ++y) {
    if (img.at(column, y) != 0) { out[1] = (y - 1) / scale; break; }
  }
  for (int x = W - 1; x >= 0; --x) {
    // Counts the inner pixels beyond the last mark: with W = 12, scale 2 and the last mark at x =
    // 8, (12 - 2 - 8) / 2 = 1 point.
    if (img.at(x, row) != 0) { out[2] = (W - 2 - x) / scale; break; }
  }
  for (int y = H - 1; y >= 0; --y) {
    if (img.at(column, y) != 0) { out[3] = (H - 2 - y) / scale; break; }
  }
  return out;
}

}  // namespace

void NinePatchMarkers::write(std::uint32_t* pixels, int strideWords, int width, int height,
                             const SideRuns& runs) {
  if (width < 2 || height < 2) return;
  auto px = [&](int x, int y) -> std::uint32_t& { return pixels[static_cast<size_t>(y) * strideWords + x]; };
  for (int x = 0; x < width; ++x) {
    px(x, 0) = 0;
    px(x, height - 1) = 0;
  }
  for (int y = 0; y < height; ++y) {
    px(0, y) = 0;
    px(width - 1, y) = 0;
  }
  for (int s = 0; s < 4; ++s) {
    int length = sideLength(s, width, height);
    for (const PixelRun& r : runs[s]) {
      for (int i = r.from; i < r.to && i < length; ++i) {
        // Runs may stick out at either end; the part outside the side is dropped, so a mark can't
        // reach a corner or another row.
        if (i < 0) continue;
        int x = 0, y = 0;
        sidePixel(s, i, width, height, x, y);
        px(x, y) = kMark;
      }
    }
  }
}

SideRuns NinePatchMarkers::readRuns(const AlphaImage& img) {
  SideRuns out;
  if (img.width < 3 || img.height < 3) return out;
  for (int s = 0; s < 4; ++s) {
    int length = sideLength(s, img.width, img.height);
    int start = -1;
    // Goes one step past the side, where nothing counts as marked, so a run touching the end is
    // still closed: marks at 3 and 4 of length 5 give {3, 5}.
    for (int i = 0; i <= length; ++i) {
      bool marked = false;
      if (i < length) {
        int x = 0, y = 0;
        sidePixel(s, i, img.width, img.height, x, y);
        marked = img.at(x, y) != 0;
      }
      if (marked && start < 0) start = i;
      if (!marked && start >= 0) {
        out[s].push_back({start, i});
        start = -1;
      }
    }
  }
  return out;
}

std::array<double, 4> NinePatchMarkers::capSizes(const AlphaImage& img, double scale) {
  return scan(img, scale, false);
}

std::array<double, 4> NinePatchMarkers::contentSizes(const AlphaImage& img, double scale) {
  return scan(img, scale, true);
}

int NinePatchMarkers::strayRingPixels(const AlphaImage& img) {
  if (img.width < 2 || img.height < 2) return 0;
  int stray = 0;
  auto look = [&](int x, int y) {
    std::uint8_t a = img.at(x, y);
    bool corner = (x == 0 || x == img.width - 1) && (y == 0 || y == img.height - 1);
    if ((a != 0 && a != 255) || (corner && a != 0)) ++stray;
  };
  for (int x = 0; x < img.width; ++x) {
    look(x, 0);
    look(x, img.height - 1);
  }
  // The rows above and below were covered with their corners, so starting at 1 and stopping early
  // counts no corner twice.
  for (int y = 1; y + 1 < img.height; ++y) {
    look(0, y);
    look(img.width - 1, y);
  }
  return stray;
}

}  // namespace artwork
