// Two-state button backgrounds cut from one picture.
#include "Common/Extensions/ButtonExtensions.h"

#include <cmath>

#include "Common/Extensions/ImageExtensions.h"
#include "Platform/UI/StretchableImage.h"

// Cuts a two-state picture into halves and installs them as a button's normal and highlighted
// backgrounds; makeTwoStateButton first creates a button the size of one half.
void setBackgroundImage(ui::Button& button, const gfx::Image& picture) {
  const gfx::Size size = picture.size();
  const float half = size.height / 2;
  gfx::Image normal = imageInRect(picture, gfx::Rect{{0, 0}, {size.width, half}});
  gfx::Image highlighted = imageInRect(picture, gfx::Rect{{0, half}, {size.width, half}});
  // Rounded to a whole point: a half 25 points wide gets a left cap of 13.
  const auto leftCap = [](const gfx::Image& image) { return std::round(image.size().width / 2); };
  button.setBackgroundImage(ui::StretchableImage(normal, leftCap(normal), 0), ui::ControlStates::Normal);
  button.setBackgroundImage(ui::StretchableImage(highlighted, leftCap(highlighted), 0), ui::ControlStates::Highlighted);
}

std::shared_ptr<ui::Button> makeTwoStateButton(const gfx::Image& picture) {
  const gfx::Size size = picture.size();
  // The states are stacked, so a 60x80 picture gives a 60x40 button.
  auto button = ui::make<ui::Button>(gfx::Rect(0, 0, size.width, size.height / 2));
  button->setBackgroundColor(gfx::Color::clear());
  setBackgroundImage(*button, picture);
  return button;
}
