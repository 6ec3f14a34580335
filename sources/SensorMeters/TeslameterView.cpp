// The teslameter's screen and its sampling, alarm, graph, scale and export.
#include "SensorMeters/TeslameterView.h"

#include <algorithm>
#include <cmath>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "App/ToolShell.h"
#include "Common/BorderGeometry.h"
#include "Common/DotBackground.h"
#include "Common/DotHoleScreenView.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Common/HoleScreenView.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Common/NinePatchImageView.h"
#include "Common/PortraitTurn.h"
#include "Common/TooltipView.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Touch.h"
#include "SensorMeters/FakeScrollView.h"
#include "SensorMeters/TeslameterGraphView.h"
#include "SensorMeters/TeslameterHistory.h"
#include "SensorMeters/TeslameterIndexView.h"
#include "SensorMeters/TeslameterReading.h"
#include "SensorMeters/ThresholdLineView.h"

namespace {

// These follow the readouts' order X, Y, Z; initSubviews() pairs them with the labels by index.
const gfx::Color kXColor = gfx::Color::fromRGBA8(84, 143, 239);
const gfx::Color kYColor = gfx::Color::fromRGBA8(148, 201, 86);
const gfx::Color kZColor = gfx::Color::fromRGBA8(255, 111, 47);
const gfx::Color kVeilColor(1.0f, 31 / 255.0f, 0.0f, 0.8f);

// Layout arithmetic here is in float, so the integer dimension is converted once, in this helper.
float dimen(const char* key) { return static_cast<float>(dimenInt(key)); }

// Index 0 is the left inset, 1 the top, 2 the right and 3 the bottom. A picture without insets
// counts as zero on that side, so the layout sums still work.
float side(const std::optional<NinePatchSizes>& insets, int i) {
  return insets ? (*insets)[static_cast<std::size_t>(i)] : 0;
}


// A nine-patch picture's size without its one-pixel marker ring; zero when it is missing.
gfx::Size ninePatchSize(const char* name) {
  // The null test comes before the trim, so a missing picture gives a zero size and the views
  // sized from it collapse instead of stopping the build of the screen.
  const gfx::Image image = loadImageWithName(name);
  return image.isNull() ? gfx::Size{0, 0} : imageByTrim1PixelBorder(image).size();
}

std::shared_ptr<UILabel_VerticalAlignmentSupported> makeLedLabel(const gfx::Font& font, const gfx::Color& color,
                                                                 const gfx::Rect& frame) {
  auto label = LedReadout::makeLabel<UILabel_VerticalAlignmentSupported>(font.pointSize(), gfx::TextAlignment::Left, frame);
  // The LED look in the readout's own colour, glow included.
  label->setTextColor(color);
  label->layer().setShadowColor(color);
  label->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignMiddle);
  return label;
}

}  // namespace

TeslameterView::TeslameterView() = default;

TeslameterView::~TeslameterView() {
  // The timer's callback captures this, so it is cancelled before the members it uses are
  // destroyed. The location manager is null on a device without a magnetometer.
  mTimer.cancel();
  if (mLocationManager) mLocationManager->stopUpdatingHeading();
}

