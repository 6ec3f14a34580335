// The teslameter's history line.
#include "SensorMeters/TeslameterGraphView.h"

#include <cmath>

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Devices/LocationManager.h"
#include "Platform/Graphics/Canvas.h"
#include "SensorMeters/TeslameterHistory.h"
#include "SensorMeters/TeslameterReading.h"

void TeslameterGraphView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  mSensitivityObserver = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyTeslameterSensitivityChanged, [this](const core::Notification&) { changeSumPoint(); });
  const gfx::Image grid = loadImageWithName("tile_caro.png");
  mGridHeight = grid.isNull() ? 0 : static_cast<std::int32_t>(2 * grid.size().height);
}

void TeslameterGraphView::changeSumPoint() {
  TeslameterHistory::shared().setStep(TeslameterHistory::stepFor(
      bounds().size.width, TeslameterReading::interval(gGlobalInfo[kSettingTeslameterSensitivity])));
}

void TeslameterGraphView::drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  canvas.clearRect(rect);
  const TeslameterHistory& h = TeslameterHistory::shared();
  if (h.count() < 1 || mGridHeight <= 0) return;
  const double H = bounds().size.height, G = mGridHeight;
  canvas.setLineWidth(2);
  canvas.setStrokeColor(gfx::Color(1, 1, 1, 0.8f));
  canvas.beginPath();
  for (std::int32_t i = 0; i < h.count(); ++i) {
    const gfx::Point p{static_cast<float>(h.x(i)), static_cast<float>(TeslameterHistory::yFor(h.value(i), H, G))};
    if (i == 0) {
      canvas.moveTo(p);
    } else {
      canvas.lineTo(p);
    }
  }
  canvas.stroke();
}

void TeslameterGraphView::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  if (dev::LocationManager::headingAvailable()) core::NotificationCenter::defaultCenter().post(kNotifyOpenActionView);
}
