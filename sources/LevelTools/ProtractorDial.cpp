// Draws the protractor's dial: the background standing on the bottom edge of a landscape-sized
// picture, the primary unit's scale on the outer ring and the secondary unit's on the inner one.
#include "LevelTools/ProtractorDial.h"

#include <cmath>

#include "App/Dimens.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Graphics/Font.h"

float gProtractorBackgroundWidth = 0;

namespace {

// Angle 0 points left and π right, hence the minus before the cosine; the minus before the sine is
// there because y grows downwards. With angle 0 the point is (centerX - r, height), and with π/2
// it is (centerX, height - r).
gfx::Point pointAt(const DialGeometry& g, float radius, float angle) {
  const double a = angle, r = radius;
  return {static_cast<float>(g.centerX - r * std::cos(a)), static_cast<float>(g.height - r * std::sin(a))};
}

}  // namespace

DialGeometry ProtractorDial::geometry(float backgroundWidth) {
  DialGeometry g;
  // The picture is landscape while the screen sizes are portrait, so the centre comes from
  // gScreenHeight and the height from gScreenWidth.
  g.centerX = static_cast<float>(gScreenHeight / 2);
  g.height = static_cast<float>(gScreenWidth);
  g.outerRadius = backgroundWidth / 2 - static_cast<float>(dimenInt("PROTRACTOR_SPACE_BTW_OUTER_EDGE_AND_LINE"));
  g.innerRadius = static_cast<float>(dimenInt("PROTRACTOR_INNER_EDGE_RADIUS"));
  return g;
}

float ProtractorDial::textWidth(const std::string& text, float fontSize) {
  return gfx::Font(kLabelFont, fontSize).measure(text).width;
}

void ProtractorDial::drawScale(gfx::Canvas& canvas, const DialScale& scale, const DialGeometry& g) {
  gfx::Canvas::SavedState saved(canvas);
  canvas.setAntialias(true);
  canvas.setStrokeColor(gfx::Color::fromRGBA8(122, 122, 122, 255));
  canvas.setLineWidth(1.0f);
  for (const DialTick& t : scale.ticks) canvas.strokeLine(pointAt(g, t.from, t.angle), pointAt(g, t.to, t.angle));
  canvas.setFillColor(gfx::Color::fromRGBA8(200, 200, 200, 255));
  for (const auto& label : scale.labels) {
    for (const DialText& t : label) {
      // Each text gets its own saved state, or the moves and turns of one label would add up in
      // the next. Moving before rotating makes the text turn about its own baseline start, which
      // is why it is drawn at (0, 0).
      gfx::Canvas::SavedState text(canvas);
      canvas.translate(t.origin.x, t.origin.y);
      canvas.rotate(t.rotation);
      canvas.drawTextAtBaseline(t.text, {0, 0}, gfx::Font(kLabelFont, t.fontSize));
    }
  }
}

gfx::Image ProtractorDial::createProtractor(std::int64_t outsideUnit, std::int64_t insideUnit) {
  const gfx::Size size{static_cast<float>(gScreenHeight), static_cast<float>(gScreenWidth)};
  const gfx::Image background = loadImageWithName(kBackground);
  gProtractorBackgroundWidth = background.isNull() ? 0 : background.size().width;
  const DialGeometry g = geometry(gProtractorBackgroundWidth);
  // The plan measures with textWidth, which uses the same face as drawScale. A different face in
  // one of them would push the labels off the middle of their rays.
  const DialScale outer = ProtractorDialPlan::scale(outsideUnit, true, g, textWidth);
  const DialScale inner = ProtractorDialPlan::scale(insideUnit, false, g, textWidth);
  return renderImage(size, [&](gfx::Canvas& canvas) {
    if (!background.isNull()) {
      const gfx::Size b = background.size();
      // The background is drawn first so that the scales lie on top of it. Its left edge is
      // rounded to a whole point: 480 wide with a 455 wide picture gives 12.5, drawn at 13.
      canvas.drawImage(background, gfx::Point{std::round((size.width - b.width) * 0.5f), size.height - b.height});
    }
    drawScale(canvas, outer, g);
    drawScale(canvas, inner, g);
  });
}