// Read from the settings at each call, so a changed sound setting counts from the next tap.
bool TeslameterView::soundEnabled() const { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

// The order matters here. The export must exist before initDataFiles(), the subviews before
// showThresholdLine() and the unsupported label, and initLocationManager() must have set the
// availability flag before start() tests it.
void TeslameterView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setTile(true);
  setBackgroundColor(gfx::Color::clear());
  setTag(kToolViewTag);
  MeterExportDescriptor d;
  d.csvName = kCsvName;
  d.archiveName = kArchiveName;
  d.subject = "Teslameter recorded data";
  d.body = "Thanks for using Orvanta!\nMagnetic Field Strength recorded:";
  d.clicks = true;
  // The flow lives inside this view, so its hooks never outlive it.
  d.stop = [this] { pause(); };
  d.resume = [this] { resume(); };
  // Drops the plotted values and starts the data files anew together, so graph and recording begin
  // again from the same moment. The graph is tested because this hook is set before initSubviews()
  // makes it.
  d.clear = [this] {
    TeslameterHistory::shared().clear();
    if (mGraphView) mGraphView->setNeedsDisplay();
    initDataFiles();
  };
  mExport = std::make_shared<MeterExport>(std::move(d));
  // The controller is asked for at the time of presenting, not captured now.
  mExport->setPresenter([this] { return getController(); });
  initNotifications();
  initDataFiles();
  mIsRunning = true;
  // start() at the end of this method tests this flag, so a new view begins sampling by itself.
  // Without a magnetometer start() turns mIsRunning back to false.
  mUserRunning = true;
  // The history is shared and outlives this view, so values left by an earlier one are wiped
  // before the graph and the scale are built.
  TeslameterHistory& history = TeslameterHistory::shared();
  history.clear();
  history.currentValue = 0;
  history.previousValue = 0;
  initSubviews();
  mGraphView->changeSumPoint();
  showThresholdLine(gGlobalInfo[kSettingTeslameterAlertEnable].boolValue());
  initLocationManager();
  // Without the sensor the message takes the graph's place and start() schedules no timer, so no
  // tick overwrites the NA texts set below.
  if (!mIsMagnetometerAvailable) {
    mUnsupportedAlertLabel = ui::make<ui::Label>(gfx::Rect::zero());
    mUnsupportedAlertLabel->setBackgroundColor(gfx::Color::clear());
    mUnsupportedAlertLabel->setTextColor(gfx::Color::white());
    mUnsupportedAlertLabel->setFont(gfx::Font("EurostileLT", 12));
    mUnsupportedAlertLabel->setTextAlignment(gfx::TextAlignment::Center);
    mUnsupportedAlertLabel->setNumberOfLines(0);
    mUnsupportedAlertLabel->setText(kUnsupportedMessage);
    mUnsupportedAlertLabel->sizeToFit();
    // The label is a child of the graph screen, so its centre comes from that screen's bounds, not
    // its frame. It is centred after sizeToFit() has settled its size.
    const gfx::Rect b = mGraphLedScreen->bounds();
    mUnsupportedAlertLabel->setCenter({b.midX(), b.midY()});
    mGraphLedScreen->addSubview(mUnsupportedAlertLabel);
    updateLabels();
    mStartStopButton->setUserInteractionEnabled(false);
  }
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();
  mViewOrientation = core::DeviceOrientation::Portrait;
  rotateViewToOrientation(core::DeviceOrientation::Portrait, false);
  start();
}

void TeslameterView::initNotifications() {
  // The handlers capture this, so their subscriptions are kept in mObservers for the life of the
  // view. The settings notification also arrives from this view itself, when touchesBegan()
  // switches the unit.
  auto& center = core::NotificationCenter::defaultCenter();
  mObservers[0] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[1] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });
  mObservers[2] = center.addObserver(kNotifyOpenActionView, [this](const core::Notification&) { openActionView(); });
  mObservers[3] =
      center.addObserver(kNotifyUpdateSettingsChanged, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[4] = center.addObserver(ui::Device::kOrientationDidChangeNotification,
                                     [this](const core::Notification& n) { onOrientationChanged(n); });
}

// Needs mExport, so it can't run before initWithFrame() has made it. The export's clear hook calls
// it again to begin a new recording.
void TeslameterView::initDataFiles() { mExport->files().initDataFiles(TeslameterReading::kCsvHeader); }

// ---- screen ----

std::shared_ptr<ui::Button> TeslameterView::makeButton(const std::string& image, void (TeslameterView::*action)()) {
  auto button = makeTwoStateButton(loadImageWithName(image));
  button->addTarget(this, action, ui::ControlEvent::TouchUpInside);
  return button;
}

