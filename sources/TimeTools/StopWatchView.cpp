// The stopwatch's screen: the running total and the lap in progress on LEDs, the list of laps or
// splits, start/pause, lap/split/reset, the mode switch, mail, help and the upside-down turn.
#include "TimeTools/StopWatchView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "App/ToolShell.h"
#include "Common/BorderGeometry.h"
#include "Common/DotHoleScreenView.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Common/HoleScreenView.h"
#include "Common/NinePatchImageView.h"
#include "Common/PortraitTurn.h"
#include "Common/TooltipView.h"
#include "Platform/Core/Format.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "TimeTools/LEDView.h"
#include "TimeTools/StopWatchMail.h"

namespace {

// Drives one CStopWatch and shows it: the keys start, pause, resume, lap, split or reset it, and
// it calls back through stopWatch() to refresh both LED views. Setting up restores or creates the
// stopwatch before the subviews are built, since the keys' pictures and the list depend on its
// state. Lap or split mode lives in the global settings, not in the view, so the caption, the list
// and the small LED have to be refreshed when it changes. Taking down drops the notifications,
// then detaches, saves and releases the stopwatch.
constexpr const char* kCaptionFont = "RuVer-Avadede";
constexpr const char* kListFont = "EurostileLT";
const gfx::Color kCaptionColor = gfx::Color::fromRGBA8(109, 160, 226, 255);

bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }
float dimen(const char* key) { return static_cast<float>(dimenInt(key)); }
// The size of a button drawn from a two-state picture: the upper half.
gfx::Size twoStateSize(const gfx::Image& image) { return {image.size().width, image.size().height / 2}; }
// Insets count left, top, right, bottom from 0; a picture without any gives 0, so the layout sums
// still work.
float inset(const std::optional<NinePatchSizes>& insets, int i) {
  return insets ? (*insets)[static_cast<std::size_t>(i)] : 0.0f;
}

}  // namespace

StopWatchView::~StopWatchView() {
  // Observers go first, so no notification reaches a view being taken apart.
  for (auto& o : mObservers) o = core::Subscription();
  if (mStopWatch) {
    // Detached before saving and releasing, so nothing the stopwatch does from here on can call
    // stopWatch() on a view being destroyed.
    mStopWatch->setDelegate(nullptr);
    // Always, whatever the retention setting says: a quit from another tool keeps the laps.
    mStopWatch->saveLastSession();
    mStopWatch->preRelease();
    mStopWatch.reset();
  }
}

bool StopWatchView::isSplitMode() { return gGlobalInfo[kSettingStopWatchSplitMode].boolValue(); }

void StopWatchView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setTile(true);
  setBackgroundColor(gfx::Color::clear());
  setTag(kToolViewTag);
  auto& center = core::NotificationCenter::defaultCenter();
  // Each handler captures a bare this, so the subscriptions must not outlive the view; mObservers
  // holds them until the destructor drops them.
  mObservers[0] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[1] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });
  mObservers[2] = center.addObserver(kNotifyCloseUnitPicker, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[3] = center.addObserver(ui::Device::kOrientationDidChangeNotification,
                                     [this](const core::Notification& n) { onOrientationChanged(n); });

  // Has to come before the session is loaded: it discards the stopwatch held here without saving
  // it.
  initInfo();
  if (gGlobalInfo[kSettingStopWatchRetainEnable].boolValue()) {
    mStopWatch = CStopWatch::loadLastSession();
    // Only a session that was running when saved goes on by itself; a paused one waits for the
    // start key.
    if (mStopWatch && mStopWatch->isRunning()) mStopWatch->resume();
  }
  // Covers both retention switched off and no session to load. From here on the stopwatch exists,
  // and the key, list and mail code uses it without a null check.
  if (!mStopWatch) mStopWatch = std::make_unique<CStopWatch>();
  mStopWatch->setDelegate(this);
  initSubviews();

  // The LEDs are set from the stopwatch at once, so a restored but paused session shows its times
  // without waiting for a callback.
  mLEDView->setTime(mStopWatch->lastElapsedSeconds());
  mSmallLEDView->setTime(mStopWatch->getLastLapSeconds());
  if (isSplitMode()) {
    mSmallLEDView->turnOff();
  } else {
    mSmallLEDView->turnOn();
  }
  // Set by hand first, because rotateViewToOrientation() records the orientation only when the
  // turn is reported as applied.
  mViewOrientation = core::DeviceOrientation::Portrait;
  rotateViewToOrientation(core::DeviceOrientation::Portrait, false);
}

