// One timer's row.
#include "TimeTools/TimerCell.h"

#include <cmath>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Platform/Core/Format.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Touch.h"
#include "TimeTools/LocalNotificationManager.h"
#include "TimeTools/TimerAlertView.h"
#include "TimeTools/TimerDurationEdit.h"
#include "TimeTools/TimerLEDView.h"

namespace {
// Joins one CTimer to its row on the screen. Button presses and touches change the timer, the
// timer's delegate calls write to the LED, and the texts, sound and default duration are read from
// the settings entry at the row's index. The button's picture follows the timer's state only when
// updateStartStopButtonState runs, so code that starts, pauses or resets the timer calls it
// afterwards. Balloon and preset list belong to the views they are added to; the row holds them
// weakly.
bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }
const core::Value kNoInfo;
}  // namespace

TimerCell::~TimerCell() {
  if (mTimer) {
    // The delegate is cleared first, so the timer cannot call back into a row that is being
    // destroyed.
    mTimer->setDelegate(nullptr);
    mTimer->preRelease();
  }
  // The alarm belongs to the row: it does not ring on once the screen is gone.
  stopTimerAlarm(index());
}

bool TimerCell::isIndexInTable() const { return index() >= 0 && index() < kMaxTimerCellCount; }

const core::Value& TimerCell::info() const {
  // A row outside the table reads from a shared empty value, so callers can look up keys without
  // checking the index first.
  return isIndexInTable() ? gTimerCellInfos[static_cast<std::size_t>(index())] : kNoInfo;
}

double TimerCell::defaultDuration() const {
  // The stored setting is turned into a preset index and that index into seconds, so the result is
  // one of the list's own durations.
  return TimerDurationListView::getIntervalFromIndex(TimerDurationListView::presetIndexOf(info()[kSettingTimerDefaultDuration]));
}

// The pointer owns nothing: it is null once the balloon is gone, and must not be kept beyond the
// moment of use.
TimerAlertView* TimerCell::alertView() const { return mAlertView.lock().get(); }
TimerDurationListView* TimerCell::durationListView() const { return mDurationListView.lock().get(); }

void TimerCell::initWithFrame(const gfx::Rect& frame, int tag) {
  BaseView::initWithFrame(frame);
  setTag(tag);
  setBackgroundColor(gfx::Color::clear());
  if (gGlobalInfo[kSettingTimerRetainEnable].boolValue()) mTimer = CTimer::loadLastSessionWithID(tag);
  // This covers both cases without a session: retaining is switched off, or nothing was loaded for
  // this tag.
  if (!mTimer) {
    mTimer = std::make_unique<CTimer>();
    mTimer->setTimeInterval(defaultDuration());
    // A new timer counts the way the screen's switch says, so the rows and the switch agree.
    mTimer->setCountdownMode(gGlobalInfo[kSettingTimerModeCountdown].boolValue());
  }
  // The timer must exist by now, because building the button reads its state; the LED made here
  // must in turn exist before updateLED and before the delegate is set.
  initSubviews();
  updateLED();
  // A running timer's session holds no pause: this only marks it running, the time since the save
  // counts.
  if (mTimer->isRunning()) mTimer->resume();
  mTimer->setDelegate(this);
}

void TimerCell::initSubviews() {
  mFrameContentSizes = getNinePatchContentSizes(loadImageWithName(kBackgroundImage));
  const float l = mFrameContentSizes[0], r = mFrameContentSizes[2];
  const float W = bounds().size.width, H = bounds().size.height;

  mLEDDigitViews = ui::make<TimerLEDView>(gfx::Rect::zero());
  mLEDDigitViews->setTime(0);
  const gfx::Size fit = mLEDDigitViews->getFitSize();
  // The LED is centred between the frame's content edges, not in the whole row, and cut to whole
  // points. With W 320, l 20, r 60 and an LED 180 wide, x is 20 + 120 - 90 = 50.
  mLEDDigitViews->setFrame(gfx::Rect(std::trunc(l + (W - r - l) / 2 - fit.width / 2), std::trunc((H - fit.height) / 2),
                                     fit.width, fit.height));
  mLEDDigitViews->setUserInteractionEnabled(false);
  addSubview(mLEDDigitViews);

  mStartStop = ui::make<ui::Button>(gfx::Rect::zero());
  mStartStop->setBackgroundColor(gfx::Color::clear());
  mStartStop->addTarget(this, &TimerCell::onStartStop, ui::ControlEvent::TouchUpInside);
  addSubview(mStartStop);
  updateStartStopButtonState();
}

