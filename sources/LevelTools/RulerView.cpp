// The ruler's screen: an endless paging strip of true-size pages, a hand standing on it with a
// dashed line, two LED read-outs of the hand's length, lock, info, menu, swap, rotate and reset,
// typed entry on the number pad, help bubbles, and the turn between the two landscape sides.
#include "LevelTools/RulerView.h"

#include <cmath>
#include <numbers>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "App/ToolShell.h"
#include "Common/BorderGeometry.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Common/LineView.h"
#include "Common/TooltipView.h"
#include "Common/UIDeviceHardware.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "LevelTools/LandscapeTurn.h"
#include "LevelTools/RulerImageView.h"
#include "LevelTools/RulerMeasure.h"
#include "LevelTools/RulerUnit.h"
#include "LevelTools/TypedNumber.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Touch.h"

// Runs the ruler screen around one pair of values, mCurrentPage and mCurrentPoint.x, from which
// handPosition() derives the length shown on both LED screens. Scrolling changes the page,
// dragging the x, and typed entry both; each stores its result in gGlobalInfo and refreshes the
// labels through setTextLabels(). Only the current page and its neighbours are kept as views,
// found again by tag. Code that rebuilds them sets mRebuilding, so that scroll callbacks in
// between don't change the page. The strip's top and height are set in initSubviews(), before the
// pages and the number pad take their frames from them.
std::int32_t gRulerStripTop = 0;
std::int32_t gRulerStripHeight = 0;

namespace {

constexpr gfx::Color kLedBlue = LedReadout::kTextColor;
constexpr const char* kHandText = "Tap to show/hide\nthe dashed line.\nDrag to change\nthe position length";

bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }
bool flipped() { return gGlobalInfo[kSettingRulerHFlipped].boolValue(); }
std::int64_t unitOf(int screen) {
  return gGlobalInfo[screen == 0 ? kSettingRulerPrimaryUnit : kSettingRulerSecondaryUnit].integerValue();
}
// A flipped ruler turns the whole strip by half a turn, so its start lies at the right and pages
// follow to the left. Each page is turned once more in preparePagesWithIndex(), which cancels the
// first turn and keeps its numbers upright.
gfx::AffineTransform stripTurn(bool turned) {
  return turned ? gfx::AffineTransform::makeRotation(std::numbers::pi) : gfx::AffineTransform::identity();
}

}  // namespace

// The observers and the scroll callback capture this, and the pad calls back as a delegate, so all
// of them are let go before the members are destroyed.
RulerView::~RulerView() {
  for (auto& o : mObservers) o = core::Subscription();
  if (mScrollView) mScrollView->onScroll = nullptr;
  if (mNumpadView) mNumpadView->setDelegate({});
}

void RulerView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  auto& center = core::NotificationCenter::defaultCenter();
  mObservers[0] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[1] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });
  mObservers[2] = center.addObserver(kNotifyCloseUnitPicker, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[3] = center.addObserver(ui::Device::kOrientationDidChangeNotification,
                                     [this](const core::Notification&) { onOrientationChanged(); });
  setTile(true);
  setTag(kToolViewTag);
  // initInfo() has to run before initSubviews(), because labels and pages are built from gRulerDPI
  // and mCurrentPage.
  initInfo();
  initSubviews();
  rotateViewToOrientation(core::DeviceOrientation::LandscapeLeft, false);
}

void RulerView::initInfo() {
  const float dpi = UIDeviceHardware::getDeviceDPI();
  // The range is checked before the cast, since converting a float that is not finite or too large
  // to an integer is undefined. A fraction is dropped, and a value that fails the check gives 163.
  gRulerDPI = std::isfinite(dpi) && dpi >= 1 && dpi < 10000 ? static_cast<std::int32_t>(dpi) : 163;
  mByPassScrollDidStop = false;
  mCurrentPage = RulerMeasure::storedPage(gGlobalInfo[kRulerCurrentPage]);
}

void RulerView::initImages() {
  BaseView::initImages();
  mRulerBackgroundImage = loadImageWithName("tile_base.png");
}

// The width every page has and the strip's step from page to page. Before the layout view exists
// the view's own bounds stand in for it.
float RulerView::pageWidth() const { return mLayoutView ? mLayoutView->bounds().size.width : bounds().size.width; }

// The lock button's tag carries the state, 1 for locked and 0 for unlocked, so the answer is false
// until that button is made.
bool RulerView::isRulerLocked() const { return mLockButton && mLockButton->tag() != 0; }

LedScreenView* RulerView::ledFrameView(int screen) const {
  return screen == 0 || screen == 1 ? mLedFrameView[static_cast<std::size_t>(screen)].get() : nullptr;
}