void StopWatchView::initInfo() {
  mMailSubject.reset();
  mMailBody.reset();
  mStopWatch.reset();
}

// Makes a key at the parent's origin; the caller moves it if needed. The picture holds two states
// one above the other, so the key gets half its height: a 60 by 80 picture makes a 60 by 40 key.
std::shared_ptr<ui::Button> StopWatchView::makeButton(const std::string& image, void (StopWatchView::*action)(),
                                                      ui::View& parent) {
  const gfx::Image picture = loadImageWithName(image);
  auto button = ui::make<ui::Button>(gfx::Rect({0, 0}, twoStateSize(picture)));
  button->setBackgroundColor(gfx::Color::clear());
  setBackgroundImage(*button, picture);
  button->addTarget(this, action, ui::ControlEvent::TouchUpInside);
  parent.addSubview(button);
  return button;
}

// Changes a key's picture only when the name differs from the remembered one, which saves loading
// it again on each state update. With a null `remembered` the picture is loaded every time. The
// key keeps its size, so the pictures it alternates between should be equally large.
void StopWatchView::setButtonImage(ui::Button& button, const std::string& image, std::string* remembered) {
  if (remembered) {
    if (*remembered == image) return;
    *remembered = image;
  }
  setBackgroundImage(button, loadImageWithName(image));
}

