// The seismometer's screen and its sampling, pen, alarm and export.
#include "SensorMeters/SeismometerView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "App/ToolRegistry.h"
#include "App/ToolShell.h"
#include "Common/BorderGeometry.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Common/HoleScreenView.h"
#include "Common/NinePatchImageView.h"
#include "Common/TooltipView.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "SensorMeters/AlarmLineView.h"
#include "SensorMeters/GraphView.h"
#include "SensorMeters/KXMultiStateButton.h"
#include "SensorMeters/OxyzView.h"
#include "SensorMeters/SeismometerPaper.h"
#include "SensorMeters/SeismometerSettings.h"

namespace {

// These two pictures show what a tap will do next: start while the trace is locked, pause while it
// runs.
constexpr const char* kStartImage = "seismometer_button_start.png";
constexpr const char* kPauseImage = "seismometer_button_pause.png";
// Unlike the pair above, these show the present state: the on picture means the alarm is enabled.
constexpr const char* kAlarmOnImage = "button_alarm_on.png";
constexpr const char* kAlarmOffImage = "button_alarm_off.png";
// Length of the beam's fade. mMachineReady turns true when the fade-in ends, but false before the
// fade-out begins.
constexpr double kPenDuration = 0.15;

// Index 0 is left, 1 top and 3 bottom. A hole without insets counts as 0 on each side, so the
// layout arithmetic still works.
float inset(const HoleScreenLayout::Insets& insets, int side) {
  return insets ? (*insets)[static_cast<std::size_t>(side)] : 0;
}

}  // namespace

SeismometerView::SeismometerView() = default;

// The accelerometer handler captures a bare this, so updates stop before the members it uses are
// destroyed.
SeismometerView::~SeismometerView() {
  stopAccelerometer();
  // A countdown that is still running must never reach this view again.
  if (mClock) mClock->stopTimer();
  stopWritingSound();
}

// Read afresh at each call, so a changed setting applies from the next sound on.
bool SeismometerView::soundEnabled() const { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

// The order matters. mExport must exist before initDataFiles uses it, initInfo sets the state that
// initSubviews reads (mIsLocked picks the start button's picture), and the accelerometer comes
// last, when the graph, lamp and paper moved by its samples have been built.
void SeismometerView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setTile(true);
  MeterExportDescriptor d;
  d.csvName = kCsvName;
  d.archiveName = kArchiveName;
  d.subject = "Seismometer recorded data";
  d.body = "Thanks for using Orvanta!\nData recorded:";
  d.clicks = true;
  // The flow lives inside this view, so its hooks never outlive it.
  d.stop = [this] { pause(); };
  d.resume = [this] { resume(); };
  // Resets the sampler's settling, the graph and the data files together, so that trace and
  // recording begin again at the same moment.
  d.clear = [this] {
    mSampler.resetSettle();
    if (mGraphView) mGraphView->clearGraph();
    initDataFiles();
  };
  mExport = std::make_shared<MeterExport>(std::move(d));
  // The controller is looked up at each use, so the exporter follows whichever one holds the view
  // then.
  mExport->setPresenter([this] { return getController(); });
  initNotifications();
  initDataFiles();
  setTag(7282);
  initInfo();
  initSubviews();
  initAccelerometer();
}

