// Phone and arrows, loaded for each drawing only.
#include "SensorMeters/OxyzView.h"

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Graphics/Canvas.h"

// Paints the phone and, over it, an arrow for each axis that is switched on, and names the same
// axes as text. drawRect and shownAxes both read the switches from gGlobalInfo when called and the
// view keeps no copy, so a changed switch appears in the picture at the next drawing.
void OxyzView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
}

std::string OxyzView::shownAxes() {
  std::string out;
  auto add = [&](const char* key, const char* name) {
    if (!gGlobalInfo[key].boolValue()) return;
    if (!out.empty()) out += ' ';
    out += name;
  };
  add(kSettingSeismometerAxisX, "x");
  add(kSettingSeismometerAxisY, "y");
  add(kSettingSeismometerAxisZ, "z");
  return out;
}

void OxyzView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Image phone = loadImageWithName("seismometer_iphone.png");
  // Drawn first so that the arrows lie on top. A picture that does not load is skipped and the
  // others are still drawn.
  if (!phone.isNull()) canvas.drawImage(phone, gfx::Point{0, 0});
  const std::pair<const char*, const char*> arrows[] = {{kSettingSeismometerAxisX, "seismometer_axis_x.png"},
                                                        {kSettingSeismometerAxisY, "seismometer_axis_y.png"},
                                                        {kSettingSeismometerAxisZ, "seismometer_axis_z.png"}};
  for (const auto& [key, name] : arrows) {
    if (!gGlobalInfo[key].boolValue()) continue;
    const gfx::Image arrow = loadImageWithName(name);
    if (!arrow.isNull()) canvas.drawImage(arrow, gfx::Point{0, 0});
  }
}
