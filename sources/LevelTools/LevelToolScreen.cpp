// The parts the bubble levels' screens share: the four corner buttons, the perforated bar with its
// groove, rim and pipes, and the help bubbles over the buttons.
#include "LevelTools/LevelToolScreen.h"

#include <cmath>
#include <cstdint>

#include "App/Dimens.h"
#include "Common/BorderGeometry.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Common/TooltipView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace {

// How many whole tiles cover a length; none without a tile.
float tilesFor(float length, float tile) {
  // Writing the tests as negated comparisons also sends a NaN to 0, and the division never sees a
  // zero tile. A part tile counts as a whole one: length 100 with tile 30 gives 3.33, so 4.
  if (!(tile > 0) || !(length > 0)) return 0;
  return std::ceil(length / tile);
}

float dimen(const char* key) { return static_cast<float>(dimenInt(key)); }

}  // namespace

// Wires no action; the template overload calls this one and then adds the target.
std::shared_ptr<ui::Button> LevelToolScreen::makeButton(ui::View& layout, const char* image) {
  auto button = makeTwoStateButton(loadImageWithName(image));
  layout.addSubview(button);
  return button;
}

// The picture shows the state the tool is in, not the one a tap would lead to.
const char* LevelToolScreen::lockImageName(bool locked) { return locked ? "button_lock.png" : "button_unlock.png"; }

// The second button from the right is set back by two spaces and two of its own widths, so the gap
// comes out as S only if its neighbour is equally wide. With W = 320, S = 10 and width 40, menu
// starts at 270 and info at 220, ending 10 short of it.
void LevelToolScreen::placeButtons(const LevelToolButtons& b, float W, float H) {
  const float S = dimen("GENERAL_BUTTON_SPACE");
  const float V = dimen("GENERAL_BUTTON_VMARGIN");
  setPos(*b.menu, {W - S - b.menu->bounds().size.width, V});
  setPos(*b.info, {W - 2 * (S + b.info->bounds().size.width), V});
  setPos(*b.calibrate, {W - S - b.calibrate->bounds().size.width, H - b.calibrate->bounds().size.height - V});
  setPos(*b.lock, {W - 2 * (S + b.lock->bounds().size.width), H - b.lock->bounds().size.height - V});
}

// Gives the same places as placeButtons when the four sizes match, but through centres. With W =
// 480, S = 10 and w = 40, the menu's centre is at 450 and the info button's at 400.
void LevelToolScreen::centreButtons(const LevelToolButtons& b, float W, float H) {
  const float S = dimen("GENERAL_BUTTON_SPACE");
  const float V = dimen("GENERAL_BUTTON_VMARGIN");
  const float w = b.info->bounds().size.width, h = b.info->bounds().size.height;
  b.menu->setCenter({W - S - w / 2, V + h / 2});
  b.info->setCenter({W - 2 * (S + w) + w / 2, V + h / 2});
  b.calibrate->setCenter({W - S - w / 2, H - V - h / 2});
  b.lock->setCenter({W - 2 * (S + w) + w / 2, H - V - h / 2});
}

std::shared_ptr<ui::ImageView> LevelToolScreen::centredImageView(const gfx::Image& image, gfx::Size parent) {
  auto view = ui::allocate<ui::ImageView>();
  view->initWithImage(ui::StretchableImage(image));
  const gfx::Size s = image.size();
  view->setFrame(gfx::Rect(std::round((parent.width - s.width) / 2), std::round((parent.height - s.height) / 2),
                           s.width, s.height));
  return view;
}

std::shared_ptr<ui::View> LevelToolScreen::patternView(const gfx::Image& tile, const gfx::Rect& frame) {
  auto view = ui::make<ui::View>(frame);
  view->setBackgroundPattern(tile);
  return view;
}