UILabel_VerticalAlignmentSupported* RulerView::label(int screen, int column) const {
  if (screen < 0 || screen > 1 || column < 0 || column > 1) return nullptr;
  return mLabelArray[static_cast<std::size_t>(screen)][static_cast<std::size_t>(column)].get();
}

ui::Button* RulerView::functionButton(int index) const {
  return index >= 0 && index < 3 ? mFunctionButton[static_cast<std::size_t>(index)].get() : nullptr;
}

// Searches the strip's subviews by tag and checks the type as well, since a scroll view may hold
// other subviews. Null means that the page is not built at the moment, which callers have to
// expect for far pages and for those before page 0.
RulerImageView* RulerView::page(std::int32_t index) const {
  if (!mScrollView) return nullptr;
  for (const auto& v : mScrollView->subviews()) {
    if (v->tag() == kPageTagBase + index) {
      if (auto* p = dynamic_cast<RulerImageView*>(v.get())) return p;
    }
  }
  return nullptr;
}

std::shared_ptr<ui::Button> RulerView::makeButton(const char* image, void (RulerView::*action)(), gfx::Point origin) {
  const gfx::Image picture = loadImageWithName(image);
  // The button is only half as tall as its picture, so code that places one by the picture's size
  // has to halve the height too. The layout view must exist already, as the button is added to it
  // here.
  auto button = ui::make<ui::Button>(gfx::Rect(origin.x, origin.y, picture.size().width, picture.size().height / 2));
  setBackgroundImage(*button, picture);
  button->setBackgroundColor(gfx::Color::clear());
  button->addTarget(this, action, ui::ControlEvent::TouchUpInside);
  mLayoutView->addSubview(button);
  return button;
}