// Built from the outside in: button row, panel, meter screen at the panel's top, bottom screen at
// its foot, then the graph in the height left between them. Later blocks use the frames of earlier
// ones, so the blocks can't be freely reordered.
void TeslameterView::initSubviews() {
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);
  const float W = bounds().size.width, H = bounds().size.height;
  const float S = dimen("GENERAL_BUTTON_SPACE"), V = dimen("GENERAL_BUTTON_VMARGIN");

  mMenuButton = makeButton("button_menu.png", &TeslameterView::onMenu);
  setPos(*mMenuButton, {W - S - mMenuButton->bounds().size.width, V});
  mLayoutView->addSubview(mMenuButton);
  mInfoButton = makeButton("button_info.png", &TeslameterView::onInfo);
  // Counts two button widths and two spaces from the right edge, which takes both buttons to be
  // equally wide. With W 320, S 10 and buttons 40 wide, menu starts at 270 and info at 220,
  // leaving a gap of 10.
  setPos(*mInfoButton, {W - 2 * (S + mInfoButton->bounds().size.width), V});
  mInfoButton->setTag(kInfoButtonTag);
  mLayoutView->addSubview(mInfoButton);
  const float infoH = mInfoButton->bounds().size.height;

  // One margin above the button row and one below it; the panel takes the rest of the height, or
  // zero if nothing is left.
  const float panelY = 2 * V + infoH;
  mFrameView = ui::make<NinePatchImageView>(gfx::Rect(0, panelY, W, std::max(0.0f, H - panelY)));
  mFrameView->setImageName("tile_base.png");
  mLayoutView->addSubview(mFrameView);
  const auto F = mFrameView->getContentSizes();
  const float panelW = mFrameView->bounds().size.width, panelH = mFrameView->bounds().size.height;

  // The meter screen with the sliding scale under a fixed pointer.
  mMeterLedScreen = ui::allocate<DotHoleScreenView>();
  // The left inset is taken off both sides, and the height is the picture's own. A panel 320 wide
  // with an inset of 12 gives a screen 296 wide.
  mMeterLedScreen->initWithFrame(gfx::Rect(side(F, 0), side(F, 1), std::max(0.0f, panelW - 2 * side(F, 0)),
                                           ninePatchSize("led_screen_hole_ninepatch.png").height));
  mFrameView->addSubview(mMeterLedScreen);
  const auto M = mMeterLedScreen->getContentSizes();
  const gfx::Size meter = mMeterLedScreen->bounds().size;
  mFakeScrollView = ui::make<FakeScrollView>(gfx::Rect(side(M, 0), side(M, 1), std::max(0.0f, meter.width - 2 * side(M, 0)),
                                                       std::max(0.0f, meter.height - 2 * side(M, 1))));
  // Above the dots, behind the glare and the frame.
  mMeterLedScreen->addSubview(mFakeScrollView);
  const gfx::Image hand = loadImageWithName("teslameter_hand.png");
  auto pointer = ui::allocate<ui::ImageView>();
  pointer->initWithImage(ui::StretchableImage(hand));
  // Centred on the meter screen: a hand 20 wide on a 300 wide screen starts at 140. It stays there
  // while the scale view is what moves.
  pointer->setFrame(gfx::Rect(meter.width / 2 - hand.size().width / 2, 0, hand.size().width, hand.size().height));
  mMeterLedScreen->addSubviewBelowHoleFrame(pointer);

  // The bottom screen: X, Y, Z and the start/stop button in its bay.
  const gfx::Size bottomPicture = ninePatchSize("teslameter_led_screen_with_button_output_ninepatch.png");
  const float bottomW = std::max(0.0f, panelW - 2 * side(F, 0));
  // Measured up from the panel's foot: a panel 400 high with a bottom inset of 10 and a picture 90
  // high puts the screen at 300.
  const float bottomY = panelH - side(F, 3) - bottomPicture.height;
  mBottomLedScreen = ui::make<NinePatchImageView>(gfx::Rect(side(F, 0), bottomY, bottomW, bottomPicture.height));
  mBottomLedScreen->setImageName("teslameter_led_screen_with_button_output_ninepatch.png");
  // Touches must be let through this picture view, because the start/stop button is its child.
  mBottomLedScreen->setUserInteractionEnabled(true);
  mFrameView->addSubview(mBottomLedScreen);
  const auto B = mBottomLedScreen->getContentSizes();
  // Half of each inset, cut to whole points (15 gives 7), so the dots reach under the picture's
  // border and leave no gap at its inner edge.
  const float bl = std::trunc(side(B, 0) / 2), bt = std::trunc(side(B, 1) / 2);
  const float br = std::trunc(side(B, 2) / 2), bb = std::trunc(side(B, 3) / 2);
  const gfx::Rect bottom = mBottomLedScreen->frame();
  mBottomDotBackgroundView = makeDotBackground(gfx::Rect(bottom.minX() + bl, bottom.minY() + bt,
                                                         std::max(0.0f, bottom.size.width - bl - br),
                                                         std::max(0.0f, bottom.size.height - side(B, 1) - bb)));
  mBottomDotBackgroundView->setUserInteractionEnabled(false);
  mFrameView->addSubview(mBottomDotBackgroundView);
  // The dots are a sibling of the bottom screen, not its child, so they have to be sent behind it
  // to show through its picture.
  sendToBack(*mBottomDotBackgroundView);
  const gfx::Image hole = loadImageWithName("tile_hole.png");
  // One and a half hole pictures high: a picture 8 high gives a stripe of 12. Without the picture
  // the stripe has no height.
  const float stripeH = hole.isNull() ? 0 : 1.5f * hole.size().height;
  mStripeView = ui::make<ui::View>(gfx::Rect(bottom.minX() + bl, panelH - side(F, 3) - stripeH,
                                             std::max(0.0f, bottom.size.width - side(B, 0) - br), stripeH));
  if (!hole.isNull()) mStripeView->setBackgroundPattern(hole);
  mStripeView->setUserInteractionEnabled(false);
  mFrameView->addSubview(mStripeView);
  // Sent back after the dots, so the stripe ends up beneath them.
  sendToBack(*mStripeView);

  // Sampling is about to begin, so the button opens with the stop picture; start() sets it again
  // from the real state.
  mStartStopButton = makeButton(kStopImage, &TeslameterView::onStartStop);
  mStartStopImage = kStopImage;
  setPos(*mStartStopButton, {bottomW - mStartStopButton->bounds().size.width, 0});
  mStartStopButton->setAdjustsImageWhenHighlighted(false);
  mBottomLedScreen->addSubview(mStartStopButton);

  // The graph screen between the two.
  const float graphY = mMeterLedScreen->frame().maxY() + S;
  mGraphLedScreen = ui::allocate<HoleScreenView>();
  mGraphLedScreen->initWithFrame(gfx::Rect(side(F, 0), graphY, meter.width, std::max(0.0f, bottomY - S - graphY)));
  mFrameView->addSubview(mGraphLedScreen);
  const auto G = mGraphLedScreen->getContentSizes();
  const gfx::Size graph = mGraphLedScreen->bounds().size;
  const gfx::Rect inner(side(G, 0), side(G, 1), std::max(0.0f, graph.width - 2 * side(G, 0)),
                        std::max(0.0f, graph.height - 2 * side(G, 1)));
  // moveCaroView() makes the grid picture far wider than the screen and slides it, so this parent
  // clips it to the graph's area. The graph view is added later over the same rectangle and so
  // draws on top of the grid.
  mCaroMaskView = ui::make<ui::View>(inner);
  mCaroMaskView->setBackgroundColor(gfx::Color::clear());
  mCaroMaskView->setClipsToBounds(true);
  mCaroMaskView->setUserInteractionEnabled(false);
  mGraphLedScreen->addSubview(mCaroMaskView);
  mCaroView = ui::make<ui::View>(gfx::Rect(0, 0, inner.size.width, inner.size.height));
  const gfx::Image caro = loadImageWithName("tile_caro.png");
  if (!caro.isNull()) mCaroView->setBackgroundPattern(caro);
  mCaroMaskView->addSubview(mCaroView);
  mGraphView = ui::make<TeslameterGraphView>(inner);
  mGraphLedScreen->addSubview(mGraphView);
  const gfx::Font indexFont(TeslameterIndexView::kFontName, dimen("TESLAMETER_INDEX_FONT_SIZE"));
  // Room for five digits, rounded up to a whole point. The scale covers the graph's right edge, so
  // the plot and the threshold line subtract this width from the graph's.
  const float indexW = std::ceil(indexFont.measure("88888").width);
  mIndexView = ui::make<TeslameterIndexView>(gfx::Rect(inner.size.width - indexW, 0, indexW, inner.size.height));
  // The scale takes its grid height from the graph, so that its marks and the plotted values share
  // one spacing.
  mIndexView->setGridHeight(mGraphView->getGridHeight());
  mGraphView->addSubview(mIndexView);

  // The readouts, evenly down the bottom screen's content.
  const gfx::Font xyzFont = LedReadout::font(dimen("TESLAMETER_XYZ_VALUE_FONT_SIZE"));
  const float r = xyzFont.measure("XYZ:").height;
  // Three rows leave four equal gaps. With 100 points of content and rows 20 high the gap is 10,
  // and the rows start 10, 40 and 70 below the top inset.
  const float gap = (bottom.size.height - side(B, 1) - side(B, 3) - 3 * r) / 4;
  const gfx::Color colors[] = {kXColor, kYColor, kZColor};
  for (std::size_t i = 0; i < 3; ++i) {
    auto label = makeLedLabel(
        xyzFont, colors[i],
        gfx::Rect(side(B, 0), side(B, 1) + gap + static_cast<float>(i) * (r + gap),
                  std::max(0.0f, bottom.size.width - side(B, 0) - side(B, 2)), r));
    // The labels are added after the button and span the content's width, so they must not take
    // touches meant for it.
    label->setUserInteractionEnabled(false);
    mBottomLedScreen->addSubview(label);
    mXYZLabels[i] = label;
  }

  // The LED value screen in the button row: the unit tap's target.
  const gfx::Size small = ninePatchSize("led_screen_hole_small_ninepatch.png");
  mLedFrameView = ui::allocate<LedScreenView>();
  // Centred on the button row: a margin of 8, buttons 40 high and a picture 30 high put it at 13.
  mLedFrameView->initWithFrame(gfx::Rect(dimen("TESLAMETER_LED_SCREEN_LEFT_MARGIN"), V + (infoH - small.height) / 2,
                                         4 * small.width, small.height));
  // This screen takes no touches itself, so that a tap on it can reach touchesBegan(), which tests
  // the position against this frame.
  mLedFrameView->setUserInteractionEnabled(false);
  mLayoutView->addSubview(mLedFrameView);
  const auto E = mLedFrameView->getContentSizes();
  const gfx::Font valueFont = LedReadout::font(dimen("TESLAMETER_LED_SCREEN_VALUE_FONT_SIZE"));
  const gfx::Font unitFont = LedReadout::font(dimen("TESLAMETER_LED_SCREEN_UNIT_FONT_SIZE"));
  const gfx::Size x = valueFont.measure("X");
  // Centres the digits between equal insets: a screen 40 high with an inset of 6 and text 20 high
  // gives 10.
  const float y = (mLedFrameView->bounds().size.height - 2 * side(E, 1) - x.height) / 2 + side(E, 1);
  const gfx::Size ux = unitFont.measure("X");
  // The x of 0 is provisional for both labels; layoutLabels() places them once they have text. The
  // unit sits two points lower than the number.
  auto unit = makeLedLabel(unitFont, LedReadout::kTextColor, gfx::Rect(0, y + 2, ux.width, ux.height));
  auto value = makeLedLabel(valueFont, LedReadout::kTextColor, gfx::Rect(0, y, x.width, x.height));
  value->setTextAlignment(gfx::TextAlignment::Right);
  for (const auto& label : {unit, value}) {
    // Expressed as a ratio, this lets the text shrink to 10 points and no further: a 40 point font
    // gets 0.25.
    label->setMinimumScaleFactor(10 / label->font().pointSize());
    mLedFrameView->addSubview(label);
  }
  // The order is fixed: element 0 is the unit and element 1 the number, and the code that sets or
  // places these texts relies on it.
  mLabelArray = {unit, value};
}