void StopWatchView::initSubviews() {
  const float W = bounds().size.width, H = bounds().size.height;
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);

  // Top bar: menu and info at the right, the mode caption at the left.
  const float S = dimen("GENERAL_BUTTON_SPACE"), V = dimen("GENERAL_BUTTON_VMARGIN");
  mMenuButton = makeButton("button_menu.png", &StopWatchView::onMenu, *mLayoutView);
  // Both buttons are placed from the right edge. With a width of 320, a space of 10 and buttons 40
  // wide, the menu starts at 320 - 50 = 270 and info at 320 - 100 = 220. The info sum doubles its
  // own width, so the gap is right only while both are equally wide.
  setPos(*mMenuButton, {W - (S + mMenuButton->bounds().size.width), V});
  mInfoButton = makeButton("button_info.png", &StopWatchView::onInfo, *mLayoutView);
  setPos(*mInfoButton, {W - 2 * (S + mInfoButton->bounds().size.width), V});
  mInfoButton->setTag(kInfoButtonTag);

  const gfx::Image hole = loadImageWithName("led_screen_hole_small_ninepatch.png");
  // A scale of zero or less falls back to 1, as the caption's height is worked out by dividing by
  // it.
  const float scale = ui::Screen::main().scale() > 0 ? ui::Screen::main().scale() : 1.0f;
  const gfx::Size captionSize{4 * (hole.size().width - 2), hole.size().height - 2 / scale};
  const gfx::Image captionBackground = createBitmapFrom9PatchBitmap(hole, captionSize);
  mSwitchModeTitleButton = ui::make<ui::Button>(
      gfx::Rect(dimen("STOPWATCH_LED_SCREEN_LEFT_MARGIN"),
                V + (mInfoButton->bounds().size.height - captionSize.height) / 2, captionSize.width, captionSize.height));
  // Both states get the same picture, so the caption looks like a display and its background does
  // not change when pressed.
  mSwitchModeTitleButton->setBackgroundImage(ui::StretchableImage(captionBackground), ui::ControlStates::Normal);
  mSwitchModeTitleButton->setBackgroundImage(ui::StretchableImage(captionBackground), ui::ControlStates::Highlighted);
  mSwitchModeTitleButton->setTitle(isSplitMode() ? "Split mode" : "Lap mode", ui::ControlStates::Normal);
  mSwitchModeTitleButton->titleLabel().setFont(gfx::Font(kCaptionFont, dimen("STOPWATCH_MODE_TITLE_FONT_SIZE")));
  mSwitchModeTitleButton->setTitleColor(kCaptionColor, ui::ControlStates::Normal);
  ui::Layer& glow = mSwitchModeTitleButton->titleLabel().layer();
  glow.setShadowColor(kCaptionColor);
  glow.setShadowOffset({0, 0});
  glow.setShadowRadius(5);
  glow.setShadowOpacity(0.8f);
  // The glow is a shadow reaching past the label's edges; clipping would cut it off.
  mSwitchModeTitleButton->titleLabel().setClipsToBounds(false);
  mSwitchModeTitleButton->addTarget(this, &StopWatchView::modeLabelClicked, ui::ControlEvent::TouchUpInside);
  mLayoutView->addSubview(mSwitchModeTitleButton);

  // The LED dots behind the caption, with a faint glare over their upper half.
  const NinePatchSizes holeInsets = getNinePatchContentSizes(hole);
  const gfx::Rect cf = mSwitchModeTitleButton->frame();
  // The dots move in by only half of the frame's inset, so their edges lie under the frame and
  // leave no gap. An inset of 8 moves each side in by 4 and makes the area 8 narrower.
  const float dx = holeInsets[0] / 2, dy = holeInsets[1] / 2;
  auto dots = ui::make<ui::View>(gfx::Rect(cf.minX() + dx, cf.minY() + dy, cf.size.width - 2 * dx, cf.size.height - 2 * dy));
  dots->setBackgroundPattern(loadImageWithName("tile_dot.png"));
  auto glare = ui::make<ui::View>(gfx::Rect(0, 0, dots->bounds().size.width, dots->bounds().size.height / 2));
  glare->setBackgroundColor(gfx::Color::fromRGBA8(128, 128, 128, 255).withAlpha(0.1f));
  glare->setUserInteractionEnabled(false);
  dots->addSubview(glare);
  mLayoutView->addSubview(dots);
  // Added after the caption button, the dots would otherwise cover it and take its taps.
  sendToBack(*dots);

  // The body under the top bar.
  const float bodyY = 2 * V + mInfoButton->bounds().size.height;
  mFrameView = ui::make<NinePatchImageView>(gfx::Rect(0, bodyY, W, H - bodyY));
  mFrameView->setImageName("tile_base.png");
  mLayoutView->addSubview(mFrameView);
  const auto& body = mFrameView->getContentSizes();
  const float L = inset(body, 0), T = inset(body, 1), R = inset(body, 2), B = inset(body, 3);
  const float bodyW = mFrameView->bounds().size.width, bodyH = mFrameView->bounds().size.height;

  // The LED screen with the total and, at its lower right, the lap in progress.
  mLedFrameView = ui::make<DotHoleScreenView>(gfx::Rect(L, T, W - 2 * L, dimen("GENERAL_MAIN_LED_HEIGHT")));
  mFrameView->addSubview(mLedFrameView);
  const auto ledInsets = mLedFrameView->getContentSizes();
  const gfx::Size screen = mLedFrameView->bounds().size;
  // Made empty because the view itself tells its fitting size; only then can it be centred, on a
  // rounded x.
  mLEDView = ui::make<LEDView>(gfx::Rect::zero());
  const gfx::Size fit = mLEDView->getFitSize();
  mLEDView->setFrame(gfx::Rect(std::round((screen.width - fit.width) / 2), inset(ledInsets, 1), fit.width, fit.height));
  mLedFrameView->addSubview(mLEDView);

  mSmallLEDView = ui::make<LEDView>(gfx::Rect::zero());
  mSmallLEDView->setTime(0);
  const gfx::Size small = mSmallLEDView->getFitSize();
  mSmallLEDView->setBounds(gfx::Rect({0, 0}, small));
  // With the anchor at the lower right, scaling shrinks the view towards that corner, and
  // setCenter() places the corner instead of the middle. At scale 0.5, a 200 by 50 view with its
  // corner at (300, 100) covers x 200 to 300 and y 75 to 100. Size goes in through the bounds,
  // which the transform leaves alone.
  mSmallLEDView->layer().setAnchorPoint({1, 1});
  mSmallLEDView->setTransform(gfx::AffineTransform::makeScale(kSmallLEDScale, kSmallLEDScale));
  mSmallLEDView->setCenter({mLEDView->frame().maxX() - kSmallLEDScale * static_cast<float>(mLEDView->getOverlapWidth()),
                            screen.height - 1.3f * inset(ledInsets, 3)});
  mLedFrameView->addSubview(mSmallLEDView);

  // The two recesses holding the keys; the right one is the left one turned round.
  const gfx::Image ditch = loadImageWithName("stopwatch_ditch.png");
  const gfx::Size ds = ditch.size();
  const float ditchY = bodyH - ds.height - B;
  mLeftDitchView = ui::make<ui::ImageView>(gfx::Rect(L, ditchY, ds.width, ds.height));
  mLeftDitchView->setImage(ui::StretchableImage(ditch));
  // The keys are subviews of this image view and get touches only while it accepts them itself;
  // image views commonly do not by default.
  mLeftDitchView->setUserInteractionEnabled(true);
  mFrameView->addSubview(mLeftDitchView);
  mRightDitchView = ui::make<ui::ImageView>(gfx::Rect(bodyW - ds.width - R, ditchY, ds.width, ds.height));
  mRightDitchView->setImage(ui::StretchableImage(imageRotatedByDegrees(ditch, 180)));
  mRightDitchView->setUserInteractionEnabled(true);
  mFrameView->addSubview(mRightDitchView);

  // The list's screen between the LED screen and the recesses.
  const gfx::Rect led = mLedFrameView->frame();
  // Fills what is left, with a gap of T above and L below. If the LED screen ends at 150, the
  // recesses start at 400, T is 10 and L is 12, the list starts at 160, is 228 high and ends at
  // 388.
  mHoleView = ui::make<HoleScreenView>(
      gfx::Rect(led.minX(), led.maxY() + T, led.size.width, mLeftDitchView->frame().minY() - led.maxY() - T - L));
  mFrameView->addSubview(mHoleView);
  const auto listInsets = mHoleView->getContentSizes();
  const float hl = inset(listInsets, 0), ht = inset(listInsets, 1);
  const gfx::Size hs = mHoleView->bounds().size;
  mLapSplitTable = ui::make<ui::TableView>(gfx::Rect(hl, ht, hs.width - 2 * hl, hs.height - 2 * ht));
  mLapSplitTable->setBackgroundColor(gfx::Color::clear());
  mLapSplitTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  mLapSplitTable->setBounces(true);
  const gfx::Image caro = loadImageWithName("tile_caro.png");
  // A row is exactly two tiles high, so each cell's pattern starts on a tile edge and the paper
  // runs on from row to row without a break.
  mLapSplitTable->setRowHeight(2 * caro.size().height);
  mLapSplitTable->setDataSource(weakAs<ui::TableViewDataSource>());
  mLapSplitTable->setDelegate(weakAs<ui::TableViewDelegate>());
  // The same paper shows when the list is dragged past either end.
  const gfx::Size ts = mLapSplitTable->bounds().size;
  // Lies just above the first row, at a negative y, so it scrolls with the list and shows only
  // when that is pulled down.
  auto header = ui::make<ui::View>(gfx::Rect(0, -ts.height, ts.width, ts.height));
  header->setBackgroundPattern(caro);
  mLapSplitTable->addSubview(header);
  // Parked far below until updateFooterViewPosition() knows the height of the rows.
  mFooterPattern = ui::make<ui::View>(gfx::Rect(0, 9999, ts.width, ts.height));
  mFooterPattern->setBackgroundPattern(caro);
  mFooterPattern->setTag(kFooterPatternTag);
  mLapSplitTable->addSubview(mFooterPattern);
  mHoleView->addSubviewBelowHoleFrame(mLapSplitTable);

  // The keys.
  mStartStopButton = makeButton("stopwatch_button_start.png", &StopWatchView::onStartStop, *mLeftDitchView);
  // Has to name the picture just given to the key; with another name, setButtonImage() could skip
  // a change that is needed.
  mStartStopImage = "stopwatch_button_start.png";
  mMailButton = makeButton("stopwatch_button_email.png", &StopWatchView::onMail, *mLeftDitchView);
  setPos(*mMailButton, {ds.width - mMailButton->bounds().size.width, 0});
  mLapSplitButton = makeButton("stopwatch_button_reset.png", &StopWatchView::onLapSplitReset, *mRightDitchView);
  mLapSplitImage = "stopwatch_button_reset.png";
  setPos(*mLapSplitButton, {ds.width - mLapSplitButton->bounds().size.width, 0});
  mSwitchModeButton = makeButton("stopwatch_button_mode_switch.png", &StopWatchView::onSwitchMode, *mRightDitchView);
  setPos(*mSwitchModeButton, {0, ds.height - mSwitchModeButton->bounds().size.width});

  // Runs once all the keys and the caption exist, as it touches each of them. A restored session
  // may be running, which calls for other pictures than those set above and for locked mode and
  // mail keys.
  updateButtonsState();
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();
}

