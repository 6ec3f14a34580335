// One page of the ruler's strip: the base, the groove, two bands of holes, the primary unit's
// scale along the top and the secondary unit's along the bottom, drawn at true size.
#include "LevelTools/RulerImageView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/Extensions/ImageExtensions.h"
#include "LevelTools/RulerUnit.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"

// Painting starts from the page index, the view's bounds and the global settings, and no computed
// scale is kept between paints. A new page index or the refresh notification only marks the view
// for redraw. drawRect then layers background, groove and hole bands, and last asks RulerPagePlan
// for each unit's ticks and labels, which drawScale puts on the canvas.
void RulerImageView::initWithFrame(const gfx::Rect& frame, const gfx::Image& background) {
  ui::View::initWithFrame(frame);
  mBackgroundImage = background;
  mRulerPage = 0;
  mRefreshObserver = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyRefreshRuler, [this](const core::Notification&) { setNeedsDisplay(); });
}

void RulerImageView::setRulerPage(std::int32_t page) {
  mRulerPage = page;
  setNeedsDisplay();
}

// Handed to RulerPagePlan::scale as its text measurer, so its fonts and size must match those in
// drawScale or labels will be placed for the wrong extent.
gfx::Size RulerImageView::textSize(const std::string& text, bool unitText) {
  return gfx::Font(unitText ? kUnitFont : kNumberFont, kFontSize).measure(text);
}

void RulerImageView::drawScale(gfx::Canvas& canvas, const RulerScale& scale, float width) {
  {
    // The inner scope ends the saved state before the labels, which set their own antialiasing and
    // colour.
    gfx::Canvas::SavedState saved(canvas);
    canvas.setStrokeColor(gfx::Color::fromRGBA8(122, 122, 122, 255));
    canvas.setLineWidth(1);
    canvas.setAntialias(false);
    for (const RulerTick& t : scale.ticks) canvas.strokeLine({t.x, t.y1}, {t.x, t.y2});
    for (float y : scale.baselines) canvas.strokeLine({0, y}, {width, y});
  }
  const gfx::Font number(kNumberFont, kFontSize), unit(kUnitFont, kFontSize);
  for (const RulerLabel& l : scale.labels) {
    gfx::Canvas::SavedState saved(canvas);
    canvas.setAntialias(true);
    canvas.setFillColor(gfx::Color::fromRGBA8(200, 200, 200, 255));
    canvas.drawText(l.text, l.topLeft, l.unitText ? unit : number);
  }
}

void RulerImageView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  // Without a background nothing is drawn, scales included.
  if (mBackgroundImage.isNull()) return;
  const gfx::Rect b = bounds();
  const float S = b.size.height;
  drawWith9PatchBitmap(canvas, mBackgroundImage, b);
  const gfx::Image ditch = loadImageWithName("tile_ditch.png");
  if (!ditch.isNull()) {
    const float h = ditch.size().height;
    canvas.drawImage(ditch, gfx::Rect(0, std::round((S - h) / 2), b.size.width, h));
  }
  const gfx::Image hole = loadImageWithName("tile_hole.png");
  if (!hole.isNull()) {
    // With a hole height of 10.4, S = 101 and d = 8, band is 20 and M is 51, so the bands cover 23
    // to 43 and 59 to 79.
    const float band = std::trunc(2 * hole.size().height);
    const float M = std::round(S / 2);
    const float d = static_cast<float>(dimenInt("RULER_STRIPE_OFFSET_FROM_CENTER"));
    drawWithPatternBitmap(canvas, hole, gfx::Rect(0, M - d - band, b.size.width, band));
    drawWithPatternBitmap(canvas, hole, gfx::Rect(0, M + d, b.size.width, band));
  }
  const bool flipped = gGlobalInfo[kSettingRulerHFlipped].boolValue();
  // Both scales share this geometry and the flip setting, differing only in unit and the boolean
  // after it.
  const RulerPageGeometry g{mRulerPage, b.size.width, S, gRulerDPI};
  drawScale(canvas, RulerPagePlan::scale(gGlobalInfo[kSettingRulerPrimaryUnit].integerValue(), false, flipped, g, textSize),
            b.size.width);
  drawScale(canvas, RulerPagePlan::scale(gGlobalInfo[kSettingRulerSecondaryUnit].integerValue(), true, flipped, g, textSize),
            b.size.width);
}
