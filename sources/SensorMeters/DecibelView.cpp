// The sound-level meter's screen: layout, updates from the engine, start and stop, maximum reset,
// help and the log's export.
#include "SensorMeters/DecibelView.h"

#include <algorithm>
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
#include "Common/TooltipView.h"
#include "SensorMeters/DecibelCameraView.h"
#include "SensorMeters/DecibelCameraViewController.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Touch.h"
#include "SensorMeters/DecibelCore.h"
#include "SensorMeters/DecibelGraphHistory.h"
#include "SensorMeters/DecibelGraphView.h"
#include "SensorMeters/DecibelLEDView.h"
#include "SensorMeters/DecibelNeedleView.h"
#include "SensorMeters/DecibelSoundReference.h"

namespace {

// Builds the screen and connects it to the shared engine as a delegate. Each engine update stores
// the levels, adds the current one to the graph's history, then refreshes the graph, readouts,
// needle and caption. The maximum's confirmation and the export flow pause the engine and note in
// mPreviousState whether it was running, so that resume restarts it only if it was. The camera
// mode makes its own view the engine's delegate while it is open, and closing it sets this screen
// back. Help, export, reset and settings changes arrive as notifications.
constexpr const char* kStartImage = "decibel_button_start.png";
constexpr const char* kStopImage = "decibel_button_stop.png";
constexpr const char* kCaptionFont = "EurostileLT";

// Sides are numbered left, top, right, bottom, as the callers below use them; a picture without
// insets counts as 0 on each side.
float inset(const HoleScreenLayout::Insets& insets, int side) {
  return insets ? (*insets)[static_cast<std::size_t>(side)] : 0;
}

// The readouts show whole decibels, truncated toward zero; what no readout can hold changes
// nothing.
std::int32_t readoutNumber(double level) {
  // NaN and the infinities become -1, which the LED view ignores, so the last number stays lit.
  if (!std::isfinite(level)) return -1;
  // The clamp comes before the cast, since converting a double outside the 32-bit range is
  // undefined. 97.9 gives 97, -0.4 gives 0, and -3.2 gives -3, which the LED view ignores.
  return static_cast<std::int32_t>(std::trunc(std::clamp(level, -1.0e6, 1.0e6)));
}

}  // namespace

DecibelView::DecibelView() = default;

DecibelView::~DecibelView() = default;

DecibelCore& DecibelView::engine() { return *DecibelCore::sharedInstance(); }

bool DecibelView::soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

// The order matters: the subviews exist before the graph is tuned and the observers are added, and
// the engine is joined last because its callbacks reach the button, graph and readouts.
void DecibelView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setTile(true);
  setBackgroundColor(gfx::Color::clear());
  setTag(kToolViewTag);
  mCurrentValue = mPeakValue = mMaxValue = 0;

  MeterExportDescriptor d;
  d.csvName = kCsvName;
  d.archiveName = kArchiveName;
  d.subject = "Decibel data";
  d.body = "Thanks for using Orvanta.\nData recorded:\n";
  d.clicks = false;
  // The flow lives inside this view, so its hooks never outlive it.
  d.stop = [this] {
    // The state is noted before the pause, for the resume hook to use; an engine already stopped
    // is left alone and stays stopped afterwards.
    mPreviousState = engine().isRunning();
    if (mPreviousState) pauseDecibel();
  };
  d.resume = [this] { resume(); };
  d.clear = [this] { reset(); };
  d.writeCsv = [](const std::string& path) { return core::AtomicFile::write(path, logText(engine())); };
  mExport = std::make_shared<MeterExport>(std::move(d));
  // The controller is looked up when the export needs it, not now, while the view is still being
  // set up.
  mExport->setPresenter([this] { return getController(); });

  // The count lives outside the view, so a new screen has to zero it or it would begin with the
  // points of an earlier one.
  gDecibelGraphCount = 0;
  mSensitiveValue = DecibelCore::sensitivity();
  initSubviews();
  mGraphView->changeSumPoint();
  initNotifications();

  DecibelCore& core = engine();
  // shared_from_this needs a shared pointer that already owns the view, so initWithFrame cannot be
  // called from a constructor or on a stack object.
  auto self = std::dynamic_pointer_cast<DecibelDelegate>(shared_from_this());
  // The shared engine may have been set up before this screen opened; then the view only joins it
  // as a further delegate.
  if (core.isInitialized())
    core.addDelegate(self);
  else
    core.initWithDelegate(self);
  core.setRecordDataEnabled(true);
}