// Puts the lower paper directly under the last row: 12 rows of 28 place it at y 336. Call it after
// each reload, since the content height follows the number of rows.
void StopWatchView::updateFooterViewPosition() {
  if (!mFooterPattern || !mLapSplitTable) return;
  setY(*mFooterPattern, mLapSplitTable->contentSize().height);
}

// ---- buttons ----

void StopWatchView::updateStartStopButtonState() {
  setButtonImage(*mStartStopButton, mStopWatch->isRunning() ? "stopwatch_button_pause.png" : "stopwatch_button_start.png",
                 &mStartStopImage);
}

void StopWatchView::updateLapSplitButtonState() {
  const bool split = isSplitMode();
  // The key has two jobs, reset when idle and lap or split when running. This test must stay the
  // same as the one in onLapSplitReset(), or the picture would promise something other than what a
  // tap does.
  std::string image = "stopwatch_button_reset.png";
  if (mStopWatch->isRunning()) image = core::format("%s.png", split ? "stopwatch_button_split" : "stopwatch_button_lap");
  setButtonImage(*mLapSplitButton, image, &mLapSplitImage);
  mSwitchModeTitleButton->setTitle(split ? "Split mode" : "Lap mode", ui::ControlStates::Normal);
}

void StopWatchView::updateSwitchModeButton() {
  // Mode switch and mail are locked while time runs, so neither the list's mode nor the mailed
  // results can change halfway through a measurement.
  const bool idle = !mStopWatch->isRunning();
  mSwitchModeButton->setEnabled(idle);
  mMailButton->setEnabled(idle);
}

