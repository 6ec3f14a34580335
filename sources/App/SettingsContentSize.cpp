// The settings page size.
#include "App/SettingsContentSize.h"

#include "App/Dimens.h"
#include "Platform/UI/Screen.h"

// Computes the page size afresh on each call, truncating nothing: the bar height is simply
// subtracted.
gfx::Size getSettingsContentSize() {
  const gfx::Rect screen = ui::Screen::main().bounds();
  return {screen.size.width, screen.size.height - static_cast<float>(dimenInt("NAVIGATION_BAR_HEIGHT"))};
}
