// The shared LED text style.
#include "Common/LedReadout.h"

// Text and shadow share one colour, and the zero offset spreads the glow evenly on all sides of
// the glyphs.
void LedReadout::style(ui::Label& label, float size) {
  label.setFont(font(size));
  label.setBackgroundColor(gfx::Color::clear());
  label.setTextColor(kTextColor);
  label.layer().setShadowColor(kTextColor);
  label.layer().setShadowOffset({0, 0});
  label.layer().setShadowRadius(5);
  label.layer().setShadowOpacity(0.8f);
  label.setClipsToBounds(false);
}