void StopWatchView::updateButtonsState() {
  updateStartStopButtonState();
  updateLapSplitButtonState();
  updateSwitchModeButton();
}

void StopWatchView::onStartStop() {
  if (soundEnabled()) playBeepSound(1.0f);
  if (mStopWatch->isRunning()) {
    mStopWatch->pause();
  } else if (mStopWatch->isPaused()) {
    // Only a paused stopwatch resumes; one that is neither running nor paused, as when new or
    // reset, takes the start branch below.
    mStopWatch->resume();
  } else {
    mStopWatch->start();
    // Undoes the disabling done by a reset, so laps can be taken again.
    mLapSplitButton->setEnabled(true);
  }
  updateButtonsState();
  // The tip on the lap key depends on whether the stopwatch runs, so it is made anew after the
  // state has changed.
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) createMutableTooltip();
}

void StopWatchView::onLapSplitReset() {
  if (soundEnabled()) playBeepSound(1.0f);
  if (mStopWatch->isRunning()) {
    if (isSplitMode()) {
      mStopWatch->split();
    } else {
      mStopWatch->lap();
    }
  } else {
    mStopWatch->reset();
    // Zeroed here directly, so the displays do not depend on a callback from a stopwatch that has
    // stopped.
    mLEDView->setTime(0);
    mSmallLEDView->setTime(0);
    // Nothing is left to reset; the key stays off until onStartStop() starts a new run.
    mLapSplitButton->setEnabled(false);
  }
  // A lap, a split and a reset each change the list, so all three reload it and then move the
  // paper below it.
  mLapSplitTable->reloadData();
  updateFooterViewPosition();
}

