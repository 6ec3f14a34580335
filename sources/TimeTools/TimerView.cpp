// The timers' screen.
#include "TimeTools/TimerView.h"

#include <cmath>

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
#include "Common/NinePatchImageView.h"
#include "Common/PortraitTurn.h"
#include "Common/TooltipView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "TimeTools/LocalNotificationManager.h"
#include "TimeTools/TimerCell.h"

namespace {

// Lays out a bar of buttons above a framed column of TimerCell rows and passes screen-wide actions
// on to those rows. initWithFrame subscribes to the notifications, has initSubviews build the
// children and then applies the portrait orientation. The rows live in the frame view while this
// class keeps weak handles, so the loops that address rows skip empty ones. The count direction is
// kept in gGlobalInfo, where modeTitle reads it. stopTimer and resume set mPaused, which decides
// whether a return to the foreground touches the rows' pending notifications.
constexpr const char* kCaptionFont = "RuVer-Avadede";
const gfx::Color kCaptionColor = gfx::Color::fromRGBA8(109, 160, 226, 255);

bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }
float dimen(const char* key) { return static_cast<float>(dimenInt(key)); }
// Index 0 is used as the left inset, 1 as the top and 3 as the bottom; a picture without insets
// counts as 0 on every side.
float inset(const std::optional<NinePatchSizes>& insets, int i) {
  return insets ? (*insets)[static_cast<std::size_t>(i)] : 0.0f;
}
float screenScale() {
  const float s = ui::Screen::main().scale();
  // Callers divide by this value, so a scale of 0 or less becomes 1.
  return s > 0 ? s : 1.0f;
}

}  // namespace

TimerView::~TimerView() {
  // The callbacks capture this as a plain pointer, so the subscriptions are given up first, while
  // all members still exist.
  for (auto& o : mObservers) o = core::Subscription();
}

std::string TimerView::modeTitle() {
  // The title names the mode in force, not the one a tap would switch to.
  return gGlobalInfo[kSettingTimerModeCountdown].boolValue() ? "Count Down" : "Count Up";
}

// The clamp keeps loops within mTimerCell: a count of -1 gives no rows, and one above the maximum
// gives the maximum.
int TimerView::timerCount() const { return std::clamp<int>(gTimerCellCount, 0, kMaxTimerCellCount); }

TimerCell* TimerView::timerCell(int index) const {
  if (index < 0 || index >= kMaxTimerCellCount) return nullptr;
  // The temporary shared pointer ends with this statement, so the caller gets a non-owning pointer
  // that is good only while the row stays in the view tree. An empty handle gives nullptr.
  return mTimerCell[static_cast<std::size_t>(index)].lock().get();
}

