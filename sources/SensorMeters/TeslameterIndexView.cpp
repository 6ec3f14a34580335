// The teslameter graph's scale numbers.
#include "SensorMeters/TeslameterIndexView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"
#include "Platform/Graphics/Canvas.h"
#include "SensorMeters/TeslameterReading.h"

void TeslameterIndexView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color(24 / 255.0f, 24 / 255.0f, 24 / 255.0f, 0.3f));
  setUserInteractionEnabled(false);
}

std::vector<std::int32_t> TeslameterIndexView::numbers(float height, std::int32_t grid, std::int64_t unit) {
  std::vector<std::int32_t> out;
  // Without the grid picture there is no scale: no numbers, and no division by a zero cell.
  if (grid <= 0 || !(height > 0)) return out;
  const auto n = static_cast<std::int32_t>(std::ceil(height / static_cast<float>(grid)));
  const std::int32_t per = TeslameterReading::isMilliGauss(unit) ? 200 : 20;
  for (std::int32_t k = 0; k < n; ++k) out.push_back(k * per);
  return out;
}

void TeslameterIndexView::drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  const float h = rect.size.height, w = rect.size.width;
  const auto shown = numbers(h, mGridHeight, gGlobalInfo[kSettingTeslameterUnit].integerValue());
  if (shown.empty()) return;
  const gfx::Font font(kFontName, static_cast<float>(dimenInt("TESLAMETER_INDEX_FONT_SIZE")));
  canvas.setFillColor(gfx::Color(0.6f, 192 / 255.0f, 1.0f, 0.75f));
  const float g = static_cast<float>(mGridHeight);
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const gfx::Rect r(0, std::round(h - g * static_cast<float>(k) - 7), w - 2, g);
    canvas.drawText(core::format("%d", shown[k]), r, font, gfx::LineBreakMode::Clip, gfx::TextAlignment::Right);
  }
}

std::optional<std::string> TeslameterIndexView::shownText() const {
  const auto shown = numbers(bounds().size.height, mGridHeight, gGlobalInfo[kSettingTeslameterUnit].integerValue());
  if (shown.empty()) return std::nullopt;
  std::string text;
  for (std::int32_t n : shown) text += (text.empty() ? "" : " ") + core::format("%d", n);
  return text;
}