void StopWatchView::onSwitchMode() {
  if (soundEnabled()) playClickSound();
  const bool split = !isSplitMode();
  // Stored before anything is refreshed, because the caption, the row count and the row texts each
  // read the mode back from the settings.
  gGlobalInfo.set(kSettingStopWatchSplitMode, core::Value(split));
  updateLapSplitButtonState();
  if (split) {
    mSmallLEDView->turnOff();
  } else {
    mSmallLEDView->turnOn();
  }
  mLapSplitTable->reloadData();
  updateFooterViewPosition();
}

void StopWatchView::modeLabelClicked() {
  // The caption is a button of its own and stays enabled, so it asks the mode key whether
  // switching is allowed; a tap during a run does nothing.
  if (mSwitchModeButton->isEnabled()) onSwitchMode();
}

// Called by the stopwatch with the current total. It refreshes the LEDs alone; the list changes
// only through the keys, so it is not reloaded on each call.
void StopWatchView::stopWatch(CStopWatch& stopWatch, double elapsedSeconds) {
  mLEDView->setTime(elapsedSeconds);
  mSmallLEDView->setTime(stopWatch.getLapSeconds());
}

void StopWatchView::onInfo() {
  if (soundEnabled()) playClickSound();
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void StopWatchView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

void StopWatchView::saveSession() {
  if (mStopWatch) mStopWatch->saveLastSession();
}

void StopWatchView::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  // Only touches belonging to the bare layout view count; those on keys, the list or other
  // subviews are left to them.
  if (touch && mLayoutView && touch->view() == mLayoutView.get()) onTouchUp(touch->locationInView(mLayoutView.get()));
}

// ---- list ----

std::string StopWatchView::rowText(int row) const {
  const bool split = isSplitMode();
  const std::vector<double>& list = split ? mStopWatch->getSplitData() : mStopWatch->getLapData();
  const int n = static_cast<int>(list.size());
  if (row < 0 || row >= n) return {};
  // Newest first: with 5 entries, row 0 is number 5 and reads list[4], while row 4 is number 1 and
  // reads list[0]. Rows past the entries got an empty text above.
  const int number = n - row;
  return core::format("%s %.2d  -  %s", split ? "Split" : "Lap", number,
                      CStopWatch::doubleToString(list[static_cast<std::size_t>(number - 1)], " : ").c_str());
}

int StopWatchView::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  const std::size_t n = isSplitMode() ? mStopWatch->getSplitCount() : mStopWatch->getLapCount();
  // Short lists are filled up with blank rows so the paper covers the screen. The cap at 2 to the
  // power of 30 keeps the cast to int in range.
  return std::max(kMinimumRows, static_cast<int>(std::min<std::size_t>(n, 1u << 30)));
}

std::shared_ptr<ui::TableViewCell> StopWatchView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  static const std::string kCellID = "cellID";
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellID);
  ui::Label* label = nullptr;
  // Fonts, colours and the label are set up once per cell; a reused cell finds its label by tag
  // and only gets a new text and frame.
  if (!cell) {
    cell = ui::allocate<ui::TableViewCell>();
    cell->initWithStyle(ui::TableViewCellStyle::Default, kCellID);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView().setBackgroundPattern(loadImageWithName("tile_caro.png"));
    auto text = ui::make<ui::Label>(gfx::Rect::zero());
    text->setTag(kCellLabelTag);
    text->setFont(gfx::Font(kListFont, 14));
    text->setTextColor(gfx::Color::fromRGBA8(84, 143, 239, 255).withAlpha(0.7f));
    text->setBackgroundColor(gfx::Color::clear());
    text->setTextAlignment(gfx::TextAlignment::Left);
    cell->contentView().addSubview(text);
    label = text.get();
  } else {
    label = dynamic_cast<ui::Label*>(cell->contentView().viewWithTag(kCellLabelTag));
  }
  if (label) {
    label->setText(rowText(indexPath.row));
    // Measured after the text is set, since the height comes from the text being shown.
    const float lineHeight = label->sizeThatFits({320, 1000}).height;
    label->setFrame(gfx::Rect(20, 6, 320, lineHeight));
  }
  return cell;
}