void DecibelView::initNotifications() {
  auto& center = core::NotificationCenter::defaultCenter();
  mObservers[0] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[1] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });
  mObservers[2] = center.addObserver(kNotifyOpenActionView, [this](const core::Notification&) { openActionView(); });
  mObservers[3] =
      center.addObserver(kNotifyUpdateSettingsChanged, [this](const core::Notification&) { updateSettingsChanged(); });
  // A new update frequency keeps the graph at 15 seconds across.
  mObservers[4] = center.addObserver(kNotifyDecibelSensitivityChanged, [this](const core::Notification&) {
    if (mGraphView) mGraphView->changeSumPoint();
  });
  mObservers[5] = center.addObserver(kNotifyCloseSonoframe, [this](const core::Notification&) { closeSonoframe(); });
  // The camera mode's "Reset Decibel": the same reset as clearing the graph.
  mObservers[6] = center.addObserver(kNotifyResetDecibel, [this](const core::Notification&) { reset(); });
}

// The action runs when the finger lifts inside the button, so sliding off cancels the tap.
std::shared_ptr<ui::Button> DecibelView::makeButton(const std::string& image, void (DecibelView::*action)()) {
  auto button = makeTwoStateButton(loadImageWithName(image));
  button->addTarget(this, action, ui::ControlEvent::TouchUpInside);
  return button;
}

// The picture shows what the next tap does, so starting sets the stop picture and pausing the
// start picture. The name is kept even if there is no button yet.
void DecibelView::setStartStopImage(const char* image) {
  mStartStopImage = image;
  if (mStartStopButton) setBackgroundImage(*mStartStopButton, loadImageWithName(image));
}