// The callbacks capture this, so the subscriptions are kept in the view's own mObservers. Closing
// the unit picker and changing a setting both end in updateSettingsChanged.
void SeismometerView::initNotifications() {
  auto& center = core::NotificationCenter::defaultCenter();
  mObservers[0] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[1] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });
  mObservers[2] = center.addObserver(kNotifyCloseUnitPicker, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[3] =
      center.addObserver(kNotifyUpdateSettingsChanged, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[4] = center.addObserver(kNotifyMoveGraph, [this](const core::Notification& n) {
    // The pointer form of any_cast gives null for another type, so a notification that carries no
    // core::Value is ignored; moveGraph then drops values that are not numbers.
    if (const auto* v = std::any_cast<core::Value>(&n.object)) moveGraph(*v);
  });
  mObservers[5] = center.addObserver(kNotifyOpenActionView, [this](const core::Notification&) { openActionView(); });
}

// Starts unlocked, with the pen up and the alarm unarmed even when its setting is on. Arming
// happens in countDownFinished, or in pause() while the alarm is enabled.
void SeismometerView::initInfo() {
  mIsLocked = false;
  mMachineReady = false;
  mAlarmReady = false;
  mClock.reset();
  mStopButton.reset();
  mSampler = SeismometerSampler();
  mViewOrientation = core::DeviceOrientation::Portrait;
}

void SeismometerView::initDataFiles() { mExport->files().initDataFiles(SeismometerSettings::kCsvHeader); }

// ---- screen ----

std::shared_ptr<ui::Button> SeismometerView::makeButton(const std::string& image, void (SeismometerView::*action)()) {
  auto button = makeTwoStateButton(loadImageWithName(image));
  button->addTarget(this, action, ui::ControlEvent::TouchUpInside);
  return button;
}

// Changes picture and remembered name together, so that startStopImageName and alarmImageName
// agree with what is drawn.
void SeismometerView::setButtonImage(ui::Button& button, const std::string& image, std::string& remembered) {
  remembered = image;
  setBackgroundImage(button, loadImageWithName(image));
}

// Builds from the outside in: the buttons fix the header's height, the frame takes the rest, the
// start button's top limits the hole, and the hole places paper and graph. Each step measures
// views made earlier, so steps cannot be swapped freely.
void SeismometerView::initSubviews() {
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);
  const float W = mLayoutView->bounds().size.width;
  const float H = mLayoutView->bounds().size.height;
  const float s = static_cast<float>(dimenInt("GENERAL_BUTTON_SPACE"));
  const float m = static_cast<float>(dimenInt("GENERAL_BUTTON_VMARGIN"));

  mMenuButton = makeButton("button_menu.png", &SeismometerView::onMenu);
  setPos(*mMenuButton, {W - (s + mMenuButton->bounds().size.width), m});
  mLayoutView->addSubview(mMenuButton);
  mInfoButton = makeButton("button_info.png", &SeismometerView::onInfo);
  // Two slots from the right edge, taking the menu button to be equally wide. With W 320, a gap of
  // 5 and 40-point buttons, info starts at 230 and menu at 275.
  setPos(*mInfoButton, {W - 2 * (s + mInfoButton->bounds().size.width), m});
  mInfoButton->setTag(kInfoButtonTag);
  mLayoutView->addSubview(mInfoButton);
  const bool alarmOn = gGlobalInfo[kSettingSeismometerAlarmEnable].boolValue();
  mAlarmImage = alarmOn ? kAlarmOnImage : kAlarmOffImage;
  mAlarmButton = makeButton(mAlarmImage, &SeismometerView::onToogleAlarm);
  setPos(*mAlarmButton, {s, m});
  mLayoutView->addSubview(mAlarmButton);

  const float headerBottom = 2 * m + mInfoButton->bounds().size.height;
  mHeaderBarView = ui::make<ui::View>(gfx::Rect(0, 0, W, headerBottom));
  mHeaderBarView->setBackgroundPattern(loadImageWithName("tile_canvas.png"));
  // Index 0 puts the bar behind the buttons, which were added first because their height decides
  // the bar's.
  mLayoutView->insertSubview(mHeaderBarView, 0);

  mFrameView = ui::make<NinePatchImageView>(gfx::Rect(0, headerBottom, W, H - headerBottom));
  mFrameView->setImageName("tile_base.png");
  mLayoutView->addSubview(mFrameView);
  const auto frameInsets = mFrameView->getContentSizes();
  const float fl = frameInsets ? (*frameInsets)[0] : 0, ft = frameInsets ? (*frameInsets)[1] : 0;
  const float fb = frameInsets ? (*frameInsets)[3] : 0;
  const float frameH = mFrameView->bounds().size.height;

  const gfx::Image startPicture = loadImageWithName(mIsLocked ? kStartImage : kPauseImage);
  mStartStopImage = mIsLocked ? kStartImage : kPauseImage;
  mStartStopButton = makeButton(mStartStopImage, &SeismometerView::onStartStop);
  // Half the picture's height counts as the button's, so a frame of 400, a lower inset of 10 and a
  // 100-point picture put the top at 340.
  setPos(*mStartStopButton, {s, frameH - fb - startPicture.size().height / 2});
  mStartStopButton->setAdjustsImageWhenHighlighted(false);
  mFrameView->addSubview(mStartStopButton);

  const char* axisImages[] = {"seismometer_button_axis_x.png", "seismometer_button_axis_y.png",
                              "seismometer_button_axis_z.png"};
  void (SeismometerView::*axisActions[])() = {&SeismometerView::toggleAxisX, &SeismometerView::toggleAxisY,
                                              &SeismometerView::toggleAxisZ};
  const float toggleSpace = static_cast<float>(dimenInt("SEISMOMETER_TOGGLE_BUTTON_SPACE"));
  // Lines x, y and z up from left to right against the right edge, k = 1 being three slots away
  // from it. With W 320, a space of 10 and 50-point strips they start at 140, 200 and 260. A strip
  // holds two states, so a button is half its height, and a quarter of it above the start button's
  // middle centres the two.
  for (int k = 1; k <= 3; ++k) {
    const gfx::Image strip = loadImageWithName(axisImages[k - 1]);
    const gfx::Size size = strip.size();
    auto button = ui::make<KXMultiStateButton>(gfx::Rect(W - static_cast<float>(4 - k) * (toggleSpace + size.width),
                                                         mStartStopButton->frame().midY() - size.height / 4, size.width,
                                                         size.height / 2));
    button->setBackgroundImage(strip, 2);
    button->setAdjustsImageWhenHighlighted(false);
    button->setBackgroundColor(gfx::Color::clear());
    // Reacts as the finger lands, while the buttons from makeButton wait for the touch to end
    // inside them.
    button->addTarget(this, axisActions[k - 1], ui::ControlEvent::TouchDown);
    mFrameView->addSubview(button);
    mAxisButton[static_cast<std::size_t>(k - 1)] = button;
  }
  // Runs before the beam and the OxyzView exist. With an axis on, the pen starts going down here,
  // and the beam gets its alpha when it is built further on.
  updateAxisButtonState();

  // Can turn negative on a very low screen, so the height is clamped to 0 where it is used.
  const float holeH = mStartStopButton->frame().minY() - ft -
                      static_cast<float>(dimenInt("SEISMOMETER_HOLE_FRAME_AND_START_STOP_BUTTON_SPACE"));
  mHoleView = ui::allocate<HoleScreenView>();
  mHoleView->initWithFrame(gfx::Rect(fl, ft, mFrameView->bounds().size.width - 2 * fl, std::max(0.0f, holeH)));
  mFrameView->addSubview(mHoleView);
  const auto holeInsets = mHoleView->getContentSizes();
  const float hl = inset(holeInsets, 0), hb = inset(holeInsets, 3);
  const float holeW = mHoleView->bounds().size.width;

  const gfx::Image caro = loadImageWithName("tile_caro.png");
  const float tileH = caro.isNull() ? 0 : caro.size().height;
  PAPER_START_Y_POSITION = 0;
  // Ten whole tiles, so a shift by this length brings the pattern back onto itself. A 50-point
  // tile gives 500.
  PAPER_REPEAT_LENGTH = static_cast<std::int32_t>(10 * tileH);
  // Without the paper's picture there is nothing to repeat: the paper only covers the hole.
  const float paperH = tileH > 0 ? std::ceil(H / tileH) * tileH : H;
  // The paper begins one repeat length above its start position and is taller by the same amount,
  // so its lower edge still reaches paperH. With H 480 and a 50-point tile, paperH is 500, the top
  // -500 and the height 1000.
  mPaperView = ui::make<ui::View>(gfx::Rect(hl, static_cast<float>(PAPER_START_Y_POSITION - PAPER_REPEAT_LENGTH),
                                            holeW - 2 * hl, paperH + static_cast<float>(PAPER_REPEAT_LENGTH)));
  if (!caro.isNull()) mPaperView->setBackgroundPattern(caro);
  mHoleView->addSubviewBelowHoleFrame(mPaperView);
  sendToBack(*mPaperView);

  const float oxyzSize = static_cast<float>(dimenInt("SEISMOMETER_OXYZ_VIEW_SIZE"));
  mOxyzView = ui::make<OxyzView>(gfx::Rect(W - static_cast<float>(dimenInt("SEISMOMETER_OXYZ_VIEW_RIGHT_MARGIN")),
                                           static_cast<float>(dimenInt("SEISMOMETER_OXYZ_VIEW_TOP_MARGIN")), oxyzSize,
                                           oxyzSize));
  mLayoutView->addSubview(mOxyzView);

  const gfx::Image lamp = loadImageWithName("seismometer_lamp.png");
  mLaserLamp = ui::allocate<ui::ImageView>();
  mLaserLamp->initWithImage(ui::StretchableImage(lamp));
  mLaserLamp->setFrame(gfx::Rect(W / 2 - lamp.size().width / 2, static_cast<float>(dimenInt("SEISMOMETER_LASER_LAMP_Y")),
                                 lamp.size().width, lamp.size().height));
  mLayoutView->addSubview(mLaserLamp);

  const gfx::Image beamPatch = loadImageWithName("seismometer_lamp_light.png");
  // The one-pixel border holds the nine-patch marks and must not be drawn. The content inset is
  // read from the untrimmed picture, because those marks define it.
  const gfx::Image beam = beamPatch.isNull() ? beamPatch : imageByTrim1PixelBorder(beamPatch);
  const float beamBottom = beamPatch.isNull() ? 0 : getNinePatchContentSizes(beamPatch)[3];
  mLaser = ui::allocate<ui::ImageView>();
  mLaser->initWithImage(ui::StretchableImage(beam));
  // These are the lamp's coordinates, since the beam becomes its subview: moving the lamp carries
  // the beam along.
  mLaser->setFrame(gfx::Rect(lamp.size().width / 2 - beam.size().width / 2, 0, beam.size().width, beam.size().height));
  // Lit unless the pen is up (all axes off when the screen was built).
  mLaser->setAlpha(mMachineReady || gGlobalInfo[kSettingSeismometerAxisX].boolValue() ||
                           gGlobalInfo[kSettingSeismometerAxisY].boolValue() ||
                           gGlobalInfo[kSettingSeismometerAxisZ].boolValue()
                       ? 1
                       : 0);
  mLaserLamp->addSubview(mLaser);

  // The lamp sits in the layout view and the graph in the hole, so the lamp's top is converted
  // before use. The graph then starts where the beam's content ends: a top of 20, a 100-point beam
  // and an inset of 10 give 110.
  const gfx::Point lampTop = mLayoutView->convertPointToView({0, mLaserLamp->frame().minY()}, mHoleView.get());
  const float top = lampTop.y + beam.size().height - beamBottom;
  mGraphView = ui::make<GraphView>(gfx::Rect(0, top, holeW, std::max(0.0f, mHoleView->bounds().size.height - top - hb)));
  mGraphView->setLock(mIsLocked);
  mHoleView->addSubviewBelowHoleFrame(mGraphView);

  // The lamp hangs over the hole: above the paper, below nothing.
  bringToFront(*mLaserLamp);
  showAlarmLine(alarmOn);
  // Tips are placed from the finished frames of the buttons and the hole, so this comes after the
  // layout.
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();
}

