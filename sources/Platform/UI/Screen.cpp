// The main screen.
#include "Platform/UI/Screen.h"

namespace ui {

// Holds one shared screen, created on first use, whose size and scales configure overwrites from a
// device profile.
Screen& Screen::main() {
  static Screen screen;
  return screen;
}

void Screen::configure(const DeviceProfile& profile) {
  mSize = profile.screenSize;
  mScale = profile.scale > 0 ? profile.scale : 1;
  // Falls back on the mScale just set, so it must come after it.
  mNativeScale = profile.nativeScale > 0 ? profile.nativeScale : mScale;
}

}  // namespace ui