// The button row is placed from the top and the framed screens from the bottom up: the readouts
// first, the gauge above them, and the graph in the height that is left. Each step reads frames
// set by earlier ones, so the blocks cannot be reordered freely.
void DecibelView::initSubviews() {
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);
  const float W = mLayoutView->bounds().size.width;
  const float H = mLayoutView->bounds().size.height;
  const float S = static_cast<float>(dimenInt("GENERAL_BUTTON_SPACE"));
  const float V = static_cast<float>(dimenInt("GENERAL_BUTTON_VMARGIN"));

  mMenuButton = makeButton("button_menu.png", &DecibelView::onMenu);
  // Buttons are counted from the right edge, each a gap plus a width further left: with W 320, a
  // gap of 10 and pictures 40 wide, they start at 270, 220 and 170. The even spacing relies on
  // pictures of equal width.
  setPos(*mMenuButton, {W - S - mMenuButton->bounds().size.width, V});
  mLayoutView->addSubview(mMenuButton);
  mInfoButton = makeButton("button_info.png", &DecibelView::onInfo);
  setPos(*mInfoButton, {W - 2 * (S + mInfoButton->bounds().size.width), V});
  mInfoButton->setTag(kInfoButtonTag);
  mLayoutView->addSubview(mInfoButton);
  // The camera mode's key, left of info in the same row; the caption gives it its place.
  mCameraButton = makeButton("decibel_button_camera.png", &DecibelView::onSonoframe);
  setPos(*mCameraButton, {W - 3 * (S + mCameraButton->bounds().size.width), V});
  mLayoutView->addSubview(mCameraButton);

  const gfx::Rect info = mInfoButton->frame();
  mSoundLevelReferenceLabel = ui::make<ui::Label>(gfx::Rect(
      static_cast<float>(dimenInt("DECIBEL_SOUND_LEVEL_LABEL_LEFT_MARGIN")), V, mCameraButton->frame().minX(),
      info.size.height));
  mSoundLevelReferenceLabel->setFont(
      gfx::Font(kCaptionFont, static_cast<float>(dimenInt("DECIBEL_SOUND_LEVEL_REFERENCE_FONT_SIZE"))));
  mSoundLevelReferenceLabel->setBackgroundColor(gfx::Color::clear());
  mSoundLevelReferenceLabel->setAdjustsFontSizeToFitWidth(true);
  mSoundLevelReferenceLabel->setText(DecibelSoundReference::kInitialCaption);
  // Index 0 puts the caption behind the buttons already added, so it cannot cover them.
  mLayoutView->insertSubview(mSoundLevelReferenceLabel, 0);

  // The button row takes its height plus a margin above and below: 40 with margins of 5 gives 50,
  // and the frame fills the rest. The max with 0 keeps a very low view from giving a negative
  // height.
  const float T = 2 * V + info.size.height;
  mFrameView = ui::make<NinePatchImageView>(gfx::Rect(0, T, W, std::max(0.0f, H - T)));
  mFrameView->setImageName("tile_base.png");
  mLayoutView->addSubview(mFrameView);
  const auto frameInsets = mFrameView->getContentSizes();
  const float l = inset(frameInsets, 0), t = inset(frameInsets, 1), r = inset(frameInsets, 2), b = inset(frameInsets, 3);
  const float frameW = mFrameView->bounds().size.width, frameH = mFrameView->bounds().size.height;
  // The left inset is taken off both sides, which keeps the screens centred in the frame.
  const float screenW = std::max(0.0f, frameW - 2 * l);

  const gfx::Image hole = loadImageWithName("led_screen_hole_ninepatch.png");
  const float holeH = hole.size().height;
  mBottomLedScreen = ui::allocate<DotHoleScreenView>();
  mBottomLedScreen->initWithFrame(gfx::Rect(l, frameH - holeH - b, screenW, std::max(0.0f, holeH - 2)));
  mFrameView->addSubview(mBottomLedScreen);

  const gfx::Image gauge = loadImageWithName("decibel_gauge.png");
  const gfx::Size gaugeSize = gauge.size();
  mGaugeLedScreen = ui::allocate<DotHoleScreenView>();
  // Placed upwards from the readouts' screen, with one gap between them, and exactly as high as
  // the gauge picture.
  mGaugeLedScreen->initWithFrame(
      gfx::Rect(l, mBottomLedScreen->frame().minY() - S - gaugeSize.height, screenW, gaugeSize.height));
  mFrameView->addSubview(mGaugeLedScreen);
  const gfx::Size gaugeScreen = mGaugeLedScreen->bounds().size;

  mGaugeView = ui::allocate<ui::ImageView>();
  mGaugeView->initWithImage(ui::StretchableImage(gauge));
  // The gauge is centred and stands on the screen's bottom edge, where the needle's pivot also
  // lies.
  mGaugeView->setFrame(gfx::Rect(std::round((gaugeScreen.width - gaugeSize.width) / 2), gaugeScreen.height - gaugeSize.height,
                                 gaugeSize.width, gaugeSize.height));
  mGaugeView->setTag(kGaugeTag);
  mGaugeLedScreen->addSubviewBelowHoleFrame(mGaugeView);

  const gfx::Image hand = loadImageWithName("decibel_hand.png");
  mHandView = ui::allocate<DecibelNeedleView>();
  mHandView->initWithImage(ui::StretchableImage(hand));
  mHandView->setBounds(gfx::Rect(0, 0, hand.size().width, hand.size().height));
  // With the anchor at the middle of the bottom edge, the centre set next names the pivot, not the
  // picture's middle. Size is given through the bounds because a frame changes its meaning once
  // the view is rotated.
  mHandView->layer().setAnchorPoint({0.5f, 1.0f});
  mHandView->setCenter({gaugeScreen.width / 2, gaugeScreen.height});
  mHandView->rest();
  mGaugeLedScreen->addSubviewBelowHoleFrame(mHandView);

  const gfx::Image startPicture = loadImageWithName(kStartImage);
  mStartStopImage = kStartImage;
  mStartStopButton = makeButton(kStartImage, &DecibelView::startStopDecibel);
  const float gaugeBottom = mGaugeLedScreen->frame().maxY();
  // The button rises a quarter of its height over the gauge: with the gauge ending at 300 and a
  // picture 80 high, it starts at 280. It is added after both screens, so it lies on top of them.
  setPos(*mStartStopButton, {std::round((frameW - mStartStopButton->bounds().size.width) / 2),
                             gaugeBottom - startPicture.size().height / 4});
  mStartStopButton->setAdjustsImageWhenHighlighted(false);
  mFrameView->addSubview(mStartStopButton);

  // The camera mode's button goes at the gauge screen's lower right, level with start/stop.
  const float camera = static_cast<float>(dimenInt("DECIBEL_CAMERA_BUTTON_SIZE"));
  mCameraButtonFrame = gfx::Rect(mGaugeLedScreen->frame().maxX() - static_cast<float>(dimenInt("DECIBEL_CAMERA_BUTTON_RIGHT_MARGIN")) - camera,
                                 mStartStopButton->frame().midY() - camera / 2, camera, camera);

  mTopLedScreen = ui::allocate<HoleScreenView>();
  // The graph's screen gets the height left above the gauge: a gauge starting at 200, a gap of 10
  // and a top inset of 12 leave 178.
  mTopLedScreen->initWithFrame(gfx::Rect(l, t, screenW, std::max(0.0f, mGaugeLedScreen->frame().minY() - S - t)));
  mFrameView->addSubview(mTopLedScreen);
  const auto topInsets = mTopLedScreen->getContentSizes();
  const float tl = inset(topInsets, 0), tt = inset(topInsets, 1);
  const gfx::Size top = mTopLedScreen->bounds().size;
  // The graph keeps clear of the screen's border by its left and top insets, each taken off twice.
  mGraphView = ui::make<DecibelGraphView>(
      gfx::Rect(tl, tt, std::max(0.0f, top.width - 2 * tl), std::max(0.0f, top.height - 2 * tt)));
  mTopLedScreen->addSubviewBelowHoleFrame(mGraphView);

  const float bottomH = mBottomLedScreen->bounds().size.height, bottomW = mBottomLedScreen->bounds().size.width;
  // Makes one three-place readout. It starts with an empty frame because its size follows from the
  // digit strip, and getFitSize can tell that only after initWithFrame. The caller then sets x, as
  // all three share the same y rule.
  auto readout = [&](const char* set) {
    auto led = ui::allocate<DecibelLEDView>();
    led->initWithFrame(gfx::Rect::zero(), 3, set);
    const gfx::Size fit = led->getFitSize();
    led->setFrame(gfx::Rect(0, bottomH - b - fit.height, fit.width, fit.height));
    mBottomLedScreen->addSubviewBelowHoleFrame(led);
    return led;
  };
  mCurrentLabel = readout(DecibelLEDView::kStopWatchSet);
  // The current level sits in the middle: a readout 60 wide on a screen 300 wide starts at 120.
  // The peak goes to the right edge and the maximum to the left.
  setX(*mCurrentLabel, std::round((bottomW - mCurrentLabel->bounds().size.width) / 2));
  mPeakLabel = readout("timer");
  setX(*mPeakLabel, bottomW - r - mPeakLabel->bounds().size.width);
  mMaxLabel = readout("timer");
  setX(*mMaxLabel, l);
  // Centres a picture above a readout, so it has to be called after that readout has its final x.
  auto icon = [&](const char* name, const DecibelLEDView& over) {
    const gfx::Image picture = loadImageWithName(name);
    auto view = ui::allocate<ui::ImageView>();
    view->initWithImage(ui::StretchableImage(picture));
    view->setFrame(gfx::Rect(std::round(over.frame().midX() - picture.size().width / 2), t, picture.size().width,
                             picture.size().height));
    mBottomLedScreen->addSubviewBelowHoleFrame(view);
    return view;
  };
  mPeakView = icon("decibel_peak.png", *mPeakLabel);
  mMaxView = icon("decibel_max.png", *mMaxLabel);

  // Help comes last because its tips point at the frames laid out above.
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();
}

