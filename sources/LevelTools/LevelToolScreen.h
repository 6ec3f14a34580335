// The parts the bubble levels' screens share: the four corner buttons, the perforated bar with its
// groove, rim and pipes, and the help bubbles over the buttons.
#pragma once

#include <array>
#include <memory>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

// The menu and info buttons at the top right, calibrate and lock below them at the bottom right.
struct LevelToolButtons {
  std::shared_ptr<ui::Button> menu, info, calibrate, lock;
};

// The bar across the screen and what lies on it before the instrument.
struct LevelToolStrip {
  std::shared_ptr<ui::View> strip;
  std::shared_ptr<ui::View> ditch;
  std::shared_ptr<ui::ImageView> rim;
  std::shared_ptr<ui::View> upperHoles, lowerHoles;
};

class LevelToolScreen {
 public:
  static constexpr int kInfoButtonTag = 1357;

  // A button as wide as its two-state picture and half as tall, with a clear background, added to
  // the layout view.
  template <class T>
  static std::shared_ptr<ui::Button> makeButton(ui::View& layout, const char* image, T* target, void (T::*action)()) {
    auto button = makeButton(layout, image);
    button->addTarget(target, action, ui::ControlEvent::TouchUpInside);
    return button;
  }
  static std::shared_ptr<ui::Button> makeButton(ui::View& layout, const char* image);
  static const char* lockImageName(bool locked);
  // Top-left corners in a W × H layout, before the screen turns.
  static void placeButtons(const LevelToolButtons& b, float W, float H);
  // Centres in the turned W × H view; all four are taken as big as the info button.
  static void centreButtons(const LevelToolButtons& b, float W, float H);

  // An image view showing the picture at its own size, centred (rounded) in a parent of the size.
  static std::shared_ptr<ui::ImageView> centredImageView(const gfx::Image& image, gfx::Size parent);
  static std::shared_ptr<ui::View> patternView(const gfx::Image& tile, const gfx::Rect& frame);

  // The bar, as long as the screen's long side, across the middle of the layout view, with the
  // groove, the rim and two rows of holes at the stripe offset (a dimension key) from the middle.
  static LevelToolStrip makeStrip(ui::View& layout, const char* stripeOffsetKey);
  // The pipes from the ring to the ends of the bar, whole tiles from the ring outwards; the right
  // one mirrored.
  static std::array<std::shared_ptr<ui::View>, 2> addPipes(ui::View& strip, const gfx::Rect& ringFrame);

  // Two LED rows of caption, value and unit: the caption stands on the value's baseline at the
  // left inset, the value and the unit follow 3 points apart, each fitted to its text.
  using LedRows = std::array<std::array<std::shared_ptr<ui::Label>, 3>, 2>;
  static void layoutLedRows(const LedRows& rows, float left);

  // The three help bubbles on the lock, info and calibrate buttons.
  static void showHelp(ui::View& layout, const LevelToolButtons& b);
};