void StopWatchView::tableViewWillDisplayCell(ui::TableView& tableView, ui::TableViewCell&, const ui::IndexPath& indexPath) {
  // When the last row is about to appear, the paper below it may come into view too, so it is put
  // in place first.
  if (indexPath.row == tableView.numberOfRowsInSection(indexPath.section) - 1) updateFooterViewPosition();
}

// ---- mail ----

void StopWatchView::formatMail() {
  StopWatchMail mail = StopWatchMail::formatMail(*mStopWatch, isSplitMode());
  mMailSubject = std::move(mail.subject);
  mMailBody = std::move(mail.body);
}

void StopWatchView::onMail() {
  if (soundEnabled()) playTickSound(1.0f);
  // Must come before the composer is shown: showMailComposer() clears the subject and body after
  // handing them over, so they serve one mail only.
  formatMail();
  showMailComposer();
}

void StopWatchView::showMailComposer() {
  mMail->showMailComposer(getController(), mMailSubject.value_or(""), mMailBody.value_or(""), std::nullopt);
  mMailSubject.reset();
  mMailBody.reset();
}

// ---- help ----

void StopWatchView::showHelp() {
  // Old tips go first, so showing the help twice does not stack them.
  hideHelp();
  // The keys sit inside the recesses, so their points are converted into the layout view, where
  // the tips are placed. The info button is a direct child of that view, and its frame can be used
  // as it is.
  auto inLayout = [this](const ui::View& v, gfx::Point p) { return v.convertPointToView(p, mLayoutView.get()); };
  const gfx::Rect info = mInfoButton->frame();
  const gfx::Rect lb = mLayoutView->bounds();
  const gfx::Rect start = mStartStopButton->bounds(), mail = mMailButton->bounds(), mode = mSwitchModeButton->bounds();
  const TooltipView::Tip tips[] = {
      {"Tap for info\n& settings", kBorderAnchorTop, 0.5f, {info.midX(), info.maxY()}},
      {"Drag to view\nmore results", kBorderAnchorTop, 0.5f, {lb.midX(), lb.midY()}},
      {"Start/Pause\nthe stopwatch", kBorderAnchorBottom, 0.5f, inLayout(*mStartStopButton, {start.midX(), start.minY()})},
      {"Send results\nto your email", kBorderAnchorBottom, 0.15f, inLayout(*mMailButton, {mail.midX(), mail.minY()})},
      {"Switch between\nlap & split modes", kBorderAnchorRight, 0.5f, inLayout(*mSwitchModeButton, {mode.minX(), mode.midY()})},
  };
  TooltipView::addTooltips(*mLayoutView, tips);
  // The lap key's tip is made apart from the fixed ones because its text changes with the running
  // state.
  createMutableTooltip();
}

void StopWatchView::createMutableTooltip() {
  while (ui::View* old = mLayoutView->viewWithTag(kMutableTooltipTag)) {
    // A view with this tag that is no tooltip ends the loop; it is not removed, so the search
    // would find it again forever.
    if (!dynamic_cast<TooltipView*>(old)) break;
    old->removeFromSuperview();
  }
  const gfx::Rect b = mLapSplitButton->bounds();
  const gfx::Point tip = mLapSplitButton->convertPointToView({b.midX(), b.minY()}, mLayoutView.get());
  auto tooltip = ui::allocate<TooltipView>();
  tooltip->initWithMessage(mStopWatch->isRunning() ? "Tap to report\na lap or split " : "Reset back\nto zero ",
                           kBorderAnchorBottom, 0.5f, tip);
  tooltip->setTag(kMutableTooltipTag);
  mLayoutView->addSubview(tooltip);
}

void StopWatchView::hideHelp() { TooltipView::removeTooltips(*mLayoutView); }

// ---- orientation ----

void StopWatchView::onOrientationChanged(const core::Notification& notification) {
  const core::DeviceOrientation orientation = PortraitTurn::fromNotification(notification);
  // Orientations that isPortrait() turns down are ignored, and the view stays as it was last
  // turned.
  if (core::isPortrait(orientation)) rotateViewToOrientation(orientation, true);
}

void StopWatchView::rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) {
  if (PortraitTurn::apply(*this, orientation, animated, kRotateAnimation)) mViewOrientation = orientation;
}