// Does nothing when the line is already in the wanted state, so updateSettingsChanged can call it
// after any change. The top inset is taken off at both ends of the hole's height.
void SeismometerView::showAlarmLine(bool show) {
  if (show && !mAlarmLine) {
    const float t = inset(mHoleView->getContentSizes(), 1);
    const gfx::Rect b = mHoleView->bounds();
    mAlarmLine = ui::make<AlarmLineView>(gfx::Rect(b.origin.x, b.origin.y + t, b.size.width, std::max(0.0f, b.size.height - 2 * t)));
    mHoleView->addSubviewBelowHoleFrame(mAlarmLine);
  } else if (!show && mAlarmLine) {
    mAlarmLine->removeFromSuperview();
    mAlarmLine.reset();
  }
}

// Shifts only the paper's vertical position. It can arrive before the paper is built, and is then
// ignored.
void SeismometerView::moveGraph(const core::Value& offset) {
  if (!mPaperView || !offset.isNumber()) return;
  gfx::Rect f = mPaperView->frame();
  f.origin.y = SeismometerPaper::browse(f.origin.y, offset.floatValue(), PAPER_START_Y_POSITION, PAPER_REPEAT_LENGTH);
  mPaperView->setFrame(f);
}

// Old tips go first, so repeated help requests do not stack them. Views nested in the frame are
// converted to the layout view's coordinates, where the tips are placed; the alarm and info
// buttons are its direct children and need no conversion.
void SeismometerView::showHelp() {
  hideHelp();
  const gfx::Rect alarm = mAlarmButton->frame(), info = mInfoButton->frame();
  const gfx::Rect hole = mHoleView->convertRectToView(mHoleView->bounds(), mLayoutView.get());
  const gfx::Rect start = mStartStopButton->convertRectToView(mStartStopButton->bounds(), mLayoutView.get());
  const gfx::Rect axisY = mAxisButton[1]->convertRectToView(mAxisButton[1]->bounds(), mLayoutView.get());
  const TooltipView::Tip tips[] = {
      {"Tap to turn on/off\nthe alarm", kBorderAnchorTop, 0.1f, {alarm.midX(), alarm.maxY()}},
      {"Tap for info\n& settings", kBorderAnchorTop, 0.5f, {info.midX(), info.maxY()}},
      {"In lock mode, drag the screen\nto view the history", kBorderAnchorTop, 0.5f, {hole.midX(), hole.midY()}},
      {"Tap to\nstart/stop\nthe tool", kBorderAnchorBottom, 0.2f, {start.midX(), start.minY()}},
      {"Tap to turn on/off the\nvibration detection on\nthe x-, y- and/or z-axis", kBorderAnchorBottom, 0.5f,
       {axisY.midX(), axisY.minY()}},
  };
  TooltipView::addTooltips(*mLayoutView, tips);
}