// The index must be 0, 1 or 2 for X, Y or Z; it is not checked. These three accessors need
// initSubviews() to have run.
const ui::Label& TeslameterView::xyzLabel(int i) const { return *mXYZLabels[static_cast<std::size_t>(i)]; }
const ui::Label& TeslameterView::unitLabel() const { return *mLabelArray[0]; }
const ui::Label& TeslameterView::valueLabel() const { return *mLabelArray[1]; }

void TeslameterView::layoutLabels() {
  // Worked out in the LED screen's own coordinates, since both labels are its children. With the
  // right edge at 150, a unit 20 wide starts at 130, and a number 60 wide starts at 67 after the
  // gap of 3.
  const float right = mLedFrameView->bounds().size.width - side(mLedFrameView->getContentSizes(), 2);
  ui::Label& unit = *mLabelArray[0];
  ui::Label& value = *mLabelArray[1];
  // The number grows leftwards from a unit fixed at the right.
  setWidth(unit, 500);
  unit.sizeToFit();
  setX(unit, right - unit.bounds().size.width);
  setWidth(value, 500);
  value.sizeToFit();
  setX(value, unit.frame().minX() - 3 - value.bounds().size.width);
}

// Fills in the placeholder texts for a device without a magnetometer; live texts are written by
// displayData(). The unit still follows the setting.
void TeslameterView::updateLabels() {
  mXYZLabels[0]->setText("X: NA");
  mXYZLabels[1]->setText("Y: NA");
  mXYZLabels[2]->setText("Z: NA");
  mLabelArray[1]->setText("NA");
  mLabelArray[0]->setText(TeslameterReading::isMilliGauss(gGlobalInfo[kSettingTeslameterUnit].integerValue()) ? "mG"
                                                                                                               : "|T");
  layoutLabels();
}