void TimerCell::updateStartStopButtonState() {
  const char* stem = mTimer->isRunning() ? "timer_button_pause"
                     : mTimer->isCountdownMode() ? "timer_button_countdown"
                                                 : "timer_button_countup";
  const std::string image = core::format("%s.png", stem);
  // Many paths call this without knowing whether the state changed; an unchanged name saves
  // loading the picture and placing the button again.
  if (image == mStartStopImage) return;
  mStartStopImage = image;
  const gfx::Image picture = loadImageWithName(image);
  setBackgroundImage(*mStartStop, picture);
  const gfx::Size s = picture.size();
  // The button sits at the row's top right and takes half the picture's height: a 60 by 160
  // picture gives a 60 by 80 button.
  mStartStop->setFrame(gfx::Rect(bounds().size.width - s.width, 0, s.width, s.height / 2));
}

void TimerCell::updateLED() {
  const double elapsed = mTimer->lastElapsedSeconds();
  // With an interval of 300 seconds and 40 elapsed, a countdown shows 260 and a count-up shows 40.
  mLEDDigitViews->setTime(mTimer->isCountdownMode() ? mTimer->timeInterval() - elapsed : elapsed);
}

void TimerCell::drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  const float l = mFrameContentSizes[0], t = mFrameContentSizes[1], r = mFrameContentSizes[2], b = mFrameContentSizes[3];
  const float l2 = std::trunc(l / 2), t2 = std::trunc(t / 2), r2 = std::trunc(r / 2), b2 = std::trunc(b / 2);
  const float W = bounds().size.width, H = bounds().size.height;
  // The dots go down first and reach to the middle of the frame's borders, so the frame drawn next
  // covers their edges.
  drawWithPatternBitmap(canvas, loadImageWithName("tile_dot.png"), gfx::Rect(l2, t2, W - l2 - r2, H - t2 - b2));
  drawWith9PatchBitmap(canvas, loadImageWithName(kBackgroundImage), bounds());
  (void)rect;

  const std::string name = info()[kSettingTimerName].stringValue();
  if (name.empty() || !mLEDDigitViews) return;
  const gfx::Rect led = mLEDDigitViews->frame();
  // The name gets the strip between the top border and the digits, from the right of unit 2 to the
  // right border. With t2 at 5 and the LED's top at 30, h is 25, the font size 20 and the text's
  // top 10.
  const float h = std::trunc(led.minY()) - t2;
  const float x = std::trunc(led.minX() + static_cast<float>(mLEDDigitViews->getRightOfUnit(2)));
  const float w = std::trunc(W - r) - x;
  const float size = std::trunc(0.8f * h);
  // A row too small for this strip goes without its name.
  if (h <= 0 || w <= 0 || size <= 0) return;
  canvas.setFillColor(gfx::Color::fromRGBA8(84, 143, 239, 255).withAlpha(0.7f));
  canvas.drawText(name, gfx::Rect(x, t2 + 0.2f * h, w, h), gfx::Font::systemFont(size), gfx::LineBreakMode::TruncateTail,
                  gfx::TextAlignment::Center);
}

std::optional<std::string> TimerCell::shownText() const {
  const std::string name = info()[kSettingTimerName].stringValue();
  if (name.empty()) return std::nullopt;
  return name;
}

// ---- start, pause, modes ----

void TimerCell::onStartStop() {
  if (soundEnabled()) playBeepSound(1.0f);
  // A zero duration would have nothing to time, so the press only beeps.
  if (!(mTimer->timeInterval() > 0)) return;
  if (mTimer->isRunning()) {
    mTimer->pause();
  } else if (mTimer->isPaused()) {
    mTimer->resume();
  } else {
    mTimer->start();
  }
  updateStartStopButtonState();
}

