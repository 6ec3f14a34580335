// Placement and drawing of the list row slices.
#include "Common/CellBackgroundView.h"

#include "Common/Extensions/ImageExtensions.h"

// Draws a list row from a three by three grid of picture slices, with the corners kept at their
// own size and the other slices stretched. The selected state is fixed at initialisation and picks
// the half of the picture to cut from. setPosition asks for a redraw, and drawRect then gets its
// target rectangles from placements and matches each with its source slice.
void CellBackgroundView::initWithFrame(const gfx::Rect& frame) { initWithFrame(frame, false); }

void CellBackgroundView::initWithFrame(const gfx::Rect& frame, bool isSelected) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  mIsSelect = isSelected;
}

void CellBackgroundView::setPosition(std::int32_t position) {
  if (position == mPosition) return;
  mPosition = position;
  setNeedsDisplay();
}

std::vector<CellBackgroundView::Placement> CellBackgroundView::placements(std::int32_t position, gfx::Size v,
                                                                          gfx::Size p, float sH) {
  // Every slice has the size of one grid cell.
  const float w = v.width, h = v.height, pw = p.width, ph = p.height;
  using P = Piece;
  switch (position) {
    case 0:
      // A closed box with all four edges. In a 100 by 40 view with 10 by 12 slices the centre gets
      // {10, 12, 80, 16}.
      return {{P::C, {pw, ph, w - 2 * pw, h - 2 * ph}},
              {P::TM, {pw, 0, w - 2 * pw, ph}},
              {P::TL, {0, 0, pw, ph}},
              {P::TR, {w - pw, 0, pw, ph}},
              {P::ML, {0, ph, pw, h - 2 * ph}},
              {P::MR, {w - pw, ph, pw, h - 2 * ph}},
              {P::BM, {pw, h - ph, w - 2 * pw, ph}},
              {P::BL, {0, h - ph, pw, ph}},
              {P::BR, {w - pw, h - ph, pw, ph}}};
    case 1:
      // The top of a group has no bottom slices, so the centre and sides run down to the view's
      // lower edge and meet the next row.
      return {{P::C, {pw, ph, w - 2 * pw, h - ph}},
              {P::TM, {pw, 0, w - 2 * pw, ph}},
              {P::TL, {0, 0, pw, ph}},
              {P::TR, {w - pw, 0, pw, ph}},
              {P::ML, {0, ph, pw, h - ph}},
              {P::MR, {w - pw, ph, pw, h - ph}}};
    case 2:
      // Order matters here: the separator goes over the centre, and the side slices then go over
      // the separator's two ends.
      return {{P::C, {pw, 0, w - 2 * pw, h - ph}},
              {P::Separator, {0, 0, w, sH}},
              {P::BM, {pw, h - ph, w - 2 * pw, ph}},
              {P::BL, {0, h - ph, pw, ph}},
              {P::BR, {w - pw, h - ph, pw, ph}},
              {P::ML, {0, 0, pw, h - ph}},
              {P::MR, {w - pw, 0, pw, h - ph}}};
    case 3:
      return {{P::C, {pw, 0, w - 2 * pw, h}},
              {P::Separator, {0, 0, w, sH}},
              {P::ML, {0, 0, pw, h}},
              {P::MR, {w - pw, 0, pw, h}}};
    // A separator alone along the bottom edge, with no slice of the item picture.
    case 4: return {{P::Separator, {0, h - sH, w, sH}}};
    case 5: return {{P::C, {0, 0, w, h}}, {P::Separator, {0, h - sH, w, sH}}};
    default: return {};
  }
}

void CellBackgroundView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Image item = loadImageWithName("settings_list_item.png");
  // Without the item picture nothing is drawn, not even the separator of position 4.
  if (item.isNull()) return;
  const gfx::Size is = item.size();
  // The picture holds two grids, one above the other. At 30 by 60 points each is 30 high with
  // slices of 10 by 10, so the selected bottom middle slice is cut from {10, 50, 10, 10}.
  const float sw = is.width, sh = is.height / 2;
  const float top = mIsSelect ? sh : 0;
  const float pw = sw / 3, ph = sh / 3;
  const gfx::Image separator = loadImageWithName("settings_list_item_separator.png");
  const float sepH = separator.isNull() ? 0 : separator.size().height;
  auto source = [&](Piece piece) -> gfx::Rect {
    const float xs[3] = {0, pw, sw - pw};
    const float ys[3] = {0, ph, sh - ph};
    int col = 1, row = 1;
    switch (piece) {
      case Piece::TL: col = 0; row = 0; break;
      case Piece::TM: col = 1; row = 0; break;
      case Piece::TR: col = 2; row = 0; break;
      case Piece::ML: col = 0; row = 1; break;
      case Piece::C: col = 1; row = 1; break;
      case Piece::MR: col = 2; row = 1; break;
      case Piece::BL: col = 0; row = 2; break;
      case Piece::BM: col = 1; row = 2; break;
      case Piece::BR: col = 2; row = 2; break;
      case Piece::Separator: break;
    }
    return {xs[col], top + ys[row], pw, ph};
  };
  canvas.setBlendMode(gfx::BlendMode::Normal);
  for (const Placement& pl : placements(mPosition, bounds().size, {pw, ph}, sepH)) {
    // A row too small for its corners gives negative sizes: a height of 20 with 12-point slices
    // leaves the position 0 centre 20 - 24 = -4 high, and it is skipped.
    if (!(pl.rect.size.width > 0) || !(pl.rect.size.height > 0)) continue;
    if (pl.piece == Piece::Separator) {
      // The separator is a picture of its own, so it is stretched whole and never goes through
      // source.
      if (!separator.isNull()) canvas.drawImage(separator, pl.rect);
      continue;
    }
    canvas.drawImagePart(item, source(pl.piece), pl.rect);
  }
}