void TeslameterView::updateButtonState() {
  if (!mStartStopButton) return;
  // The picture shows what a tap will do, so a running meter shows stop. The name is kept for
  // startStopImageName().
  mStartStopImage = mIsRunning ? kStopImage : kStartImage;
  setBackgroundImage(*mStartStopButton, loadImageWithName(mStartStopImage));
}

void TeslameterView::showHelp() {
  // Old tips go first, so asking for help twice does not stack a second set.
  hideHelp();
  const gfx::Rect info = mInfoButton->frame(), led = mLedFrameView->frame();
  // The button is nested in the bottom screen, so its rectangle is converted to the layout view,
  // where the tips are added. The info button and the LED screen are direct children and need no
  // conversion.
  const gfx::Rect button = mStartStopButton->convertRectToView(mStartStopButton->bounds(), mLayoutView.get());
  const gfx::Rect b = mLayoutView->bounds();
  const TooltipView::Tip tips[] = {
      {"Tap for info\n& settings", kBorderAnchorTop, 0.5f, {info.midX(), info.maxY()}},
      {"Tap to change unit", kBorderAnchorTop, 0.5f, {led.midX(), led.maxY()}},
      {"Tap to send\ndata to email", kBorderAnchorTop, 0.5f, {b.midX(), b.midY()}},
      {"Tap to\nstart/stop\nteslameter", kBorderAnchorRight, 0.5f, {button.minX(), button.midY()}},
  };
  TooltipView::addTooltips(*mLayoutView, tips);
}