void TimerCell::reset() {
  applyDuration(defaultDuration());
  updateStartStopButtonState();
}

void TimerCell::applyDuration(double seconds) {
  // Applying a duration also drops the elapsed time and any pause. The button is left alone, so
  // callers update it themselves.
  mTimer->reset();
  mTimer->setTimeInterval(seconds);
  mLEDDigitViews->setTime(seconds);
}

void TimerCell::switchTimerMode() {
  mTimer->setCountdownMode(!mTimer->isCountdownMode());
  updateLED();
  updateStartStopButtonState();
}

void TimerCell::stopTimer() {
  mTimer->setDelegate(nullptr);
  stopTimerAlarm(index());
}

void TimerCell::resumeTimer() {
  mTimer->setDelegate(this);
  cancelPendingNotification();
}

void TimerCell::cancelPendingNotification() {
  if (isIndexInTable()) LocalNotificationManager::sharedInstance().removeNotificationsWithID(index());
}

void TimerCell::saveSession() {
  mTimer->saveLastSessionWithID(tag());
  if (!isIndexInTable()) return;
  // One pending notification per timer at most: the one of this save.
  cancelPendingNotification();
  // The old notification is already cancelled at this point, so saving a paused timer leaves none
  // pending.
  if (!mTimer->isRunning()) return;
  const core::Value& d = info();
  const std::string message = d[kSettingTimerMessage].stringValue();
  core::Dictionary userInfo;
  // This is the same index that cancelPendingNotification later removes by.
  userInfo["notificationID"] = core::Value(index());
  LocalNotificationManager::sharedInstance().scheduleNotificationOn(
      CTimer::now() + mTimer->remainedSeconds(), message.empty() ? kDefaultMessage : message, kNotificationAction,
      core::format("/timer_alarm/%s", d[kSettingTimerAlarmSound].stringValue().c_str()), std::nullopt,
      core::Value(std::move(userInfo)));
}

// ---- readings and the end ----

void TimerCell::timerElapsedSeconds(CTimer&, double elapsedSeconds) { mLEDDigitViews->setTime(elapsedSeconds); }

void TimerCell::timerRemainedSeconds(CTimer&, double remainedSeconds) { mLEDDigitViews->setTime(remainedSeconds); }

void TimerCell::timerDone(CTimer& timer) {
  // The display goes back to the full duration in both modes, even for a row outside the table,
  // which gets no alarm or balloon.
  mLEDDigitViews->setTime(timer.timeInterval());
  updateStartStopButtonState();
  if (!isIndexInTable()) return;
  const core::Value& d = info();
  if (d[kSettingTimerRepeat].boolValue()) timer.start();
  playTimerAlarm(index(), d[kSettingTimerAlarmSound].stringValue(), d[kSettingTimerAlarmSoundRepeat].boolValue());
  // A repeating timer was started again just above, so the picture set a moment ago is out of
  // date.
  updateStartStopButtonState();
  showAlertWithIndex(index());
}

void TimerCell::showAlertWithIndex(std::int32_t alertIndex) {
  ui::View* parent = superview();
  if (!parent) return;
  auto alert = ui::allocate<TimerAlertView>();
  alert->initWithTimerID(alertIndex, std::static_pointer_cast<TimerCell>(shared_from_this()));
  parent->addSubview(alert);
  // The parent keeps the balloon alive. If a repeating timer ends again before the first balloon
  // is touched, this names the newer one while the older stays on the screen.
  mAlertView = alert;
  alert->show();
}

void TimerCell::alertDidDismiss(TimerAlertView& alert) {
  // Removal may drop the parent's reference, so this one keeps the balloon alive until the
  // comparison below is done.
  std::shared_ptr<ui::View> keep = alert.shared_from_this();
  alert.removeFromSuperview();
  if (mAlertView.lock().get() == &alert) mAlertView.reset();
}

// ---- presets ----