// Builds the views in an order that later steps depend on: the layout view gives the page width,
// the info button's height centres the LED screens and sets the strip's top, and the labels need
// the hand's point. The strip comes last but for the stacking and the help bubbles.
void RulerView::initSubviews() {
  const float W = bounds().size.width, H = bounds().size.height;
  const float s = static_cast<float>(dimenInt("GENERAL_BUTTON_SPACE"));
  const float v = static_cast<float>(dimenInt("GENERAL_BUTTON_VMARGIN"));

  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);
  // The x is brought into the page's range here, because everything after this line treats it as a
  // place on the current page.
  mCurrentPoint = {RulerMeasure::storedX(gGlobalInfo[kRulerCurrentX], W), H / 2};

  // Swap, rotate and reset in a row at the bottom right.
  const char* functions[3] = {"button_swap.png", "button_rotate.png", "button_reset.png"};
  void (RulerView::*actions[3])() = {&RulerView::onVSwitch, &RulerView::onHSwitch, &RulerView::onReset};
  for (int i = 0; i < 3; ++i) {
    const gfx::Size size = loadImageWithName(functions[i]).size();
    // Counts from the right edge, so k runs 3, 2, 1 and swap stands leftmost. With W 568, a space
    // of 10 and pictures 40 wide, the buttons start at 418, 468 and 518.
    const float k = static_cast<float>(3 - i);
    mFunctionButton[static_cast<std::size_t>(i)] =
        makeButton(functions[i], actions[i], {W - k * (s + size.width), H - size.height / 2 - v});
    mFunctionButton[static_cast<std::size_t>(i)]->setTag(kSwapButtonTag + i);
  }
  // Lock, info and menu in a row at the top right.
  const float bw = loadImageWithName("button_menu.png").size().width;
  mMenuButton = makeButton("button_menu.png", &RulerView::onMenu, {W - (s + bw), v});
  mInfoButton = makeButton("button_info.png", &RulerView::onInfo, {W - 2 * (s + bw), v});
  mInfoButton->setTag(kInfoButtonTag);
  // Picture, tag and stored setting have to agree from the start: onToogleLock() goes by the tag,
  // while touchesMoved() asks the setting.
  const bool locked = gGlobalInfo[kSettingRulerLock].boolValue();
  mLockButton = makeButton(locked ? "button_lock.png" : "button_unlock.png", &RulerView::onToogleLock, {W - 3 * (s + bw), v});
  mLockButton->setTag(locked ? 1 : 0);

  // The hand, on the stored x.
  const gfx::Image hand = loadImageWithName("ruler_hand.png");
  mHandView = ui::allocate<ui::ImageView>();
  mHandView->initWithImage(ui::StretchableImage(hand));
  // The frame gives the hand its size; the centre set next moves it to the stored x.
  mHandView->setFrame(gfx::Rect((W - hand.size().width) / 2, (H - hand.size().height) / 2, hand.size().width, hand.size().height));
  mHandView->setCenter(mCurrentPoint);
  mHandView->setUserInteractionEnabled(true);
  mLayoutView->addSubview(mHandView);

  // The dashed line across the whole height; it lets touches through to what lies under it.
  mLineView = ui::make<LineView>(gfx::Rect(0, 0, 3, static_cast<float>(gScreenWidth)));
  mLineView->setCenter(mCurrentPoint);
  mLineView->setUserInteractionEnabled(false);
  mLineView->setHidden(!gGlobalInfo[kSettingRulerShowHandLine].boolValue());
  mLayoutView->addSubview(mLineView);

  // The two LED screens, centred on the button rows.
  const gfx::Image hole = loadImageWithName("led_screen_hole_small_ninepatch.png");
  const float scale = ui::Screen::main().scale() >= 1 ? std::round(ui::Screen::main().scale()) : 1;
  // The height is two device pixels less than the picture's, which is 1 point on a screen of scale
  // 2.
  const float ledW = hole.size().width * 4.5f, ledH = hole.size().height - 2 / scale;
  const float hi = mInfoButton->bounds().size.height;
  const float left = static_cast<float>(dimenInt("RULER_LED_SCREEN_LEFT_MARGIN"));
  // Centres the LED screen on the top button row. With a margin of 10, buttons 40 high and a
  // screen 30 high it starts at 15.
  const float y0 = v + (hi - ledH) / 2;
  mLedFrameView[0] = ui::make<LedScreenView>(gfx::Rect(left, y0, ledW, ledH));
  mLedFrameView[1] = ui::make<LedScreenView>(gfx::Rect(left, H - hole.size().height - y0, ledW, ledH));
  for (auto& led : mLedFrameView) mLayoutView->addSubview(led);

  const float valueSize = static_cast<float>(dimenInt("RULER_LED_VALUE_FONT_SIZE"));
  const float unitSize = static_cast<float>(dimenInt("RULER_LED_UNIT_FONT_SIZE"));
  const gfx::Size X = LedReadout::font(valueSize).measure("X"), Xu = LedReadout::font(unitSize).measure("X");
  const auto insets = mLedFrameView[0]->getContentSizes();
  // Without content sizes the inset counts as 0, and the text is centred in the screen's full
  // height.
  const float t = insets ? std::trunc((*insets)[1]) : 0;
  const float yv = ((ledH - 2 * t) - X.height) / 2 + t;
  for (int screen = 0; screen < 2; ++screen) {
    auto value = LedReadout::makeLabel<UILabel_VerticalAlignmentSupported>(valueSize, gfx::TextAlignment::Right,
                                                                          gfx::Rect(0, yv, X.width, X.height));
    value->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignMiddle);
    value->setAdjustsFontSizeToFitWidth(true);
    // Lets a long number shrink to 10 points and no further: a font size of 40 gives a factor of
    // 0.25. A font size of 0 or less would spoil the division, so it gives 0.
    value->setMinimumScaleFactor(valueSize > 0 ? 10 / valueSize : 0);
    auto unit = LedReadout::makeLabel<UILabel_VerticalAlignmentSupported>(unitSize, gfx::TextAlignment::Left,
                                                                         gfx::Rect(0, yv + 2, Xu.width, Xu.height));
    unit->setMinimumScaleFactor(unitSize > 0 ? 10 / unitSize : 0);
    for (auto* l : {value.get(), unit.get()}) l->setUserInteractionEnabled(true);
    mLedFrameView[static_cast<std::size_t>(screen)]->addSubview(value);
    mLedFrameView[static_cast<std::size_t>(screen)]->addSubview(unit);
    // Column 0 is the value and column 1 the unit; label() and the tap tests in touchesEnded()
    // rely on this order.
    mLabelArray[static_cast<std::size_t>(screen)] = {value, unit};
  }
  setTextLabels();

  // The strip across the middle.
  gRulerStripTop = static_cast<std::int32_t>(2 * v + hi);
  // The strip leaves the same room above and below. With a margin of 10, buttons 40 high and H
  // 320, it starts at 60 and is 200 high.
  gRulerStripHeight = static_cast<std::int32_t>(H - 2 * static_cast<float>(gRulerStripTop));
  mScrollView = ui::make<ui::ScrollView>(
      gfx::Rect(0, static_cast<float>(gRulerStripTop), W, static_cast<float>(gRulerStripHeight)));
  mScrollView->setPagingEnabled(true);
  mScrollView->setBackgroundColor(gfx::Color::clear());
  mScrollView->onScroll = [this](ui::ScrollView& strip) { scrollViewDidScroll(strip); };
  // Setting the content size and scrolling to the page can call scrollViewDidScroll(). Without
  // this flag it could take an offset on the way for a page change and overwrite the stored page.
  mRebuilding = true;
  preparePagesWithIndex(mCurrentPage);
  mLayoutView->addSubview(mScrollView);
  showPage(mCurrentPage);
  mRebuilding = false;
  // The turn is applied once the strip has its frame and its pages; the pages were already given
  // their own opposite turn while being prepared.
  mScrollView->setTransform(stripTurn(flipped()));
  mScrollView->setScrollEnabled(!isRulerLocked());

  // From the back: buttons, LED screens, dashed line, strip, hand.
  mLayoutView->insertSubviewBelow(mLineView, mScrollView.get());
  bringToFront(*mHandView);

  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();
}

