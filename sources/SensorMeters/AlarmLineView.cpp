// Alarm lines from the alarm settings, read at every drawing.
#include "SensorMeters/AlarmLineView.h"

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"
#include "Platform/Graphics/Canvas.h"
#include "SensorMeters/SeismometerSettings.h"

namespace {
// Draws two lines at equal distances either side of the view's middle, where the alarm threshold
// lies. Drawing and the text dump both go through shownThreshold(), so they agree on whether the
// lines exist and where they stand. Nothing is cached: a changed setting shows at the next redraw.
const gfx::Color kLineColor = gfx::Color(0.282f, 0.467f, 0.769f, 0.5f);
}

void AlarmLineView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
}

// Gives nothing when the alarm is off or when SeismometerSettings has no threshold for the stored
// level and scale.
std::optional<int> AlarmLineView::shownThreshold() {
  if (!gGlobalInfo[kSettingSeismometerAlarmEnable].boolValue()) return std::nullopt;
  const auto t = SeismometerSettings::threshold(gGlobalInfo[kSettingSeismometerAlarmLevel].integerValue(),
                                                gGlobalInfo[kSettingSeismometerScaleType].integerValue());
  if (!t) return std::nullopt;
  return static_cast<int>(*t);
}

void AlarmLineView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const auto t = shownThreshold();
  if (!t) return;
  const long long level = gGlobalInfo[kSettingSeismometerAlarmLevel].integerValue();
  canvas.setStrokeColor(kLineColor);
  canvas.setFillColor(kLineColor);
  canvas.setLineWidth(1);
  const float cx = bounds().midX();
  const float h = bounds().size.height;
  const gfx::Font font = gfx::Font::systemFont(static_cast<float>(dimenInt("SEISMOMETER_ALARM_LINE_THRESHOLD_FONT_SIZE")));
  const float top = static_cast<float>(dimenInt("SEISMOMETER_ALARM_LINE_THRESHOLD_TOP_MARGIN"));
  // Levels are stored from zero and shown from one, so a stored 2 is drawn as 3.
  const std::string number = core::format("%lld", level + 1);
  // With the middle at 160 and a threshold of 60 the lines stand at 100 and 220.
  const float left = cx - static_cast<float>(*t), right = cx + static_cast<float>(*t);
  canvas.strokeLine({left, 0}, {left, h});
  canvas.strokeLine({right, 0}, {right, h});
  canvas.save();
  // The number's box ends 3 points short of the line: for a line at 100 it spans 57 to 97.
  canvas.clipToRect({left - 3 - 40, top, 40, 11});
  canvas.drawText(number, gfx::Rect{left - 3 - 40, top, 40, 11}, font, gfx::LineBreakMode::Clip, gfx::TextAlignment::Right);
  canvas.restore();
  canvas.save();
  canvas.clipToRect({right + 3, top, 40, 11});
  canvas.drawText(number, gfx::Rect{right + 3, top, 40, 11}, font, gfx::LineBreakMode::Clip, gfx::TextAlignment::Left);
  canvas.restore();
}

std::optional<std::string> AlarmLineView::shownText() const {
  const auto t = shownThreshold();
  if (!t) return std::nullopt;
  return core::format("%lld: \xC2\xB1%d", static_cast<long long>(gGlobalInfo[kSettingSeismometerAlarmLevel].integerValue()) + 1, *t);
}
