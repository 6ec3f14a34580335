// The device's screen: bounds in points, scale and native scale.
#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/DeviceProfile.h"

namespace ui {

// The device's screen: bounds in points (portrait), the scale the program draws at and the
// physical pixels per point. The host configures it from a device profile before start-up.
class Screen {
 public:
  static Screen& main();

  gfx::Rect bounds() const { return {0, 0, mSize.width, mSize.height}; }
  float scale() const { return mScale; }
  float nativeScale() const { return mNativeScale; }

  void configure(const DeviceProfile& profile);

 private:
  gfx::Size mSize{375, 667};
  float mScale = 2;
  float mNativeScale = 2;
};

}  // namespace ui