// ---- measurement ----

float RulerView::handPosition() const { return RulerMeasure::position(mCurrentPage, mCurrentPoint.x, pageWidth(), flipped()); }

// The text is in centimetres, whatever the method's name says.
std::string RulerView::getMillimeterString() const { return RulerUnit::valueText(RulerUnit::kCentimeter, handPosition(), gRulerDPI); }
std::string RulerView::getInchString() const { return RulerUnit::valueText(RulerUnit::kInch, handPosition(), gRulerDPI); }
std::string RulerView::getPixelString() const { return RulerUnit::valueText(RulerUnit::kPixel, handPosition(), gRulerDPI); }
std::string RulerView::getPicaString() const { return RulerUnit::valueText(RulerUnit::kPica, handPosition(), gRulerDPI); }

// Reads page, x, flip setting and units afresh, so it has to be called after any of them changes
// and after the new value is in place. Both screens use one position and therefore show the same
// length.
void RulerView::setTextLabels() {
  const float p = handPosition();
  for (int screen = 0; screen < 2; ++screen) {
    const std::int64_t unit = unitOf(screen);
    label(screen, 0)->setText(RulerUnit::valueText(unit, p, gRulerDPI));
    label(screen, 1)->setText(RulerUnit::unitText(unit));
  }
  layoutLabels();
}

void RulerView::layoutLabels() {
  for (int screen = 0; screen < 2; ++screen) {
    LedScreenView& led = *mLedFrameView[static_cast<std::size_t>(screen)];
    const auto insets = led.getContentSizes();
    const float right = insets ? std::trunc((*insets)[3]) : 0;
    ui::Label& value = *label(screen, 0);
    // The two labels are placed from right to left: the unit stands against the screen's right
    // inset and the value ends 2 points before the unit. The unit must therefore be sized and
    // moved first.
    ui::Label& unit = *label(screen, 1);
    // Fitted as within a width of 500, in one change: a label whose size stays keeps its glow.
    for (ui::Label* l : {&unit, &value}) {
      gfx::Rect f = l->frame();
      f.size = l->sizeThatFits({500, l->bounds().size.height});
      l->setFrame(f);
    }
    setRight(unit, led.frame().size.width - right - 2);
    setRight(value, unit.frame().minX() - 2);
  }
}

void RulerView::appendString(const std::string& key, std::string& text) {
  // The rules follow the unit of the screen being edited, so a decimal point is accepted for
  // centimetres, inches and picas but not for pixels.
  TypedNumber::append(RulerUnit::typingRules(unitOf(mEditPrimary ? 0 : 1)), key, text, mFirstInput);
}

// Turns the typed text into a page and an x and rebuilds the strip there. At 163 points per inch
// and pages 568 wide, 10 inches are 1630 points: page 2, x 494, or x 74 when flipped.
void RulerView::endEditingLength() {
  const std::int64_t unit = unitOf(mEditPrimary ? 0 : 1);
  const float typed = TypedNumber::value(mEditText);
  mEditText.clear();
  const RulerPlace place = RulerMeasure::commit(unit, typed, pageWidth(), gRulerDPI, flipped());
  mRebuilding = true;
  // The old pages are found through mCurrentPage, so they have to go before it takes the new
  // value. A typed length can jump far, and pages left behind would lie outside the range that
  // preparePagesWithIndex() tidies.
  clearPagesWithIndex(mCurrentPage);
  mCurrentPage = place.page;
  // Only the x counts here; moveHand() keeps the height at which the hand already stands.
  mCurrentPoint = {place.x, 0};
  preparePagesWithIndex(mCurrentPage);
  showPage(mCurrentPage);
  mRebuilding = false;
  setTextLabels();
  gGlobalInfo.set(kRulerCurrentPage, core::Value(static_cast<long>(mCurrentPage)));
  gGlobalInfo.set(kRulerCurrentX, core::Value::real32(mCurrentPoint.x));
  moveHand(mCurrentPoint.x, true);
}

