// Snaps an entry's sizes, caps and cells to whole points of each device class.
#include "PixelLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artwork {
namespace {

// One axis: pairs of (position in points, position in pixels), increasing, ends included.
using Breaks = std::vector<std::pair<double, int>>;

// Positions past the middle snap from the far edge, so a right cap of r points reads back as
// r points of the class whatever the rounding of the whole width.
int snapPosition(double p, double length, int innerPixels, const Density& d) {
  // With length 10, factor 0.75 and scale 1 the inner width is 8. Position 7 leaves a cap of 3
  // points, which snaps to 2 pixels, so it lands at 8 - 2 = 6; snapping 7 directly would give 5
  // and a cap of 3 pixels.
  if (p <= length / 2) return PixelLayout::snap(p, d);
  return innerPixels - PixelLayout::snap(length - p, d);
}

// Takes the scale of the whole axis from its last break and asks whether every break fits it, so
// the last position must not be zero.
bool isUniform(const Breaks& b) {
  double k = b.back().second / b.back().first;
  for (const auto& [src, dst] : b) {
    if (std::fabs(src * k - dst) > 1e-6) return false;
  }
  return true;
}

void addBreak(Breaks& b, double src, int dst) {
  // The first entry for a position wins: a run starting at 0 or ending at the full length leaves
  // the axis ends as they are.
  for (const auto& e : b) {
    if (e.first == src) return;
  }
  b.emplace_back(src, dst);
}

void sortBreaks(Breaks& b) {
  std::sort(b.begin(), b.end());
}

// Stretch runs drawn into the picture must keep their order once snapped.
bool monotonic(const Breaks& b) {
  for (size_t i = 1; i < b.size(); ++i) {
    // Equal neighbours pass; the empty pieces they produce are dropped when the pieces are built.
    if (b[i].second < b[i - 1].second) return false;
  }
  return true;
}

}  // namespace

int PixelLayout::snap(double points, const Density& d) {
  // Rounding comes before the scale, so results are multiples of the scale: 7 points at factor
  // 0.75 and scale 2 give 5 * 2 = 10 pixels, not the 11 that rounding 10.5 would.
  return static_cast<int>(std::llround(points * d.factor)) * d.scale;
}