void TeslameterView::hideHelp() {
  if (mLayoutView) TooltipView::removeTooltips(*mLayoutView);
}

void TeslameterView::bringTooltipToFront() {
  if (!mLayoutView) return;
  for (int tag = kFirstTooltipTag; tag < kFirstTooltipTag + kTooltipTagCount; ++tag) {
    for (const auto& v : mLayoutView->subviews()) {
      // The type is tested as well as the tag, since another view could carry the same number.
      if (v->tag() == tag && dynamic_cast<TooltipView*>(v.get())) mLayoutView->bringSubviewToFront(v.get());
    }
  }
}

void TeslameterView::onOrientationChanged(const core::Notification& notification) {
  const core::DeviceOrientation orientation = PortraitTurn::fromNotification(notification);
  // Orientations that isPortrait() turns down are ignored, so the screen stays as it was last
  // turned.
  if (core::isPortrait(orientation)) rotateViewToOrientation(orientation, true);
}

void TeslameterView::rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) {
  // The new orientation is stored only when apply() reports true, otherwise the old one stands.
  if (PortraitTurn::apply(*this, orientation, animated, "TeslameterRotate")) mViewOrientation = orientation;
}

void TeslameterView::onInfo() {
  if (soundEnabled()) playClickSound();
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void TeslameterView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

// ---- graph and scale ----

void TeslameterView::showThresholdLine(bool show) {
  // Turning the alarm off removes the veil as well as the line, so a red screen does not stay
  // behind. Both are tested first, so repeated calls do no harm, and both are made anew when next
  // needed.
  if (!show) {
    if (mAlertView) {
      mAlertView->removeFromSuperview();
      mAlertView.reset();
    }
    if (mThresholdLine) {
      mThresholdLine->removeFromSuperview();
      mThresholdLine.reset();
    }
    return;
  }
  const std::int32_t grid = mGraphView->getGridHeight();
  // Without the grid picture the graph has no scale to place the line on.
  if (grid <= 0) return;
  // An existing line is kept and just moved by the frame set below, so this method can be called
  // after each settings change.
  if (!mThresholdLine) {
    mThresholdLine = ui::make<ThresholdLineView>(gfx::Rect::zero());
    mGraphView->addSubview(mThresholdLine);
    if (gGlobalInfo[kGeneralShowHelp].boolValue()) bringTooltipToFront();
  }
  const double threshold = gGlobalInfo[kSettingTeslameterAlertThreshold].doubleValue();
  const double maxY = mGraphView->bounds().maxY();
  double y = std::round(TeslameterHistory::yFor(threshold, maxY, grid));
  // A threshold beyond the graph's range (or a stored value that is not a number) is out of sight.
  if (!std::isfinite(y) || y < -1) y = -1;
  if (y > maxY + 1) y = maxY + 1;
  mThresholdLine->setFrame(gfx::Rect(0, static_cast<float>(y),
                                     mGraphView->frame().size.width - mIndexView->frame().size.width, 1));
}

void TeslameterView::moveCaroView() {
  gfx::Rect f = mCaroView->frame();
  // Slides the grid left by one graph step per tick and starts over at 10 once it is more than 500
  // from there. With a step of 4 it goes from 10 down to -494, and the next tick returns it to 10.
  f.origin.x = 10 - f.origin.x > 500 ? 10 : static_cast<float>(f.origin.x - TeslameterHistory::shared().step());
  // Wide enough to cover the graph while shifted: at -494 the right edge is still at 706.
  f.size.width = 1200;
  mCaroView->setFrame(f);
}

void TeslameterView::updateSettingsChanged() {
  // A changed threshold moves the line and a changed switch adds or removes it. The scale is
  // redrawn too, since the unit may have changed.
  showThresholdLine(gGlobalInfo[kSettingTeslameterAlertEnable].boolValue());
  if (mIndexView) mIndexView->setNeedsDisplay();
}

// ---- sampling ----

void TeslameterView::initLocationManager() {
  mIsMagnetometerAvailable = dev::LocationManager::headingAvailable();
  // Without the sensor mLocationManager stays null, which is why its users test it first.
  if (!mIsMagnetometerAvailable) return;
  mLocationManager = std::make_unique<dev::LocationManager>();
  mLocationManager->setHeadingFilter(dev::LocationManager::kFilterNone);
  mLocationManager->setDesiredAccuracy(-1);
  // The manager is owned by this view, so its callback never outlives it.
  mLocationManager->onFail = [this](int code) { didFailWithError(code); };
}

void TeslameterView::start() {
  // Both the user's wish and the sensor are needed; otherwise this just marks the meter as stopped
  // and updates the button.
  if (mUserRunning && mIsMagnetometerAvailable) {
    mIsRunning = true;
    // The old timer goes before a new one is scheduled, so calling start() twice does not double
    // the sampling rate.
    mTimer.cancel();
    // The sensitivity is read here, so a new setting takes effect the next time sampling starts.
    mTimerInterval = TeslameterReading::interval(gGlobalInfo[kSettingTeslameterSensitivity]);
    if (mLocationManager) mLocationManager->startUpdatingHeading();
    if (auto* loop = core::RunLoop::main()) mTimer = loop->schedule(mTimerInterval, true, [this] { displayData(); });
  } else {
    mIsRunning = false;
  }
  updateButtonState();
}

// One tick: take the latest heading, show it, judge the alarm, then advance scale, graph and grid
// and record the line. Headings are polled at the timer's pace rather than handled as they arrive,
// so the graph moves by even steps of time.
void TeslameterView::displayData() {
  TeslameterHistory& history = TeslameterHistory::shared();
  // Taken before currentValue is overwritten below. The first tick of a new view uses 0, so no
  // movement is made from a value it never showed.
  history.previousValue = mHasShownReading ? history.currentValue : 0;
  // The conditional yields a temporary, which this reference keeps alive to the end of the method.
  // The whole tick therefore works on one heading.
  const std::optional<dev::Heading>& heading =
      mLocationManager ? mLocationManager->heading() : std::optional<dev::Heading>();
  // Live: a heading came in since updates started and they still run. A heading left over from
  // before, or repeated after updates were refused, is shown but neither recorded nor alarmed on.
  const bool live = mLocationManager && mLocationManager->hasHeadingSinceStart() && heading.has_value();
  const std::int64_t unit = gGlobalInfo[kSettingTeslameterUnit].integerValue();
  // With no heading yet the components count as zero, so the readouts show numbers and the graph
  // still advances.
  const double x = heading ? heading->x : 0, y = heading ? heading->y : 0, z = heading ? heading->z : 0;
  const TeslameterReading::Texts texts = TeslameterReading::texts(x, y, z, unit);
  mXYZLabels[0]->setText(texts.x);
  mXYZLabels[1]->setText(texts.y);
  mXYZLabels[2]->setText(texts.z);
  // The chosen unit goes to the texts and the CSV line, but not to the magnitude. Alarm, scale and
  // graph therefore work on one measure, and switching the unit does not make the curve jump.
  const float m = TeslameterReading::magnitude(x, y, z);
  mLabelArray[1]->setText(texts.value);
  mLabelArray[0]->setText(texts.unit);

  const float threshold = gGlobalInfo[kSettingTeslameterAlertThreshold].floatValue();
  if (live && TeslameterReading::alarms(m, threshold, gGlobalInfo[kSettingTeslameterAlertEnable].boolValue())) {
    const std::string sound = gGlobalInfo[kSettingTeslameterAlertSound].stringValue();
    // Choosing no sound silences the alarm but keeps the veil. This runs again on every tick while
    // the alarm lasts.
    if (sound != TeslameterReading::kNoSound) playAlarmSound(sound, kAlarmFolder, true);
    showAlertView();
  } else {
    stopAlarmSound();
    hideAlertView();
  }
  // Done after the texts are set, since the positions depend on their widths.
  layoutLabels();

  history.currentValue = m;
  mHasShownReading = true;
  // The scale moves only once an earlier positive value exists. Both values are already in the
  // shared history here, as the call is passed none.
  if (history.previousValue > 0) mFakeScrollView->danceWithValue();
  // The plot ends where the scale's column begins, so the newest points are not hidden under the
  // numbers.
  history.push(m, mGraphView->frame().size.width - mIndexView->frame().size.width);
  mGraphView->setNeedsDisplay();
  moveCaroView();

  if (live) mExport->files().appendLine(TeslameterReading::csvLine(MeterRecordingFiles::now(), x, y, z, unit));
}

// The veil is the alarm's only state: there is no separate flag, so hiding it also ends
// isAlarming().
bool TeslameterView::isAlarming() const { return mAlertView && !mAlertView->isHidden(); }

void TeslameterView::showAlertView() {
  // Made at the first alarm, and again after showThresholdLine() has dropped it. It is a child of
  // this view rather than of the layout view, so it covers the buttons too.
  if (!mAlertView) {
    mAlertView = ui::allocate<ui::ImageView>();
    mAlertView->initWithFrame(bounds());
    mAlertView->setBackgroundColor(kVeilColor);
    // Touches pass through the veil, so the meter can still be stopped while it is red.
    mAlertView->setUserInteractionEnabled(false);
    mAlertView->setHidden(true);
    addSubview(mAlertView);
  }
  // Repeated on each call, because the veil may since have been covered by another subview.
  bringSubviewToFront(mAlertView.get());
  mAlertView->setHidden(false);
}

void TeslameterView::hideAlertView() {
  if (mAlertView) mAlertView->setHidden(true);
}

void TeslameterView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  if (!mIsMagnetometerAvailable || !mLayoutView || !mLedFrameView) return;
  const ui::Touch* touch = touches.anyObject();
  // The LED screen's frame is in the layout view's coordinates, so the touch is asked for in the
  // same ones.
  if (!touch || !mLedFrameView->frame().contains(touch->locationInView(mLayoutView.get()))) return;
  const bool mG = TeslameterReading::isMilliGauss(gGlobalInfo[kSettingTeslameterUnit].integerValue());
  // Stored as 1 for mG and 0 for the other unit, so a tap flips between them.
  gGlobalInfo.set(kSettingTeslameterUnit, core::Value(static_cast<std::int64_t>(mG ? 0 : 1)));
  saveGlobalInfoOnly();
  if (soundEnabled()) playClickSound();
  // The new unit is saved before it is announced. This view's own observer redraws the scale; the
  // LED texts are rewritten by displayData().
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
}