// Moves hand and line to the same x. The animated form starts from wherever a running animation
// has brought them, so a second move doesn't jump back first.
void RulerView::moveHand(float x, bool animated) {
  if (animated) {
    ui::View::beginAnimations(kMoveHandAnimation);
    ui::View::setAnimationDuration(kHandDuration);
    ui::View::setAnimationBeginsFromCurrentState(true);
  }
  const float y = mHandView->center().y;
  mHandView->setCenter({x, y});
  mLineView->setCenter({x, y});
  if (animated) ui::View::commitAnimations();
}

// ---- screen ----

void RulerView::updateSettingsChanged() {
  // Neighbours are redrawn as well, because they are already built and would otherwise scroll in
  // with the old units. page() gives null for the one before page 0.
  for (std::int32_t k = mCurrentPage - 1; k <= mCurrentPage + 1; ++k) {
    if (RulerImageView* p = page(k)) p->setNeedsDisplay();
  }
  setTextLabels();
}

// Picks the side of the hand with more room: in the left half of the layout the bubble hangs on
// the hand's right edge, otherwise on its left edge.
std::pair<std::int32_t, gfx::Point> RulerView::handTip() const {
  const gfx::Rect f = mHandView->frame();
  const bool left = mHandView->center().x < mLayoutView->bounds().midX();
  if (left) return {kBorderAnchorLeft, {std::trunc(f.maxX()), f.midY()}};
  return {kBorderAnchorRight, {std::trunc(f.minX()), f.midY()}};
}

void RulerView::addTip(int tag, const char* text, std::int32_t anchor, float fraction, gfx::Point where) {
  auto tooltip = ui::allocate<TooltipView>();
  tooltip->initWithMessage(text, anchor, fraction, where);
  tooltip->setTag(tag);
  mLayoutView->addSubview(tooltip);
}

TooltipView* RulerView::tip(int tag) const {
  for (const auto& v : mLayoutView->subviews()) {
    if (v->tag() == tag) {
      if (auto* t = dynamic_cast<TooltipView*>(v.get())) return t;
    }
  }
  return nullptr;
}

// Clears old bubbles first, so repeated calls don't stack them. hideHelp() finds bubbles by tag,
// so a new one needs a tag within the range that kFirstTooltipTag and kTooltipTagCount span.
void RulerView::showHelp() {
  hideHelp();
  const auto hand = handTip();
  addTip(kHandTipTag, kHandText, hand.first, 0.5f, hand.second);
  const gfx::Rect lock = mLockButton->frame(), info = mInfoButton->frame();
  const gfx::Rect top = mLedFrameView[0]->frame(), bottom = mLedFrameView[1]->frame();
  const gfx::Rect swap = mFunctionButton[0]->frame(), rotate = mFunctionButton[1]->frame(), reset = mFunctionButton[2]->frame();
  addTip(9982, "Tap to lock or\nunlock the tool", kBorderAnchorRight, 0.5f, {lock.minX(), lock.midY()});
  addTip(9983, "Tap for info\n& settings", kBorderAnchorTop, 0.5f, {info.midX(), info.maxY()});
  addTip(9984, "Tap to show keyboard\nfor manual input", kBorderAnchorTop, 0.5f, {top.midX(), top.maxY()});
  addTip(9985, "Tap to show keyboard\nfor manual input", kBorderAnchorBottom, 0.5f, {bottom.midX(), bottom.minY()});
  addTip(9986, "Tap to swap\nbetween 2 units", kBorderAnchorRight, 0.5f, {swap.minX(), swap.midY()});
  addTip(9987, "Tap to rotate\nand change\nthe direction", kBorderAnchorBottom, 1.0f, {rotate.midX(), rotate.minY()});
  addTip(9988, "Tap to\nreset\nthe\nruler\nfrom\nstart", kBorderAnchorBottom, 0.6f, {reset.midX(), reset.minY()});
  // The bubbles were added on top of everything, so an open number pad has to be raised above them
  // again.
  if (mNumpadView) bringToFront(*mNumpadView);
}

void RulerView::hideHelp() {
  for (int tag = kFirstTooltipTag; tag < kFirstTooltipTag + kTooltipTagCount; ++tag) {
    while (TooltipView* t = tip(tag)) t->removeFromSuperview();
  }
}

// Keeps the hand's bubble beside the hand. If the side stays the same the bubble is only moved;
// once the hand crosses the middle it is replaced, since the anchor side is given when a bubble is
// made. Nothing happens while no bubble is shown.
void RulerView::relayoutHelp() {
  TooltipView* bubble = tip(kHandTipTag);
  if (!bubble) return;
  const auto where = handTip();
  if (bubble->getAnchorType() == where.first) {
    bubble->setAnchorPosition(where.second);
    return;
  }
  bubble->removeFromSuperview();
  addTip(kHandTipTag, kHandText, where.first, 0.5f, where.second);
}

