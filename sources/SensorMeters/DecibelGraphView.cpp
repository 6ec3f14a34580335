// The sound-level graph's drawing and tap.
#include "SensorMeters/DecibelGraphView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "SensorMeters/DecibelCore.h"
#include "SensorMeters/DecibelGraphHistory.h"
#include "SensorMeters/DecibelGridView.h"

namespace {
constexpr gfx::Color kLineColor{1, 1, 1, 0.9f};
}

void DecibelGraphView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  const gfx::Font font("EurostileLT", static_cast<float>(dimenInt("DECIBEL_GRAPH_INDEX_FONT_SIZE")));
  // The room for the labels is measured with a text wider than the largest one, 100, so the newest
  // sample stays clear of them at any font size.
  mGraphOffsetX = static_cast<std::int32_t>(std::trunc(font.measure("1200").width));
  mGridView = ui::make<DecibelGridView>(bounds());
  addSubview(mGridView);
}

void DecibelGraphView::layoutSubviews() {
  // The grid spaces its lines by its height, so a new frame needs a redraw; an unchanged one costs
  // nothing.
  if (mGridView && mGridView->frame() != bounds()) {
    mGridView->setFrame(bounds());
    mGridView->setNeedsDisplay();
  }
}

// The full width stands for 15 seconds at any interval. A width of 300 gives 2 points per sample
// at 0.1 s, or 150 samples, and 10 points at 0.5 s, or 30 samples.
double DecibelGraphView::graphStep(float width, double interval) { return double(width) / 30.0 * interval * 2.0; }

void DecibelGraphView::changeSumPoint() { gDecibelGraphStep = graphStep(bounds().size.width, DecibelCore::sensitivity()); }

void DecibelGraphView::drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  canvas.setFillColor(gfx::Color(0, 0, 0, 1));
  canvas.fillRect(rect);
  // The count is a global that other code can write, so it is held to the array size before it is
  // used as a bound.
  const int count = std::clamp(gDecibelGraphCount, 0, kDecibelGraphCapacity);
  if (count == 0) return;
  canvas.setLineWidth(2);
  canvas.setStrokeColor(kLineColor);
  // The 3 points match DecibelGridView::kBottomMargin and must change with it, or line and grid
  // drift apart. In a view 113 high, h is 110 and 60 dB lands at y 50, the same as the grid's line
  // for 60.
  const double h = double(bounds().size.height) - 3.0;
  canvas.beginPath();
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const gfx::Point p{static_cast<float>(gDecibelGraphX[k]),
                       static_cast<float>(h - (h / kTopLevel) * gDecibelGraphValues[k])};
    if (i == 0)
      canvas.moveTo(p);
    else
      canvas.lineTo(p);
  }
  canvas.stroke();
}

void DecibelGraphView::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
  core::NotificationCenter::defaultCenter().post(kNotifyOpenActionView);
}

std::optional<std::string> DecibelGraphView::shownText() const {
  const int count = std::clamp(gDecibelGraphCount, 0, kDecibelGraphCapacity);
  if (count == 0) return std::string();
  return core::format("%.1f dB, %d samples", gDecibelGraphValues[0], count);
}