void TeslameterView::didFailWithError(int code) {
  // Errors other than a refusal are ignored and sampling goes on. After a refusal the heading
  // updates end but the timer keeps ticking, which is why displayData() tells live headings from
  // old ones.
  if (code != dev::kLocationErrorDenied) return;
  // The platform's own alert, without a delegate: OK only takes it away.
  ui::AlertView::make("Error", kLocationErrorMessage, {"OK"})->show();
  if (mLocationManager) mLocationManager->stopUpdatingHeading();
}

void TeslameterView::onStartStop() {
  if (!mIsMagnetometerAvailable) return;
  if (soundEnabled()) playBeepSound(1.0f);
  const bool wasRunning = mUserRunning;
  // Flipped before the branch, because resume() does nothing unless this flag is already true.
  mUserRunning = !mUserRunning;
  if (wasRunning) {
    pause();
    hideAlertView();
  } else {
    resume();
  }
}

// Stops the sampling but not the user's wish to run, so resume() can bring it back. Veil and sound
// are ended here because, with the timer gone, no tick would come to clear them.
void TeslameterView::pause() {
  mIsRunning = false;
  mTimer.cancel();
  if (mLocationManager) mLocationManager->stopUpdatingHeading();
  updateButtonState();
  hideAlertView();
  stopAlarmSound();
}

void TeslameterView::resume() {
  // A meter the user has stopped stays stopped when the shell or the export resumes it.
  if (mUserRunning) start();
}

// ---- export ----

void TeslameterView::openActionView() {
  if (!mLayoutView || !mGraphLedScreen) return;
  // The graph screen is nested in the panel, so its rectangle is converted to the layout view the
  // panel opens in.
  mExport->openActionView(*mLayoutView, mGraphLedScreen->convertRectToView(mGraphLedScreen->bounds(), mLayoutView.get()));
}