void RulerView::rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) {
  const auto turn = LandscapeTurn::transform(orientation);
  // An orientation without a turn of its own leaves the view as it last stood.
  if (!turn) return;
  if (animated) {
    ui::View::beginAnimations(kRotateAnimation);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDuration(kRotateDuration);
  }
  mViewOrientation = orientation;
  setTransform(*turn);
  if (animated) ui::View::commitAnimations();
}

void RulerView::onOrientationChanged() { rotateViewToOrientation(ui::Device::current().orientation(), true); }

// ---- strip ----

void RulerView::preparePagesWithIndex(std::int32_t n) {
  if (n < 0 || !mScrollView) return;
  const float W = pageWidth();
  const float S = static_cast<float>(gRulerStripHeight);
  // Keeps pages n − 1 to n + 1 and drops the ones just outside. Moving from page 4 to 5 removes
  // page 3, keeps 4 and 5 and builds 6, so the strip can go on without the number of views
  // growing.
  for (std::int32_t k = n - 2; k <= n + 2; ++k) {
    if (k < 0) continue;
    if (k == n - 2 || k == n + 2) {
      if (RulerImageView* p = page(k)) p->removeFromSuperview();
      continue;
    }
    if (page(k)) continue;
    auto p = ui::allocate<RulerImageView>();
    p->initWithFrame(gfx::Rect(static_cast<float>(static_cast<double>(k) * W), 0, W, S), mRulerBackgroundImage);
    p->setTag(kPageTagBase + k);
    p->setRulerPage(k);
    // Pages take no touches, which leaves swipes to the scroll view.
    p->setUserInteractionEnabled(false);
    if (flipped()) p->setTransform(stripTurn(true));
    mScrollView->addSubview(p);
  }
  // Leaves room for one page beyond the current one, so there is a next page to swipe to. At n = 3
  // the strip holds five pages, 0 to 4, and it grows with each page reached.
  mScrollView->setContentSize({static_cast<float>((static_cast<double>(n) + 2) * gScreenHeight), S});
}

// Removes the pages around n and empties the strip. It has to be given the page last prepared, and
// be followed by preparePagesWithIndex(), since showPage() can't scroll within an empty content.
void RulerView::clearPagesWithIndex(std::int32_t n) {
  if (!mScrollView) return;
  for (std::int32_t k = n - 1; k <= n + 1; ++k) {
    if (RulerImageView* p = page(k)) p->removeFromSuperview();
  }
  mScrollView->setContentSize({0, 0});
}

void RulerView::showPage(std::int32_t n) {
  const float W = pageWidth();
  mScrollView->scrollRectToVisible(
      gfx::Rect(static_cast<float>(static_cast<double>(n) * W), 0, W, static_cast<float>(gRulerStripHeight)), false);
}

void RulerView::scrollViewDidScroll(ui::ScrollView& strip) {
  if (mRebuilding) return;
  const float w = strip.frame().size.width;
  const float o = strip.contentOffset().x;
  // The page changes when the strip passes the middle between two pages. With w 568, an offset of
  // 280 gives 0.99 and stays on page 0, while 300 gives 1.03 and makes it page 1. A strip without
  // width keeps the current page.
  const std::int32_t k = w > 0 ? static_cast<std::int32_t>(std::trunc((o - w / 2) / w + 1)) : mCurrentPage;
  // Pulling the strip far beyond its start can make k negative; such a page is never stored.
  if (!mByPassScrollDidStop && k != mCurrentPage && k >= 0) {
    mCurrentPage = k;
    gGlobalInfo.set(kRulerCurrentPage, core::Value(static_cast<long>(k)));
    preparePagesWithIndex(k);
    setTextLabels();
  }
  mByPassScrollDidStop = false;
}

// ---- buttons ----