void TimerView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setTile(true);
  setTag(kToolViewTag);
  // The timers those notifications announced are on the screen again.
  LocalNotificationManager::sharedInstance().removeAllNotifications();

  auto& center = core::NotificationCenter::defaultCenter();
  mObservers[0] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[1] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });
  // Closing the picker and a settings change share one handler, which redraws the rows without
  // rebuilding them.
  mObservers[2] = center.addObserver(kNotifyCloseUnitPicker, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[3] = center.addObserver(kNotifyUpdateSettingsChanged, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[4] = center.addObserver(ui::Device::kOrientationDidChangeNotification,
                                     [this](const core::Notification& n) { onOrientationChanged(n); });
  mObservers[5] = center.addObserver(ui::Application::kWillEnterForegroundNotification,
                                     [this](const core::Notification&) { onForeground(); });

  initSubviews();
  // Set directly because rotateViewToOrientation records an orientation only when
  // PortraitTurn::apply reports success.
  mViewOrientation = core::DeviceOrientation::Portrait;
  rotateViewToOrientation(core::DeviceOrientation::Portrait, false);
}

std::shared_ptr<ui::Button> TimerView::makeButton(const std::string& image, void (TimerView::*action)()) {
  const gfx::Image picture = loadImageWithName(image);
  // The button is half as tall as its picture: an 80 by 120 picture makes an 80 by 60 button. The
  // origin stays at 0, 0 until the caller places it.
  auto button = ui::make<ui::Button>(gfx::Rect(0, 0, picture.size().width, picture.size().height / 2));
  button->setBackgroundColor(gfx::Color::clear());
  setBackgroundImage(*button, picture);
  button->addTarget(this, action, ui::ControlEvent::TouchUpInside);
  addSubview(button);
  return button;
}

void TimerView::initSubviews() {
  const float S = dimen("GENERAL_BUTTON_SPACE"), V = dimen("GENERAL_BUTTON_VMARGIN");
  const float SW = static_cast<float>(gScreenWidth);
  // The layout is computed once from these bounds, so the base class must have taken the frame
  // before this runs.
  const float W = bounds().size.width, H = bounds().size.height;

  mMenuButton = makeButton("button_menu.png", &TimerView::onMenu);
  setPos(*mMenuButton, {SW - (S + mMenuButton->bounds().size.width), V});
  mInfoButton = makeButton("button_info.png", &TimerView::onInfo);
  // Each button is placed by counting slots from the right edge, which spaces them evenly when
  // their widths match. With a screen of 320, S of 10 and buttons 40 wide, menu, info and reset
  // start at 270, 220 and 170.
  setPos(*mInfoButton, {SW - 2 * (S + mInfoButton->bounds().size.width), V});
  mInfoButton->setTag(kInfoButtonTag);
  mResetButton = makeButton("button_timer_reset.png", &TimerView::onResetAllTimers);
  setPos(*mResetButton, {SW - 3 * (S + mResetButton->bounds().size.width), V});
  const float infoHeight = mInfoButton->bounds().size.height;

  // The count down/up switch: a small LED screen whose title glows.
  const gfx::Image hole = loadImageWithName("led_screen_hole_small_ninepatch.png");
  // The height loses two pixels expressed in points: 32 points at scale 2 become 31.
  const gfx::Size switchSize{5 * (hole.size().width - 2), hole.size().height - 2 / screenScale()};
  const gfx::Image switchBackground = createBitmapFrom9PatchBitmap(hole, switchSize);
  // Centred on the button row: with V 10, an info button 40 high and a switch 30 high, y is 15.
  mSwitchModeTitleButton = ui::make<ui::Button>(gfx::Rect(dimen("TIMER_LED_SCREEN_LEFT_MARGIN"),
                                                          V + (infoHeight - switchSize.height) / 2, switchSize.width,
                                                          switchSize.height));
  // Both states get the same picture, so pressing does not swap the background.
  mSwitchModeTitleButton->setBackgroundImage(ui::StretchableImage(switchBackground), ui::ControlStates::Normal);
  mSwitchModeTitleButton->setBackgroundImage(ui::StretchableImage(switchBackground), ui::ControlStates::Highlighted);
  mSwitchModeTitleButton->setTitle(modeTitle(), ui::ControlStates::Normal);
  mSwitchModeTitleButton->titleLabel().setFont(gfx::Font(kCaptionFont, dimen("STOPWATCH_MODE_TITLE_FONT_SIZE")));
  mSwitchModeTitleButton->setTitleColor(kCaptionColor, ui::ControlStates::Normal);
  ui::Layer& glow = mSwitchModeTitleButton->titleLabel().layer();
  glow.setShadowColor(kCaptionColor);
  // With no offset the shadow spreads evenly around the letters and reads as a glow.
  glow.setShadowOffset({0, 0});
  glow.setShadowRadius(5);
  glow.setShadowOpacity(0.8f);
  // Clipping would cut the glow off at the label's edge.
  mSwitchModeTitleButton->titleLabel().setClipsToBounds(false);
  mSwitchModeTitleButton->addTarget(this, &TimerView::onSwitchTimerMode, ui::ControlEvent::TouchUpInside);
  addSubview(mSwitchModeTitleButton);

  // The dots behind the switch, with a faint glare over their upper half.
  const NinePatchSizes holeInsets = getNinePatchContentSizes(hole);
  const gfx::Rect cf = mSwitchModeTitleButton->frame();
  // Half of each inset tucks the dots' edge under the rim: a left inset of 12 on a switch 100 wide
  // leaves dots 88 wide, starting 6 in.
  const float dx = holeInsets[0] / 2, dy = holeInsets[1] / 2;
  auto dots = ui::make<ui::View>(gfx::Rect(cf.minX() + dx, cf.minY() + dy, cf.size.width - 2 * dx, cf.size.height - 2 * dy));
  dots->setBackgroundPattern(loadImageWithName("tile_dot.png"));
  auto glare = ui::make<ui::View>(gfx::Rect(0, 0, dots->bounds().size.width, dots->bounds().size.height / 2));
  glare->setBackgroundColor(gfx::Color::fromRGBA8(128, 128, 128, 255).withAlpha(0.1f));
  glare->setUserInteractionEnabled(false);
  dots->addSubview(glare);
  addSubview(dots);
  // Added after the switch, the dots would otherwise lie over its title and take its touches.
  sendToBack(*dots);

  // The tray of rows.
  const float top = 2 * V + infoHeight;
  // The tray takes all the height below the buttons: with H 480 and top 60 it is 420 high.
  mFrameView = ui::make<NinePatchImageView>(gfx::Rect(0, top, W, H - top));
  mFrameView->setImageName("tile_base.png");
  addSubview(mFrameView);
  const auto& insets = mFrameView->getContentSizes();
  const float fl = inset(insets, 0), ft = inset(insets, 1), fb = inset(insets, 3);

  const int n = timerCount();
  const float rowHeight = loadImageWithName(TimerCell::kBackgroundImage).size().height - 2 / screenScale();
  // The height left over is shared equally among the rows, and no rows means no division. With 400
  // points inside the insets and four rows of 80, the gap is 20.
  const float gap = n > 0 ? (mFrameView->bounds().size.height - ft - fb - static_cast<float>(n) * rowHeight) / static_cast<float>(n) : 0;
  for (int i = 0; i < n; ++i) {
    auto cell = ui::allocate<TimerCell>();
    // Half a gap goes above the first row and half below the last. In that example the rows start
    // 10, 110, 210 and 310 below the top inset, and the last ends 10 above the bottom one.
    cell->initWithFrame(gfx::Rect(fl, ft + static_cast<float>(i) * rowHeight + gap * (static_cast<float>(i) + 0.5f),
                                  W - 2 * fl, rowHeight),
                        TimerCell::kFirstTag + i);
    cell->setBackgroundColor(gfx::Color::clear());
    mFrameView->addSubview(cell);
    // Only a weak handle is kept; the frame view holds the row from here on.
    mTimerCell[static_cast<std::size_t>(i)] = cell;
  }

  // Comes last because showHelp dereferences the buttons and takes its positions from the finished
  // rows.
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();
}

// ---- the tool contract ----

void TimerView::saveSession() {
  for (int i = 0; i < timerCount(); ++i) {
    // The count is read afresh while rows are made only in initSubviews, so an index added since
    // then has no row and is skipped.
    if (TimerCell* cell = timerCell(i)) cell->saveSession();
  }
}

void TimerView::stopTimer() {
  // Stays set until resume, so coming to the foreground in between leaves the rows' notifications
  // alone.
  mPaused = true;
  for (int i = 0; i < timerCount(); ++i) {
    if (TimerCell* cell = timerCell(i)) cell->stopTimer();
  }
}

void TimerView::resume() {
  mPaused = false;
  for (int i = 0; i < timerCount(); ++i) {
    if (TimerCell* cell = timerCell(i)) cell->resumeTimer();
  }
}

void TimerView::onForeground() {
  // Under the menu or the settings the rows stay detached and their notifications stand: the
  // user may go on to another tool.
  if (mPaused) return;
  for (int i = 0; i < timerCount(); ++i) {
    if (TimerCell* cell = timerCell(i)) cell->cancelPendingNotification();
  }
}

void TimerView::updateSettingsChanged() {
  for (int i = 0; i < timerCount(); ++i) {
    if (TimerCell* cell = timerCell(i)) cell->setNeedsDisplay();
  }
}

// ---- buttons ----

void TimerView::onSwitchTimerMode() {
  if (soundEnabled()) playClickSound();
  const bool countdown = !gGlobalInfo[kSettingTimerModeCountdown].boolValue();
  // Stored before the title is set, since modeTitle reads the setting back.
  gGlobalInfo.set(kSettingTimerModeCountdown, core::Value(countdown));
  mSwitchModeTitleButton->setTitle(modeTitle(), ui::ControlStates::Normal);
  for (int i = 0; i < timerCount(); ++i) {
    if (TimerCell* cell = timerCell(i)) cell->switchTimerMode();
  }
}

void TimerView::onResetAllTimers() {
  if (soundEnabled()) playTickSound(1.0f);
  // While an earlier question still exists, another tap only ticks and does not stack a second
  // alert.
  if (mResetAlert.lock()) return;
  auto alert = std::make_shared<CustomAlertView>();
  alert->initWithMessage(kResetQuestion, {"OK", "Cancel"});
  alert->setDelegate(weakAs<CustomAlertViewDelegate>());
  // This handle is weak, so the local pointer keeps the alert alive until show has been called.
  mResetAlert = alert;
  alert->show();
}

void TimerView::alertView(CustomAlertView& alert, std::int32_t buttonIndex) {
  // An answer from an alert other than the current reset question is ignored.
  if (mResetAlert.lock().get() != &alert) return;
  // Index 0 is "OK", the first title given in onResetAllTimers; any other answer leaves the timers
  // as they are.
  if (buttonIndex == 0) {
    for (int i = 0; i < timerCount(); ++i) {
      if (TimerCell* cell = timerCell(i)) cell->reset();
    }
  }
  // Cleared for either answer, so the next tap can ask again even if the old alert object lingers.
  mResetAlert.reset();
}

void TimerView::onInfo() {
  if (soundEnabled()) playClickSound();
  // Without a current shell the tap has no effect beyond its click.
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void TimerView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

// ---- help ----

void TimerView::showHelp() {
  // Removing the old tips first keeps a repeated help notification from piling up a second set.
  hideHelp();
  std::vector<TooltipView::Tip> tips;
  // A frame is in its parent's coordinates. The buttons are direct children of this view, so the
  // point needs no conversion.
  auto bottomMiddle = [](const ui::View& v) { return gfx::Point{v.frame().midX(), v.frame().maxY()}; };
  tips.push_back({"Tap for info\n& settings", kBorderAnchorTop, 0.23f, bottomMiddle(*mInfoButton)});
  tips.push_back({"Tap to switch between\ncountdown & countup", kBorderAnchorTop, 0.5f, bottomMiddle(*mSwitchModeTitleButton)});
  tips.push_back({"Tap to\nreset all\ntimers to\ndefault", kBorderAnchorTop, 0.7f, bottomMiddle(*mResetButton)});
  // The row tips need the second and third rows; with fewer timers they are left out.
  if (TimerCell* second = timerCell(1)) {
    const ui::Button& button = *second->startStopButton();
    const gfx::Rect bb = button.bounds();
    // This button sits inside a row inside the tray, so its middle has to be converted to this
    // view's coordinates.
    tips.push_back({"Start/Pause\nthis timer", kBorderAnchorTop, 0.5f, button.convertPointToView({bb.midX(), bb.midY()}, this)});
    const gfx::Rect rb = second->bounds();
    gfx::Point centre = second->convertPointToView({rb.midX(), rb.midY()}, this);
    // Moves the tip left by half the button's width: a row centre at 160 with a button 60 wide
    // gives 130.
    centre.x -= bb.size.width / 2;
    tips.push_back({"Drag to change duration numbers", kBorderAnchorTop, 0.5f, centre});
  }
  if (TimerCell* third = timerCell(2)) {
    const gfx::Rect rb = third->bounds();
    gfx::Point centre = third->convertPointToView({rb.midX(), rb.midY()}, this);
    centre.x -= third->startStopButton()->bounds().size.width / 2;
    tips.push_back({"Tap to open up the preset durations", kBorderAnchorTop, 0.5f, centre});
  }
  TooltipView::addTooltips(*this, tips);
}

void TimerView::hideHelp() { TooltipView::removeTooltips(*this); }

// ---- orientation ----

void TimerView::onOrientationChanged(const core::Notification& notification) {
  const core::DeviceOrientation orientation = PortraitTurn::fromNotification(notification);
  // A reading that is not portrait leaves the screen as it was last turned.
  if (core::isPortrait(orientation)) rotateViewToOrientation(orientation, true);
}

void TimerView::rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) {
  // The stored orientation changes only when the turn was applied, so it keeps matching what is
  // shown.
  if (PortraitTurn::apply(*this, orientation, animated, kRotateAnimation)) mViewOrientation = orientation;
}