// ---- engine ----

void DecibelView::onMicrophoneInitSuccessful() { startDecibel(); }

void DecibelView::onMicrophoneAccessDenied() { showAlert(); }

// The unnamed second value is the average, which this screen does not show. The three levels are
// stored first, since the steps after them read the members, and the graph's history grows before
// the redraw is requested.
void DecibelView::updateWithCurrentValue(float current, float, float peak, float max) {
  mCurrentValue = current;
  mPeakValue = peak;
  mMaxValue = max;
  updateValueDecibel();
  displayValueDecibel();
  decibelMeterAnalog(mCurrentValue);
  updateSoundLevel(mCurrentValue);
}

void DecibelView::updateValueDecibel() {
  // The new point's x is the graph's width less its offset: 300 with an offset of 40 gives 260.
  // Without a graph the value still enters the history, at 0.
  const double x0 = mGraphView ? double(mGraphView->frame().size.width) - mGraphView->getGraphOffsetX() : 0.0;
  pushDecibelGraphValue(mCurrentValue, x0);
}

void DecibelView::displayValueDecibel() {
  if (mGraphView) mGraphView->setNeedsDisplay();
  if (mCurrentLabel) mCurrentLabel->setNumber(readoutNumber(mCurrentValue));
  if (mPeakLabel) mPeakLabel->setNumber(readoutNumber(mPeakValue));
  if (mMaxLabel) mMaxLabel->setNumber(readoutNumber(mMaxValue));
}

