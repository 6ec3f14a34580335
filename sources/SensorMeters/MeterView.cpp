// A strip of the teslameter's sliding scale.
#include "SensorMeters/MeterView.h"

#include <cmath>

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"
#include "Platform/Graphics/Canvas.h"
#include "SensorMeters/TeslameterReading.h"

namespace {

// Shows part of the scale as 21 number labels over ticks painted in drawRect. initWithMiddleValue
// stores the middle before it makes the labels, because initIndexNumberLabels ends in updateUnit,
// which reads both. Later a settings notification or setNewIndexWithMiddle goes through updateUnit
// too, and that changes only the labels' frames and texts.
const gfx::Color kTickColor = gfx::Color::fromRGBA8(84, 143, 239);
constexpr float kBottom = 83;

std::int64_t unitSetting() { return gGlobalInfo[kSettingTeslameterUnit].integerValue(); }

}  // namespace

void MeterView::initWithMiddleValue(const gfx::Rect& frame, std::int32_t middle) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
  mMiddleValue = middle;
  initIndexNumberLabels();
  mUnitObserver = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyUpdateSettingsChanged, [this](const core::Notification&) { updateUnit(); });
}

std::int32_t MeterView::labelNumber(std::int32_t middle, int i, std::int64_t unit) {
  // Label 10 carries the middle. For middle 50, label 0 gets 5 + 0 - 10 = -5, shown as -50 µT or
  // -500 mG, and label 20 gets 15, shown as 150 or 1500. The division drops the last digit, so 57
  // is labelled like 50.
  const std::int32_t tens = middle / 10 + i - 10;
  return TeslameterReading::isMilliGauss(unit) ? tens * 100 : tens * 10;
}

void MeterView::initIndexNumberLabels() {
  for (int i = 0; i < kLabelCount; ++i) {
    auto label = ui::make<ui::Label>(gfx::Rect::zero());
    label->setFont(gfx::Font("EurostileLT", 12));
    label->setBackgroundColor(gfx::Color::clear());
    // Left aligned, because setLabelText does the centring by moving the frame.
    label->setTextAlignment(gfx::TextAlignment::Left);
    label->setTextColor(kTickColor);
    addSubview(label);
    mIndexNumberLabels[static_cast<std::size_t>(i)] = label;
  }
  updateUnit();
}

void MeterView::setLabelText(int i, std::int32_t number) {
  ui::Label& label = *mIndexNumberLabels[static_cast<std::size_t>(i)];
  std::string text = core::format("%d", number);
  // Centred, as measured in the bold face, 2 points left of its long tick, above the ticks.
  const float w = std::fmin(gfx::Font::boldSystemFont(12).measure(text).width, 80.0f);
  // A text 21 points wide on label 3 starts at 300 - 11 - 2 = 287. The cap of 80 on w equals the
  // label's width.
  label.setFrame(gfx::Rect(static_cast<float>(100 * i) - std::round(w / 2) - 2, 15, 80, 20));
  label.setText(std::move(text));
}

void MeterView::updateUnit() {
  const std::int64_t unit = unitSetting();
  for (int i = 0; i < kLabelCount; ++i) setLabelText(i, labelNumber(mMiddleValue, i, unit));
}

void MeterView::setNewIndexWithMiddle(std::int32_t m) {
  // Here m counts tens, so 5 makes the middle 50, while initWithMiddleValue takes the value
  // itself.
  mMiddleValue = 10 * m;
  updateUnit();
}

void MeterView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  canvas.setStrokeColor(kTickColor);
  struct Ticks {
    int spacing;
    float top, width;
  };
  // Long ticks carry the numbers; one µT is one short tick.
  for (const Ticks t : {Ticks{100, 33, 4}, Ticks{50, 53, 4}, Ticks{10, 63, 2}}) {
    // Each spacing needs its own path, since one stroke gives the whole path a single line width.
    canvas.beginPath();
    // The end at 2000 is included, which gives 21 long ticks, one for each label. Where spacings
    // meet, as at x = 100, the longest tick covers the others.
    for (int x = 0; x <= 2000; x += t.spacing) {
      canvas.moveTo({static_cast<float>(x), t.top});
      canvas.lineTo({static_cast<float>(x), kBottom});
    }
    canvas.setLineWidth(t.width);
    canvas.stroke();
  }
}
