// Trace drawing and browsing.
#include "SensorMeters/GraphView.h"

#include <cmath>
#include <cstring>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Touch.h"
#include "SensorMeters/SeismometerTraceValue.h"

namespace {

// Keeps acceleration records in a history and paints them as a vertical trace, one record to a
// row. A new sample is appended and a redraw requested; drawRect then walks the history backwards
// from its draw pointer. Touches take two paths: a drag on a locked graph moves that pointer by
// whole rows and posts kNotifyMoveGraph, and a touch that never moved posts kNotifyOpenActionView.
const gfx::Color kTimelineColor = gfx::Color(0.282f, 0.467f, 0.769f, 0.5f);
const gfx::Color kTraceColor = gfx::Color::fromRGBA8(84, 143, 239, 255);

}  // namespace

void GraphView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  initInfo();
}

void GraphView::initInfo() {
  // With 150 rows there are 149 gaps, so the first row lies on the top edge and the last on the
  // bottom one: a height of 298 gives rows 2 points apart. The value is taken from the bounds at
  // the time of the call.
  mBackgroundPassLength = bounds().size.height * (1.0f / (SeismometerHistory::kRows - 1));
  mHistory.clear();
}

void GraphView::clearGraph() {
  initInfo();
  setNeedsDisplay();
}

void GraphView::updateHistoryInfo(const AccelerationRecord& sample) {
  mHistory.append(sample);
  setNeedsDisplay();
}

float GraphView::calculateValueFromAcceleration(const AccelerationRecord& sample) {
  // The setting is read on every call, so after a change the next redraw puts the whole trace, old
  // records included, in the new scale.
  return SeismometerTraceValue::calculate(sample, gGlobalInfo[kSettingSeismometerScaleType].integerValue() == 1);
}

int GraphView::getSignFromAcceleration(const AccelerationRecord& sample, std::int32_t monitor) {
  return SeismometerTraceValue::getSign(sample, monitor);
}

void GraphView::unlock() { mHistory.unlock(); }

void GraphView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  canvas.setAntialias(true);
  drawHistoryInContext(canvas, bounds());
}

void GraphView::drawHistoryInContext(gfx::Canvas& canvas, const gfx::Rect& b) const {
  // Worked out from the rectangle passed in, not from mBackgroundPassLength, so the trace fits
  // whatever area it is drawn into.
  const float step = b.size.height * (1.0f / (SeismometerHistory::kRows - 1));
  const std::int32_t n = mHistory.curDrawPointer();
  const float w = b.size.width;

  if (gGlobalInfo[kSettingSeismometerTimelineEnable].boolValue()) {
    canvas.setStrokeColor(kTimelineColor);
    canvas.setFillColor(kTimelineColor);
    canvas.setLineWidth(1);
    const gfx::Font font = gfx::Font::systemFont(static_cast<float>(dimenInt("SEISMOMETER_GRAPH_TIMELINE_FONT_SIZE")));
    const float margin = static_cast<float>(dimenInt("SEISMOMETER_GRAPH_TIMELINE_LINE_MARGIN"));
    const float left = static_cast<float>(dimenInt("SEISMOMETER_GRAPH_TIMELINE_LEFT_MARGIN"));
    const float bottom = static_cast<float>(dimenInt("SEISMOMETER_GRAPH_TIMELINE_BOTTOM_MARGIN"));
    for (std::int32_t i = 0; i < SeismometerHistory::kRows; ++i) {
      // The pointer stands one past the newest record shown. With n = 100, row 0 takes record 99
      // and row 99 takes record 0; row 100 would give -1 and ends the loop.
      const std::int32_t k = n - 1 - i;
      if (k < 0) break;
      const AccelerationRecord& r = mHistory.at(k);
      if (r.timestamp[0] == '\0') continue;
      const float y = step * static_cast<float>(i);
      canvas.strokeLine({margin, y}, {w - margin, y});
      // strnlen stops at the end of the array, so a timestamp that fills it without a terminator
      // is not read past.
      canvas.drawText(std::string_view(r.timestamp, strnlen(r.timestamp, sizeof r.timestamp)), gfx::Point{left, y - bottom},
                      font);
    }
  }

  canvas.setStrokeColor(kTraceColor);
  canvas.setLineWidth(2);
  canvas.beginPath();
  int segments = 0;
  bool gap = true;
  for (std::int32_t i = 0; i < SeismometerHistory::kRows; ++i) {
    const std::int32_t k = n - 1 - i;
    // A record with monitor 0, or a row before the first record, breaks the line. What has been
    // joined so far is stroked, and the next good record starts afresh with moveTo, so no line
    // crosses the gap. A lone point has no segment and leaves no mark.
    if (k < 0 || mHistory.at(k).monitor == 0) {
      if (segments > 0) {
        canvas.stroke();
        canvas.beginPath();
      }
      segments = 0;
      gap = true;
      continue;
    }
    const gfx::Point p{w / 2 + calculateValueFromAcceleration(mHistory.at(k)), step * static_cast<float>(i)};
    if (gap) {
      canvas.moveTo(p);
      gap = false;
    } else {
      canvas.lineTo(p);
      ++segments;
    }
  }
  // A run that reaches the last row meets no gap to end it, so it is stroked here.
  if (segments > 0) canvas.stroke();
}

void GraphView::touchesBegan(const ui::TouchSet&, const ui::Event&) { mIsMoved = false; }

void GraphView::touchesMoved(const ui::TouchSet& touches, const ui::Event&) {
  // Set before the lock is tested, so a drag on an unlocked graph does not count as a tap either.
  mIsMoved = true;
  const ui::Touch* touch = touches.anyObject();
  if (!mIsLocked || !touch || touch->view() != this) return;
  // A graph without height has no rows to step through.
  if (!(mBackgroundPassLength > 0)) return;
  const float dy = touch->locationInView(this).y - touch->previousLocationInView(this).y;
  // With rows 2 points apart, a move of 5 points is 2.5 rows and rounds to 3; one of 0.9 points
  // rounds to 0.
  const float steps = std::round(dy / mBackgroundPassLength);
  // Casting an infinite or NaN float to an integer is undefined, so such a step is dropped first.
  if (!std::isfinite(steps)) return;
  // The notification carries the rows browse reports, not those asked for, turned back into
  // points: 3 rows of 2 points post 6.
  if (auto moved = mHistory.browse(static_cast<std::int32_t>(steps))) {
    core::NotificationCenter::defaultCenter().post(kNotifyMoveGraph,
                                                   core::Value(static_cast<float>(*moved) * mBackgroundPassLength));
  }
  setNeedsDisplay();
}

void GraphView::touchesEnded(const ui::TouchSet&, const ui::Event&) {
  if (!mIsMoved) core::NotificationCenter::defaultCenter().post(kNotifyOpenActionView);
}