void DecibelView::decibelMeterAnalog(double value) {
  // The turn takes nine tenths of the update interval, so the needle arrives just before the next
  // level: an interval of 0.1 s gives 0.09 s.
  if (mHandView) mHandView->showLevel(value, 0.9 * mSensitiveValue);
}

void DecibelView::updateSoundLevel(double value) {
  // The caption is a string_view, so it is copied into the string that the label takes.
  if (mSoundLevelReferenceLabel) mSoundLevelReferenceLabel->setText(std::string(DecibelSoundReference::caption(value)));
}

void DecibelView::startStopDecibel() {
  if (!engine().isRunning()) {
    // The interval is read again before each start, so the needle's timing follows a frequency
    // changed while the meter was stopped.
    mSensitiveValue = DecibelCore::sensitivity();
    startDecibel();
  } else {
    pause();
  }
}

void DecibelView::startDecibel() {
  setStartStopImage(kStopImage);
  engine().startDecibel();
}

void DecibelView::pauseDecibel() {
  setStartStopImage(kStartImage);
  engine().pauseDecibel();
}

void DecibelView::showAlert() {
  // A repeated refusal adds no second label. The label also serves as the record of the refusal,
  // which onSonoframe reads to tell the camera view.
  if (mRefusedLabel || !mGraphView) return;
  mRefusedLabel = ui::make<ui::Label>(mGraphView->bounds());
  mRefusedLabel->setBackgroundColor(gfx::Color::clear());
  mRefusedLabel->setTextColor(gfx::Color(1, 1, 1, 1));
  mRefusedLabel->setFont(gfx::Font(kCaptionFont, 10));
  mRefusedLabel->setTextAlignment(gfx::TextAlignment::Center);
  mRefusedLabel->setNumberOfLines(10);
  mRefusedLabel->setText(kRefusedMessage);
  mGraphView->addSubview(mRefusedLabel);
}

void DecibelView::pause() {
  // Must be read before pauseDecibel; afterwards the engine would count as stopped and resume
  // would never restart it.
  mPreviousState = engine().isRunning();
  pauseDecibel();
}