void RulerView::onInfo() {
  if (soundEnabled()) playClickSound();
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void RulerView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

// Swaps the two units. The hand doesn't move, so the label texts can trade places instead of being
// worked out again, and only their layout has to be redone.
void RulerView::onVSwitch() {
  if (soundEnabled()) playTickSound(1.0f);
  const core::Value primary(gGlobalInfo[kSettingRulerPrimaryUnit].integerValue());
  const core::Value secondary(gGlobalInfo[kSettingRulerSecondaryUnit].integerValue());
  gGlobalInfo.set(kSettingRulerPrimaryUnit, secondary);
  gGlobalInfo.set(kSettingRulerSecondaryUnit, primary);
  for (int column = 0; column < 2; ++column) {
    const std::string top = label(0, column)->text();
    label(0, column)->setText(label(1, column)->text());
    label(1, column)->setText(top);
  }
  layoutLabels();
  // Posted after both settings are stored, so whoever listens reads the new order.
  core::NotificationCenter::defaultCenter().post(kNotifyRefreshRuler);
}

void RulerView::onHSwitch() {
  if (soundEnabled()) playTickSound(1.0f);
  const bool now = !flipped();
  gGlobalInfo.set(kSettingRulerHFlipped, core::Value(now));
  const float W = pageWidth();
  // Mirrors the hand's place so that its length stays the same. With W 568, an x of 100 becomes
  // 468, and position() counts that from the right edge as 100 again. The flip setting must
  // already be stored, because setTextLabels() reads it.
  mCurrentPoint.x = W - mCurrentPoint.x;
  gGlobalInfo.set(kRulerCurrentX, core::Value::real32(mCurrentPoint.x));
  mHandView->setCenter({mCurrentPoint.x, mHandView->center().y});
  mLineView->setCenter({mCurrentPoint.x, mLineView->center().y});
  setTextLabels();
  mScrollView->setTransform(stripTurn(now));
  mByPassScrollDidStop = true;
  mRebuilding = true;
  // A page gets its turn only when it is built, so the pages are made anew after the flip.
  clearPagesWithIndex(mCurrentPage);
  preparePagesWithIndex(mCurrentPage);
  showPage(mCurrentPage);
  mRebuilding = false;
  mByPassScrollDidStop = false;
}

// Returns to the first page but leaves the hand where it stands. Upright on page 2 of 568-point
// pages with x 100, the length falls from 1236 to 100 points. On page 0 there is nothing to do
// beyond the sound.
void RulerView::onReset() {
  if (soundEnabled()) playTickSound(1.0f);
  if (mCurrentPage == 0) return;
  mRebuilding = true;
  clearPagesWithIndex(mCurrentPage);
  mCurrentPage = 0;
  preparePagesWithIndex(0);
  showPage(0);
  mRebuilding = false;
  gGlobalInfo.set(kRulerCurrentPage, core::Value(0.0f));
  setTextLabels();
}

// Changes picture, tag, setting and scrolling together, as other methods read the state from
// different ones of these. Scrolling is allowed exactly when the tool was locked before the tap.
void RulerView::onToogleLock() {
  if (soundEnabled()) playLockSound();
  const bool wasLocked = mLockButton->tag() != 0;
  setBackgroundImage(*mLockButton, loadImageWithName(wasLocked ? "button_unlock.png" : "button_lock.png"));
  mLockButton->setTag(wasLocked ? 0 : 1);
  gGlobalInfo.set(kSettingRulerLock, core::Value(!wasLocked));
  mScrollView->setScrollEnabled(wasLocked);
}

// ---- touches ----

void RulerView::touchesBegan(const ui::TouchSet&, const ui::Event&) { mIsMoved = false; }

void RulerView::touchesMoved(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  // While locked, a move returns before mIsMoved is set, so the touch still counts as a tap when
  // it ends.
  if (!touch || gGlobalInfo[kSettingRulerLock].boolValue()) return;
  mIsMoved = true;
  if (touch->view() == mHandView.get()) dragHand(*touch);
}

void RulerView::dragHand(const ui::Touch& touch) {
  const gfx::Point p = touch.locationInView(mLayoutView.get());
  // With snapping on, handX is empty until a step is crossed, so the hand rests and then jumps. At
  // 163 points per inch, steps of 0.5 cm lie about 32 points apart.
  const RulerDragStep step = RulerMeasure::step(p.x, mLastPoint, mCurrentPage, pageWidth(), gRulerDPI,
                                                RulerSnapSettings::read(gGlobalInfo));
  if (step.crossed) {
    // The next move is compared with this point, so one crossing gives one tick rather than a tick
    // for every move that follows.
    mLastPoint = step.lastPoint;
    if (soundEnabled()) playTickSound(0.1f);
  }
  // The place the hand reads from moves only with the hand, so read-out and hand always agree.
  if (step.handX) {
    mCurrentPoint = {*step.handX, step.crossed && RulerSnapSettings::read(gGlobalInfo).snaps() ? 0.0f : p.y};
    gGlobalInfo.set(kRulerCurrentX, core::Value::real32(mCurrentPoint.x));
    setTextLabels();
    moveHand(mCurrentPoint.x, false);
  }
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) relayoutHelp();
}

void RulerView::cycleUnit(const char* key) {
  const std::int64_t u = gGlobalInfo[key].integerValue();
  // Goes round 0, 1, 2, 3 and back to 0; a stored index outside this range also starts again at 0.
  const long next = u >= 0 && u < 3 ? static_cast<long>(u + 1) : 0;
  gGlobalInfo.set(key, core::Value(next));
  updateSettingsChanged();
  if (soundEnabled()) playClickSound();
}