// The groove, rim and holes are children of the bar, in its coordinates, so moving the bar carries
// them along. They are added from back to front.
LevelToolStrip LevelToolScreen::makeStrip(ui::View& layout, const char* stripeOffsetKey) {
  LevelToolStrip s;
  const float H = layout.bounds().size.height;
  const gfx::Image base = loadImageWithName("bubble_level_base.png");
  const float stripHeight = base.size().height;
  // The long side is used even while the layout is upright, so the bar overhangs it there and
  // needs no new size after a turn.
  s.strip = patternView(
      base, gfx::Rect(0, std::round((H - stripHeight) / 2), static_cast<float>(gScreenHeight), stripHeight));
  // Lets a tap on the bar reach the layout view beneath it.
  s.strip->setUserInteractionEnabled(false);
  layout.addSubview(s.strip);
  const float w = s.strip->bounds().size.width, h = s.strip->bounds().size.height;

  const gfx::Image ditch = loadImageWithName("tile_ditch_2.png");
  s.ditch = patternView(ditch, gfx::Rect(0, std::round((h - ditch.size().height) / 2), w, ditch.size().height));
  s.strip->addSubview(s.ditch);

  const gfx::Image rim = loadImageWithName("bubble_level_base_rim.png");
  s.rim = ui::allocate<ui::ImageView>();
  s.rim->initWithImage(ui::StretchableImage(rim));
  setPos(*s.rim, {std::round((w - rim.size().width) / 2), 0});
  s.strip->addSubview(s.rim);

  const gfx::Image hole = loadImageWithName("tile_hole.png");
  // Each band is three hole tiles high, cut to whole points: a tile of 7.5 gives 22.5, so 22.
  const float hs = std::trunc(3 * hole.size().height);
  const float D = dimen(stripeOffsetKey);
  const float m = std::round(h / 2);
  // The bands mirror each other about the middle. With h = 100, D = 20 and hs = 21, the upper one
  // spans 9 to 30 and the lower one 70 to 91.
  s.upperHoles = patternView(hole, gfx::Rect(0, m - D - hs, w, hs));
  s.lowerHoles = patternView(hole, gfx::Rect(0, m + D, w, hs));
  s.strip->addSubview(s.upperHoles);
  s.strip->addSubview(s.lowerHoles);
  return s;
}

// The ring's frame must be in the bar's coordinates. The pipes go above what the bar already
// holds, so a view meant to cover their ends has to be added afterwards.
std::array<std::shared_ptr<ui::View>, 2> LevelToolScreen::addPipes(ui::View& strip, const gfx::Rect& ringFrame) {
  const gfx::Image pipe = loadImageWithName("tile_pipe.png");
  const float w = strip.bounds().size.width, h = strip.bounds().size.height;
  const float pw = pipe.size().width, ph = pipe.size().height;
  const float pipeY = std::round((h - ph) / 2);
  // Rounding up to whole tiles lets the pipe run past the bar's left end, so that a complete tile
  // meets the ring. With the ring at 100 and tiles of 30, four tiles make 120 and the pipe starts
  // at -20.
  const float leftWidth = tilesFor(ringFrame.minX(), pw) * pw;
  const float rightX = ringFrame.maxX() + 1;
  std::array<std::shared_ptr<ui::View>, 2> pipes = {
      patternView(pipe, gfx::Rect(ringFrame.minX() - leftWidth, pipeY, leftWidth, ph)),
      patternView(imageByHFlipping(pipe), gfx::Rect(rightX, pipeY, tilesFor(w - rightX, pw) * pw, ph)),
  };
  strip.addSubview(pipes[0]);
  strip.addSubview(pipes[1]);
  return pipes;
}

void LevelToolScreen::showHelp(ui::View& layout, const LevelToolButtons& b) {
  // The tips take their points from the frames as they are now, so the buttons must be in place
  // first. Each point is the middle of the button edge that faces into the screen.
  const gfx::Rect lock = b.lock->frame(), info = b.info->frame(), calibrate = b.calibrate->frame();
  const TooltipView::Tip tips[] = {
      {"Tap to lock or\nunlock the tool", kBorderAnchorRight, 0.5f, {lock.minX(), lock.midY()}},
      {"Tap for info\n& settings", kBorderAnchorTop, 0.5f, {info.midX(), info.maxY()}},
      {"Tap to calibrate", kBorderAnchorBottom, 0.9f, {calibrate.midX(), calibrate.minY()}},
  };
  TooltipView::addTooltips(layout, tips);
}

void LevelToolScreen::layoutLedRows(const LedRows& rows, float left) {
  // Each label starts from the right edge of the one before it, so the order matters, and the
  // caption must already have its size. With left = 10, a caption 30 wide and a value fitted to
  // 50, the value starts at 43 and the unit at 96.
  for (const auto& row : rows) {
    ui::Label& caption = *row[0];
    ui::Label& value = *row[1];
    ui::Label& unit = *row[2];
    // Placed from the value's frame before the value is fitted.
    setPos(caption, {left, value.frame().maxY() - caption.frame().size.height + caption.font().descender()});
    // Gives the text ample room first, so the width left from an earlier, shorter reading does not
    // limit the fit.
    setWidth(value, 500);
    value.sizeToFit();
    setX(value, caption.frame().maxX() + 3);
    setWidth(unit, 500);
    unit.sizeToFit();
    setX(unit, value.frame().maxX() + 3);
  }
}