// The maximum stays: a cancelled reset must keep it.
void DecibelView::resume() {
  // The settings may have changed during the pause, so the interval is fetched afresh even when
  // the engine stays stopped.
  mSensitiveValue = DecibelCore::sensitivity();
  if (mPreviousState) startDecibel();
}

// ---- screen ----

void DecibelView::showHelp() {
  // Old tips go first, so asking for help twice does not stack them.
  hideHelp();
  if (!mLayoutView) return;
  ui::View* layout = mLayoutView.get();
  // Tips are placed in the layout view's coordinates. The graph, start/stop and maximum views sit
  // deeper and are converted; the info and camera buttons are its direct children, so their frames
  // serve as they are.
  const gfx::Rect top = mTopLedScreen->convertRectToView(mTopLedScreen->bounds(), layout);
  const gfx::Rect info = mInfoButton->frame();
  const gfx::Rect start = mStartStopButton->convertRectToView(mStartStopButton->bounds(), layout);
  const gfx::Rect max = mMaxLabel->convertRectToView(mMaxLabel->bounds(), layout);
  const gfx::Rect camera = mCameraButton->frame();
  const TooltipView::Tip tips[] = {
      {"Tap to send data via email", kBorderAnchorTop, 0.5f, {top.midX(), top.midY()}},
      {"Tap for info\n& settings", kBorderAnchorTop, 0.5f, {info.midX(), info.maxY()}},
      {"Tap to\nstart/stop\ndecibel", kBorderAnchorLeft, 0.5f, {start.maxX(), start.midY()}},
      {"Tap to reset\nmax value", kBorderAnchorBottom, 0.5f, {max.midX(), max.minY()}},
      {"Tap for\ncamera mode", kBorderAnchorTop, 0.5f, {camera.midX(), camera.maxY()}},
  };
  TooltipView::addTooltips(*mLayoutView, tips);
}

void DecibelView::hideHelp() {
  if (mLayoutView) TooltipView::removeTooltips(*mLayoutView);
}

void DecibelView::onInfo() {
  if (soundEnabled()) playClickSound();
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void DecibelView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

void DecibelView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
  const ui::Touch* touch = touches.anyObject();
  ui::View* view = touch ? touch->view() : nullptr;
  // The screen's own frame and dots lie over it: a touch on them is a touch on the screen.
  if (!view || !mBottomLedScreen || !(view == mBottomLedScreen.get() || view->isDescendantOf(mBottomLedScreen.get()))) {
    BaseView::touchesEnded(touches, event);
    return;
  }
  // Taken in the readout screen's coordinates, the space in which the frames compared below are
  // given.
  const gfx::Point p = touch->locationInView(mBottomLedScreen.get());
  // The union covers the gap between icon and readout too: an icon at heights 10 to 20 over digits
  // at 30 to 60 makes a touch at 25 count.
  const gfx::Rect area = mMaxLabel->frame().unionWith(mMaxView->frame());
  if (area.contains(p)) showResetMaxValueConfirmView();
}

void DecibelView::showResetMaxValueConfirmView() {
  if (soundEnabled()) playClickSound();
  // Kept as a member so that alertView can tell this alert from others.
  mClearMaxAlert = ui::allocate<CustomAlertView>();
  mClearMaxAlert->initWithMessage(kResetMaxMessage, {"OK", "Cancel"});
  mClearMaxAlert->setDelegate(weakAs<CustomAlertViewDelegate>());
  mClearMaxAlert->show();
  // The engine rests while the question is open, and its state is noted first so that either
  // answer can restore it.
  mPreviousState = engine().isRunning();
  if (mPreviousState) pauseDecibel();
}

void DecibelView::alertView(CustomAlertView& alert, std::int32_t index) {
  if (&alert != mClearMaxAlert.get()) return;
  // Holds the view until the handler returns, even if a call in it drops the last other reference.
  auto keep = std::static_pointer_cast<ui::View>(shared_from_this());
  if (soundEnabled()) playClickSound();
  // Index 0 is "OK", the first title given; any other answer keeps the maximum.
  if (index == 0) {
    engine().resetMaxValue();
    // The engine's maximum and the copy here are both cleared, and the readout shows 0 at once
    // without waiting for an update.
    mMaxValue = 0;
    if (mMaxLabel) mMaxLabel->setNumber(0);
  }
  mClearMaxAlert.reset();
  // Runs for both answers, restarting the engine only if it was running when the question opened.
  resume();
}