// Handles taps only, and the first match wins: the hand, then the values, then the units. A tap on
// the pad itself is left alone, and one anywhere else closes an open pad and takes over the typed
// length.
void RulerView::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  if (!touch || mIsMoved) return;
  auto inside = [&](const ui::View& v, gfx::Rect area) { return area.contains(touch->locationInView(&v)); };
  if (inside(*mHandView, mHandView->bounds())) {
    mLineView->setHidden(!mLineView->isHidden());
    gGlobalInfo.set(kSettingRulerShowHandLine, core::Value(!mLineView->isHidden()));
    if (soundEnabled()) playTickSound(1.0f);
    return;
  }
  for (int screen = 0; screen < 2; ++screen) {
    if (inside(*label(screen, 0), label(screen, 0)->bounds())) {
      // Set before beginEditting(), which picks the label to edit by it.
      mEditPrimary = screen == 0;
      showNumpadView();
      beginEditting();
      return;
    }
  }
  for (int screen = 0; screen < 2; ++screen) {
    const gfx::Size b = label(screen, 1)->bounds().size;
    // The unit texts are small, so their tap area is twice as wide and reaches one height above. A
    // label of 20 by 14 takes taps from 0 to 40 across and from −14 to 14 down.
    if (inside(*label(screen, 1), gfx::Rect(0, -b.height, 2 * b.width, 2 * b.height))) {
      cycleUnit(screen == 0 ? kSettingRulerPrimaryUnit : kSettingRulerSecondaryUnit);
      return;
    }
  }
  if (mNumpadView && touch->view() && (touch->view() == mNumpadView.get() || touch->view()->isDescendantOf(mNumpadView.get()))) {
    return;
  }
  if (hideNumpadView()) endEditing();
}

// ---- number pad ----

bool RulerView::showNumpadView() {
  // There is one pad at a time. While it is open, or still closing, a tap on a value only starts
  // the edit anew.
  if (mNumpadView) return false;
  auto pad = ui::allocate<NumpadView>();
  pad->initWithMode(2, gfx::Rect(0, static_cast<float>(gRulerStripTop), pageWidth(), static_cast<float>(gRulerStripHeight)), 0, 0);
  pad->setTransitionDirection(1);
  // The view holds the pad, so the pad gets a weak reference back; a strong one would keep both
  // alive.
  pad->setDelegate(weakAs<NumpadViewDelegate>());
  mLayoutView->addSubview(pad);
  mNumpadView = pad;
  pad->show();
  return true;
}

bool RulerView::hideNumpadView() { return mNumpadView ? mNumpadView->hide() : false; }

// Marks the edited value by swapping its colours and resets the other one. It goes by mEditing and
// mEditPrimary, so it is called after they change.
void RulerView::setEditColors() {
  for (int screen = 0; screen < 2; ++screen) {
    const bool edited = mEditing && (screen == 0) == mEditPrimary;
    label(screen, 0)->setBackgroundColor(edited ? kLedBlue : gfx::Color::clear());
    label(screen, 0)->setTextColor(edited ? gfx::Color::white() : kLedBlue);
  }
}

void RulerView::beginEditting() {
  mFirstInput = true;
  mEditing = true;
  auto* edited = label(mEditPrimary ? 0 : 1, 0);
  // Editing starts from the text on show, so closing the pad without a key commits that text,
  // rounded as it is displayed.
  mEditText = edited->text();
  edited->setText(mEditText);
  setEditColors();
}

void RulerView::endEditing() {
  if (!mEditing) return;
  // Cleared before the commit, so that a second call returns at once and later keys are ignored by
  // numpad().
  mEditing = false;
  setEditColors();
  endEditingLength();
  relayoutHelp();
}

void RulerView::numpad(NumpadView&, const std::string& keycode) {
  // Keys reaching a pad that is already on its way out belong to no edit.
  if (keycode.empty() || !mEditing) return;
  if (keycode == "Done") {
    if (hideNumpadView()) endEditing();
    return;
  }
  if (keycode == "C") {
    mEditText.clear();
  } else {
    appendString(keycode, mEditText);
  }
  // Shows the typed text as it stands, without formatting it, so a half-typed number isn't
  // altered. Its width changes with each key, hence the new layout.
  label(mEditPrimary ? 0 : 1, 0)->setText(mEditText);
  layoutLabels();
}

// The pad is let go only when it reports that it has closed. Until then mNumpadView stays set and
// showNumpadView() makes no second one.
void RulerView::numpadDidClosed() {
  if (!mNumpadView) return;
  mNumpadView->removeFromSuperview();
  mNumpadView.reset();
}