void TimerCell::openDurationListView() {
  if (soundEnabled()) playClickSound();
  // The list must cover the whole screen, so it goes into the view two levels up, beside the view
  // that holds the rows.
  ui::View* screen = superview() ? superview()->superview() : nullptr;
  if (!screen) return;
  auto list = ui::allocate<TimerDurationListView>();
  list->initWithFrame(screen->bounds(), std::static_pointer_cast<TimerCell>(shared_from_this()));
  list->setDelegate(weakAs<TimerDurationListViewDelegate>());
  screen->addSubview(list);
  mDurationListView = list;
}

void TimerCell::closeDurationListView() {
  if (auto list = mDurationListView.lock()) list->removeFromSuperview();
  mDurationListView.reset();
}

void TimerCell::timerDurationListView(TimerDurationListView&, const core::Value& answer) {
  // The answer counts only when it is meant for this row: timerID 2 matches tag 4002. Any other
  // answer, such as one that is no dictionary, just closes the list.
  if (answer.isDictionary() && answer["timerID"].integerValue() + kFirstTag == tag()) {
    const double seconds = answer["timeInterval"].doubleValue();
    // NaN, infinite and negative durations are dropped, and the current one stays.
    if (std::isfinite(seconds) && seconds >= 0) applyDuration(seconds);
    updateStartStopButtonState();
  }
  closeDurationListView();
}

// ---- touches ----

std::array<float, 3> TimerCell::separatorCentres() const {
  const float left = mLEDDigitViews->frame().minX();
  return {left + static_cast<float>(mLEDDigitViews->getRightOfUnit(0)),
          left + static_cast<float>(mLEDDigitViews->getRightOfUnit(1)),
          left + static_cast<float>(mLEDDigitViews->getRightOfUnit(2))};
}

void TimerCell::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  // The flag is cleared before the checks, so the moves and the end of a refused touch are ignored
  // too.
  mTouchTracked = false;
  if (!touch || touch->view() != this || mTimer->isRunning()) return;
  mTouchTracked = true;
  mIsMoved = false;
  mPointDown = touch->locationInView(this);
  // Each move is worked out from the duration at touch-down, not from the last result, so steps do
  // not pile up and dragging back undoes them.
  mOriginInterval = mTimer->timeInterval();
  mEditUnit = TimerDurationEdit::unitAt(mPointDown.x, separatorCentres());
}

void TimerCell::touchesMoved(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  if (!mTouchTracked || !touch || mTimer->isRunning() || mEditUnit == TimerDurationEdit::kNoUnit) return;
  // This is set before the direction check, so a sideways swipe also counts as movement and does
  // not open the presets when it ends.
  mIsMoved = true;
  const gfx::Point p = touch->locationInView(this);
  if (!TimerDurationEdit::isVerticalDrag(p.x - mPointDown.x, p.y - mPointDown.y)) return;
  mLEDDigitViews->startAnimate(mEditUnit);
  const std::optional<double> next = TimerDurationEdit::durationForDrag(mOriginInterval, mEditUnit, mPointDown.y, p.y);
  // No whole step yet, or the same duration: the timer (and a pause's elapsed time) stays.
  if (!next || *next == mTimer->timeInterval()) return;
  applyDuration(*next);
  updateStartStopButtonState();
}

void TimerCell::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  if (!mTouchTracked || !touch) return;
  mTouchTracked = false;
  // The animation stops before the running check, so digits do not go on animating when the timer
  // was started during the drag.
  mLEDDigitViews->stopAnimation(mEditUnit);
  if (mTimer->isRunning()) return;
  if (mIsMoved) {
    const gfx::Point p = touch->locationInView(this);
    if (TimerDurationEdit::isSwipe(p.x - mPointDown.x, p.y - mPointDown.y, bounds().size.width)) reset();
  } else if (!mDurationListView.lock()) {
    openDurationListView();
  }
}

void TimerCell::touchesCancelled(const ui::TouchSet&, const ui::Event&) {
  if (!mTouchTracked) return;
  mTouchTracked = false;
  // Only the animation ends here; a duration already dragged to stays applied.
  mLEDDigitViews->stopAnimation(mEditUnit);
}