// ---- camera mode ----

void DecibelView::onSonoframe() {
  // An existing controller means the mode is open, and the flag means a flip is under way; a tap
  // in either state would build a second camera view.
  if (mSonoframeController || mSonoframeFlipping) return;
  if (soundEnabled()) playClickSound();
  mSonoframeFlipping = true;
  // The completion may run after this view is gone, so it checks the weak pointer before it
  // touches a member.
  std::weak_ptr<ui::View> weak = shared_from_this();
  ui::View::transition(*this, 0.5, ui::AnimationOption::TransitionFlipFromRight, [this] {
    mSonoframeController = std::make_shared<DecibelCameraViewController>();
    addSubview(mSonoframeController->view());
    DecibelCameraView* camera = mSonoframeController->cameraView();
    // The mode opens on the readings as they stand, and on a refusal already known.
    camera->updateWithCurrentValue(static_cast<float>(mCurrentValue), static_cast<float>(engine().averageValue()),
                                   static_cast<float>(mPeakValue), static_cast<float>(mMaxValue));
    if (mRefusedLabel) camera->onMicrophoneAccessDenied();
    // Set last, once the camera view is in place and holds the current readings, so that the next
    // update finds it ready.
    engine().setDelegate(std::dynamic_pointer_cast<DecibelDelegate>(camera->shared_from_this()));
  }, [this, weak](bool) {
    if (weak.lock()) mSonoframeFlipping = false;
  });
}

void DecibelView::closeSonoframe() {
  // Ignored during a flip, so the opening transition finishes before the mode can be taken down.
  if (!mSonoframeController || mSonoframeFlipping) return;
  mSonoframeFlipping = true;
  std::weak_ptr<ui::View> weak = shared_from_this();
  ui::View::transition(*this, 0.5, ui::AnimationOption::TransitionFlipFromRight, [this] {
    if (DecibelCameraView* camera = mSonoframeController->cameraView()) {
      // The session ends and the view leaves the screen while the controller still exists; only
      // then is the controller released and this screen made the engine's delegate again.
      camera->endSession();
      camera->removeFromSuperview();
    }
    mSonoframeController.reset();
    engine().setDelegate(std::dynamic_pointer_cast<DecibelDelegate>(shared_from_this()));
  }, [this, weak](bool) {
    if (weak.lock()) mSonoframeFlipping = false;
  });
}

// ---- export ----

void DecibelView::openActionView() {
  if (!mLayoutView || !mTopLedScreen) return;
  // The graph screen's rectangle is converted to the layout view's coordinates, since that is the
  // view it is passed with.
  mExport->openActionView(*mLayoutView, mTopLedScreen->convertRectToView(mTopLedScreen->bounds(), mLayoutView.get()));
}

void DecibelView::closeActionView() { mExport->closeActionView(); }
void DecibelView::sendDataViaEmail() { mExport->sendDataViaEmail(); }
void DecibelView::showClearGraphConfirmView() { mExport->showClearGraphConfirmView(); }

// Shared by the export's clear hook and the reset notification. The copies held here are zeroed
// with the engine's session data, and the graph is then asked to redraw.
void DecibelView::reset() {
  mCurrentValue = mPeakValue = mMaxValue = 0;
  engine().resetSessionData();
  if (mGraphView) mGraphView->setNeedsDisplay();
}

std::string DecibelView::logText(const DecibelCore& core) {
  std::string text;
  // Entries are joined with nothing between them, so each must bring its own line end. Without a
  // log the text is empty.
  if (const auto* log = core.decibelData())
    for (const std::string& line : *log) text += line;
  return text;
}