// Builds a table of breaks for each axis, refines it with the stretch runs, then crosses the two
// tables into pieces. A failure returns nullopt and puts the bundle path and the reason in error.
std::optional<PixelLayout> PixelLayout::make(const ArtEntry& entry, const Density& d, std::string& error) {
  PixelLayout l;
  l.mScale = d.scale;
  const std::string where = ArtManifest::bundlePath(entry.name, d);
  Breaks xs, ys;
  if (entry.grid) {
    const SheetGrid& g = *entry.grid;
    int cw = snap(g.cell.width, d), ch = snap(g.cell.height, d);
    if (cw <= 0 || ch <= 0) {
      error = where + ": a cell shrinks to nothing";
      return std::nullopt;
    }
    l.mInnerWidth = cw * g.columns;
    l.mInnerHeight = ch * g.rows;
    // The cell is snapped once and repeated, so all cells get equal pixels. Three cells of 7
    // points at factor 0.75 and scale 1 break at 0, 5, 10 and 15, whereas snapping the whole 21
    // points would give 16.
    for (int c = 0; c <= g.columns; ++c) xs.emplace_back(c * g.cell.width, c * cw);
    for (int r = 0; r <= g.rows; ++r) ys.emplace_back(r * g.cell.height, r * ch);
  } else {
    l.mInnerWidth = snap(entry.size.width, d);
    l.mInnerHeight = snap(entry.size.height, d);
    xs = {{0.0, 0}, {entry.size.width, l.mInnerWidth}};
    ys = {{0.0, 0}, {entry.size.height, l.mInnerHeight}};
  }
  if (l.mInnerWidth <= 0 || l.mInnerHeight <= 0) {
    error = where + ": shrinks to nothing";
    return std::nullopt;
  }

  if (entry.ninePatch) {
    l.mBorder = 1;
    for (int s = 0; s < 4; ++s) {
      bool horizontal = s == static_cast<int>(Side::Top) || s == static_cast<int>(Side::Bottom);
      double length = horizontal ? entry.size.width : entry.size.height;
      int inner = horizontal ? l.mInnerWidth : l.mInnerHeight;
      for (const MarkRun& run : entry.ninePatch->runs[s]) {
        PixelRun px{snapPosition(run.from, length, inner, d), snapPosition(run.to, length, inner, d)};
        // Clamping precedes the emptiness test, so a run lying wholly outside the picture
        // collapses and is refused.
        px.from = std::clamp(px.from, 0, inner);
        px.to = std::clamp(px.to, 0, inner);
        if (px.to <= px.from) {
          error = where + ": a marked run shrinks to nothing";
          return std::nullopt;
        }
        // Touching counts as meeting, because [2, 4) and [4, 6) would read back from the ring as
        // the single run [2, 6). The test also requires each side's runs to come in increasing
        // order.
        if (!l.mMarks[s].empty() && px.from <= l.mMarks[s].back().to) {
          error = where + ": two marked runs meet once snapped";
          return std::nullopt;
        }
        l.mMarks[s].push_back(px);
        // The stretch sides split the drawing, so the art's caps land exactly on the marks.
        if (s == static_cast<int>(Side::Top)) {
          addBreak(xs, run.from, px.from);
          addBreak(xs, run.to, px.to);
        } else if (s == static_cast<int>(Side::Left)) {
          addBreak(ys, run.from, px.from);
          addBreak(ys, run.to, px.to);
        }
      }
    }
    // Neighbouring breaks become piece edges, and the run edges were appended after the axis ends.
    sortBreaks(xs);
    sortBreaks(ys);
    if (!monotonic(xs) || !monotonic(ys)) {
      error = where + ": caps overlap once snapped";
      return std::nullopt;
    }
  }

  // These sizes include the marker ring, so a nine-patch may have at most 16382 inner pixels on an
  // axis.
  if (l.width() > kMaxPixels || l.height() > kMaxPixels) {
    error = where + ": larger than 16384 pixels";
    return std::nullopt;
  }

  // Such sheets need a piece for each cell even when the scale is uniform, since the piece carries
  // the cell index.
  bool perCell = entry.grid && (!entry.grid->cells.empty() || (entry.source && !entry.source->isSvg()));
  // Both axes must be uniform before the inner breaks go; the whole entry is then drawn as one
  // piece.
  if (!perCell && isUniform(xs) && isUniform(ys)) {
    xs = {xs.front(), xs.back()};
    ys = {ys.front(), ys.back()};
  }
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      RenderPiece p;
      p.source = {xs[i].first, ys[j].first, xs[i + 1].first - xs[i].first, ys[j + 1].first - ys[j].first};
      p.target = {xs[i].second, ys[j].second, xs[i + 1].second - xs[i].second, ys[j + 1].second - ys[j].second};
      if (p.target.width <= 0 || p.target.height <= 0 || p.source.width <= 0 || p.source.height <= 0) continue;
      // Cells count row by row: with 4 columns, row 1 and column 2 give 1 * 4 + 2 = 6.
      if (perCell) p.cell = static_cast<int>(j * (xs.size() - 1) + i);
      l.mPieces.push_back(p);
    }
  }
  return l;
}

std::array<double, 4> PixelLayout::expectedCapSizes() const {
  std::array<double, 4> out{0, 0, 0, 0};
  const auto& top = mMarks[static_cast<int>(Side::Top)];
  const auto& left = mMarks[static_cast<int>(Side::Left)];
  if (!top.empty()) {
    // Only the outer ends of the first and last run matter, as in the loader's scan. With an inner
    // width of 10, scale 2 and one run [4, 8), left is 2 points and right is 1.
    out[0] = static_cast<double>(top.front().from) / mScale;
    out[2] = static_cast<double>(mInnerWidth - top.back().to) / mScale;
  }
  if (!left.empty()) {
    out[1] = static_cast<double>(left.front().from) / mScale;
    out[3] = static_cast<double>(mInnerHeight - left.back().to) / mScale;
  }
  return out;
}

std::array<double, 4> PixelLayout::expectedContentSizes() const {
  std::array<double, 4> out{0, 0, 0, 0};
  const auto& bottom = mMarks[static_cast<int>(Side::Bottom)];
  const auto& right = mMarks[static_cast<int>(Side::Right)];
  if (!bottom.empty()) {
    out[0] = static_cast<double>(bottom.front().from) / mScale;
    out[2] = static_cast<double>(mInnerWidth - bottom.back().to) / mScale;
  }
  if (!right.empty()) {
    out[1] = static_cast<double>(right.front().from) / mScale;
    out[3] = static_cast<double>(mInnerHeight - right.back().to) / mScale;
  }
  return out;
}

}  // namespace artwork