void SeismometerView::hideHelp() {
  if (mLayoutView) TooltipView::removeTooltips(*mLayoutView);
}

void SeismometerView::onInfo() {
  if (soundEnabled()) playClickSound();
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void SeismometerView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

// ---- sampling ----

void SeismometerView::initAccelerometer() {
  motionManager_ = std::make_unique<dev::MotionManager>();
  // The interval is the reciprocal of the frequency: 20 gives 0.05. It is set before the updates
  // start, so the first ones already follow it.
  motionManager_->setAccelerometerUpdateInterval(
      1.0 / static_cast<double>(SeismometerSettings::frequency(gGlobalInfo[kSettingSeismometerFrequency])));
  startAccelerometer();
}

// Callers need not know the sensor's state: a missing, unavailable or already active one returns
// early, so setup, resume and onStartStop can all call this.
void SeismometerView::startAccelerometer() {
  if (!motionManager_ || !motionManager_->isAccelerometerAvailable() || motionManager_->isAccelerometerActive()) return;
  // The manager is owned by this view and stops with it, so the handler never outlives it.
  motionManager_->startAccelerometerUpdates([this](const std::optional<dev::AccelerometerData>& data) {
    if (data) {
      outputAccelerationData(data->x, data->y, data->z);
    } else {
      // A missing reading goes through as zeros instead of being skipped, so the sampler sees it
      // and, with an axis on, the CSV gets a row for it.
      outputAccelerationData(0, 0, 0);
    }
  });
}

void SeismometerView::stopAccelerometer() {
  if (motionManager_ && motionManager_->isAccelerometerActive()) motionManager_->stopAccelerometerUpdates();
}

// Feeds two outputs with one timestamp. The graph gets the sampler's result, and only once it has
// settled; the CSV gets the x, y and z passed in, for each reading while an axis is on. Rows from
// the settling time are therefore in the file but not in the trace.
void SeismometerView::outputAccelerationData(double x, double y, double z) {
  const double now = MeterRecordingFiles::now();
  const std::int32_t mask = SeismometerSettings::axisMask(gGlobalInfo[kSettingSeismometerAxisX].boolValue(),
                                                          gGlobalInfo[kSettingSeismometerAxisY].boolValue(),
                                                          gGlobalInfo[kSettingSeismometerAxisZ].boolValue());
  const SeismometerSampler::Result r = mSampler.process(x, y, z, now, mask);
  if (r.settled) updateAcceleration(r.sample);
  const std::int32_t axes = SeismometerSettings::axisMask(gGlobalInfo[kSettingSeismometerAxisX].boolValue(),
                                                          gGlobalInfo[kSettingSeismometerAxisY].boolValue(),
                                                          gGlobalInfo[kSettingSeismometerAxisZ].boolValue());
  if (axes != 0) mExport->files().appendLine(SeismometerSettings::csvLine(now, x, y, z, axes));
}

// Takes one settled sample through history, alarm, lamp and paper. While locked it changes
// nothing, so the history being browsed stays put.
void SeismometerView::updateAcceleration(const AccelerationRecord& sample) {
  if (mIsLocked || !mGraphView) return;
  mGraphView->updateHistoryInfo(sample);
  const float v = GraphView::calculateValueFromAcceleration(sample);
  if (gGlobalInfo[kSettingSeismometerAlarmEnable].boolValue()) {
    // The threshold depends on the scale type because it is compared with v, the same offset that
    // moves the lamp. Both directions count: at a threshold of 60, 61 and -61 raise the alarm and
    // exactly 60 does not. Without a threshold there is no alarm.
    const auto t = SeismometerSettings::threshold(gGlobalInfo[kSettingSeismometerAlarmLevel].integerValue(),
                                                  gGlobalInfo[kSettingSeismometerScaleType].integerValue());
    if (t && std::fabs(v) > *t) onAlarm();
  }
  if (mMachineReady && mLaserLamp) {
    // Ends a running animation so that the new position applies at once. The translation is
    // measured from the lamp's resting place, not from the last position, so v = 0 brings it back
    // to the middle.
    mLaserLamp->layer().removeAllAnimations();
    mLaserLamp->setTransform(gfx::AffineTransform::makeTranslation(v, 0));
  }
  if (mPaperView) {
    gfx::Rect f = mPaperView->frame();
    // The paper moves by the length the graph reports, which keeps it in step with the trace. This
    // does not depend on mMachineReady, so it creeps on with the pen up.
    f.origin.y = SeismometerPaper::advance(f.origin.y, mGraphView->getBackgroundPassLength(), PAPER_START_Y_POSITION,
                                           PAPER_REPEAT_LENGTH);
    mPaperView->setFrame(f);
  }
}

// Judged from the settings and the lock, not from mMachineReady, so it is already true while the
// beam is still fading in. The choice to play the writing sound rests on it.
bool SeismometerView::isSeismometerWriting() const {
  const bool anyAxis = gGlobalInfo[kSettingSeismometerAxisX].boolValue() ||
                       gGlobalInfo[kSettingSeismometerAxisY].boolValue() ||
                       gGlobalInfo[kSettingSeismometerAxisZ].boolValue();
  return anyAxis && !mIsLocked;
}

// The pen counts as down only when the fade has ended: the completion sets mMachineReady, and
// until then the lamp does not follow the samples.
void SeismometerView::startWriting() {
  if (mMachineReady) return;
  std::weak_ptr<ui::View> weak = weak_from_this();
  // While the screen is still being built there is no beam yet; the pen goes down all the same.
  ui::View* beam = mLaser.get();
  ui::View::animate(kPenDuration, 0, ui::AnimationOption::BeginFromCurrentState, [beam] {
                      if (beam) beam->setAlpha(1);
                    },
                    [weak](bool) {
                      // The completion can run after the view has gone, hence the weak reference.
                      // It is held as ui::View and cast back to reach this class's members.
                      auto self = std::static_pointer_cast<SeismometerView>(weak.lock());
                      if (!self) return;
                      // The pen sound waits for the tool to run: a paused tool stays quiet.
                      if (self->soundEnabled() && self->isSeismometerWriting() &&
                          (!self->motionManager_ || self->motionManager_->isAccelerometerActive())) {
                        playWritingSound();
                      }
                      // Set even when the sound was withheld, as a silent pen still has to follow
                      // the samples.
                      self->mMachineReady = true;
                    });
}

// The flag drops before the fade, so the lamp stops following samples at once instead of sliding
// while the beam dims.
void SeismometerView::stopWriting() {
  if (!mMachineReady) return;
  stopWritingSound();
  mMachineReady = false;
  if (!mLaser) return;
  ui::View* beam = mLaser.get();
  ui::View::animate(kPenDuration, 0, ui::AnimationOption::BeginFromCurrentState, [beam] { beam->setAlpha(0); });
}

// The stored settings decide everything here: button states (0 on, 1 off), the OxyzView's redraw
// and the pen, which is down while at least one axis is on. The null checks are needed because
// initSubviews calls this before all the views exist.
void SeismometerView::updateAxisButtonState() {
  const char* keys[] = {kSettingSeismometerAxisX, kSettingSeismometerAxisY, kSettingSeismometerAxisZ};
  bool any = false;
  for (std::size_t i = 0; i < 3; ++i) {
    const bool on = gGlobalInfo[keys[i]].boolValue();
    any = any || on;
    if (mAxisButton[i]) mAxisButton[i]->setState(on ? 0 : 1);
  }
  if (mOxyzView) mOxyzView->setNeedsDisplay();
  if (any) {
    startWriting();
  } else {
    stopWriting();
  }
}

// The flipped setting is stored before the refresh, because updateAxisButtonState reads the
// settings and not the button.
void SeismometerView::toggleAxis(const char* key) {
  if (soundEnabled()) playBeepSound(1.0f);
  gGlobalInfo.set(key, core::Value(!gGlobalInfo[key].boolValue()));
  updateAxisButtonState();
}

void SeismometerView::toggleAxisX() { toggleAxis(kSettingSeismometerAxisX); }
void SeismometerView::toggleAxisY() { toggleAxis(kSettingSeismometerAxisY); }
void SeismometerView::toggleAxisZ() { toggleAxis(kSettingSeismometerAxisZ); }

void SeismometerView::onStartStop() {
  // Chosen from the old mIsLocked: a locked trace is about to run, so it gets the pause picture.
  // Moving this below the flip would swap the pictures.
  if (mStartStopButton) setButtonImage(*mStartStopButton, mIsLocked ? kPauseImage : kStartImage, mStartStopImage);
  mIsLocked = !mIsLocked;
  if (mGraphView) mGraphView->setLock(mIsLocked);
  if (mIsLocked) {
    stopAccelerometer();
  } else {
    if (mGraphView) mGraphView->unlock();
    startAccelerometer();
  }
  // Asked after the flip, since isSeismometerWriting depends on mIsLocked. A trace just locked
  // goes quiet, and so does one running with no axis on.
  if (soundEnabled() && isSeismometerWriting()) {
    playWritingSound();
  } else {
    stopWritingSound();
  }
  if (soundEnabled()) playBeepSound(1.0f);
}

// Disarms on either change. Switching on only starts the countdown, and countDownFinished arms the
// alarm; switching off clears whichever of countdown, stop view and sound is present.
void SeismometerView::onToogleAlarm() {
  if (soundEnabled()) playTickSound(1.0f);
  const bool wasOn = gGlobalInfo[kSettingSeismometerAlarmEnable].boolValue();
  mAlarmReady = false;
  if (mAlarmButton) setButtonImage(*mAlarmButton, wasOn ? kAlarmOffImage : kAlarmOnImage, mAlarmImage);
  gGlobalInfo.set(kSettingSeismometerAlarmEnable, core::Value(!wasOn));
  showAlarmLine(!wasOn);
  if (!wasOn) {
    startCountdown();
  } else {
    stopCountdown();
    hideAlarmBigButton();
    stopAlarmSound();
  }
}

// Serves two purposes: startCountdown runs the clock it returns, while showAlarmBigButton shows
// one without starting it, to take the tap that ends the alarm. It fills the space between the
// info button's bottom and the start button's top, leaving both uncovered.
std::shared_ptr<CountDownClockView> SeismometerView::makeClock() {
  const float top = mInfoButton->frame().maxY();
  const float bottom = mStartStopButton->convertRectToView(mStartStopButton->bounds(), mLayoutView.get()).minY();
  auto clock = ui::make<CountDownClockView>(gfx::Rect(0, top, mLayoutView->bounds().size.width, std::max(0.0f, bottom - top)));
  // shared_from_this needs the view to be owned by a shared_ptr already.
  clock->setDelegate(std::dynamic_pointer_cast<CountDownDelegate>(shared_from_this()));
  mLayoutView->addSubview(clock);
  return clock;
}

// Removes an earlier clock first, so that two countdowns never run side by side.
void SeismometerView::startCountdown() {
  stopCountdown();
  mClock = makeClock();
  mClock->startCountDown();
}

void SeismometerView::stopCountdown() {
  if (!mClock) return;
  // The timer stops before the reference is dropped, so a discarded clock does not go on to arm
  // the alarm.
  mClock->stopTimer();
  mClock->removeFromSuperview();
  mClock.reset();
}

// The clock that reports here is let go by stopCountdown, so mClock is null from then on.
void SeismometerView::countDownFinished() {
  stopCountdown();
  mAlarmReady = true;
}

// Called for each sample beyond the threshold, so often many times in one shake.
// showAlarmBigButton ignores the repeats while its view is up.
void SeismometerView::onAlarm() {
  if (!mAlarmReady) return;
  showAlarmBigButton();
  playAlarmSound(gGlobalInfo[kSettingSeismometerAlarmSound].stringValue(), kAlarmFolder, true);
}

void SeismometerView::showAlarmBigButton() {
  if (mStopButton) return;
  mStopButton = makeClock();
}

void SeismometerView::hideAlarmBigButton() {
  if (!mStopButton) return;
  mStopButton->removeFromSuperview();
  mStopButton.reset();
}

// Silences the alarm but leaves it armed, so the next sample beyond the threshold sets it off
// again. pause() uses it for the same clean-up.
void SeismometerView::countDownClicked() {
  hideAlarmBigButton();
  stopAlarmSound();
}

void SeismometerView::updateSettingsChanged() {
  if (motionManager_) {
    motionManager_->setAccelerometerUpdateInterval(
        1.0 / static_cast<double>(SeismometerSettings::frequency(gGlobalInfo[kSettingSeismometerFrequency])));
  }
  // The writing sound stays off while the settings tool is in front, even if the trace is running.
  if (soundEnabled() && isSeismometerWriting() && gCurrentTool != kToolSettings) {
    playWritingSound();
  } else {
    stopWritingSound();
  }
  showAlarmLine(gGlobalInfo[kSettingSeismometerAlarmEnable].boolValue());
  // A line that was already there is not rebuilt by showAlarmLine, so it is told to redraw with
  // the new settings.
  if (mAlarmLine) mAlarmLine->setNeedsDisplay();
}

// Leaves mIsLocked alone, so that resume() can tell a trace that was running from one the user had
// stopped.
void SeismometerView::pause() {
  stopAccelerometer();
  stopWritingSound();
  countDownClicked();
  if (gGlobalInfo[kSettingSeismometerAlarmEnable].boolValue() && !mAlarmReady) mAlarmReady = true;
  if (mStartStopButton) setButtonImage(*mStartStopButton, kStartImage, mStartStopImage);
}

// Restores what mIsLocked says: a locked trace stays stopped and keeps the start picture,
// otherwise the sensor restarts and the pause picture returns.
void SeismometerView::resume() {
  if (!mIsLocked) startAccelerometer();
  if (soundEnabled() && isSeismometerWriting()) playWritingSound();
  if (mStartStopButton) setButtonImage(*mStartStopButton, mIsLocked ? kStartImage : kPauseImage, mStartStopImage);
}

// ---- export ----

void SeismometerView::openActionView() {
  // The panel is placed by the hole's area in layout coordinates, so both views must have been
  // built.
  if (!mLayoutView || !mHoleView) return;
  mExport->openActionView(*mLayoutView, mHoleView->convertRectToView(mHoleView->bounds(), mLayoutView.get()));
}

void SeismometerView::closeActionView() { mExport->closeActionView(); }
void SeismometerView::sendDataViaEmail() { mExport->sendDataViaEmail(); }
void SeismometerView::showClearGraphConfirmView() { mExport->showClearGraphConfirmView(); }
