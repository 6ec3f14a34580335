// The metronome's screen, its beats and its controls.
#include "TimeTools/MetronomeView.h"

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
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Common/NinePatchImageView.h"
#include "Common/PortraitTurn.h"
#include "Common/TooltipView.h"
#include "Common/UIDeviceHardware.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "Platform/Core/Format.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/TouchSet.h"
#include "TimeTools/FractionLabel.h"
#include "TimeTools/MetronomeFlashView.h"
#include "TimeTools/MetronomeLayout.h"
#include "TimeTools/MetronomeSettings.h"
#include "TimeTools/MetronomeVolumeControl.h"
#include "TimeTools/MetronomeWheelView.h"
#include "TimeTools/Setlist.h"
#include "TimeTools/TapView.h"
#include "TimeTools/TempoPadEntry.h"
#include "TimeTools/StreamBeatSource.h"

namespace {

// Builds the metronome's screen and keeps it in step with the beat engine. The stored settings are
// the shared state: controls and popups write them, and the read-out, nodes and engine reread
// them. The engine asks for the current pattern and reports each tick heard; the plan turns that
// into a tick description, which lights nodes and drives the flash. The tempo pad and the popups
// stop the engine but leave mIsPlaying set, so that closing them can resume the run. Views must be
// detached before resuming, because an open pad or popup blocks it.
const gfx::Color kReadoutBlue = gfx::Color::fromRGBA8(109, 160, 226, 255);
const gfx::Color kMainLedBlue = gfx::Color::fromRGBA8(77, 128, 179, 255);
constexpr const char* kStartImage = "metronome_button_start.png";
constexpr const char* kStopImage = "metronome_button_stop.png";

bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }
float dimen(const char* key) { return static_cast<float>(dimenInt(key)); }
// A button takes half its picture's height: a 40 by 80 picture gives a 40 by 40 button.
gfx::Size halfHeight(const gfx::Image& image) { return {image.size().width, image.size().height / 2}; }
// Callers divide by the result, so a scale of zero or less becomes 1.
float screenScale() {
  const float s = ui::Screen::main().scale();
  return s > 0 ? s : 1.0f;
}
// The indices run left, top, right, bottom; a picture without insets counts as having no border.
float inset(const std::optional<NinePatchSizes>& insets, int i) {
  return insets ? (*insets)[static_cast<std::size_t>(i)] : 0.0f;
}
// A touch may have no view, and one on a child counts as being on the parent.
bool within(const ui::Touch& touch, const ui::View& v) {
  ui::View* hit = touch.view();
  return hit && (hit == &v || hit->isDescendantOf(&v));
}

}  // namespace

MetronomeView::~MetronomeView() {
  // Observers and beats go first, so nothing reaches a view being taken apart.
  for (auto& o : mObservers) o = core::Subscription();
  if (mBeatSource) {
    // Stopping hands over the ticks heard so far: none may reach a view being taken apart.
    mBeatSource->onTickHeard = nullptr;
    mBeatSource->stop();
  }
  // A pad still open or on its way out must not call back into this view.
  if (mNumpadView) mNumpadView->setDelegate({});
  // The next screen reads the setlist file again.
  Setlist::reset();
}

// The order matters: initInfo sets the tempo that initSubviews writes into the read-out, and the
// turn comes last because it acts on the finished view.
void MetronomeView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setTile(true);
  setTag(kToolViewTag);
  initInfo();
  initNotifications();
  initSubviews();
  mViewOrientation = core::DeviceOrientation::Portrait;
  rotateViewToOrientation(core::DeviceOrientation::Portrait, false);
}

void MetronomeView::initInfo() {
  Setlist::load();
  mBPM = MetronomeSettings::bpm();
  mPlan.reset();
  mIsPlaying = false;
  mEditIndex = 1;
  mIsLocked = false;
  // A source set before initialisation is kept, so another engine can be supplied in advance.
  if (!mBeatSource) setBeatSource(std::make_unique<StreamBeatSource>());
}

// A null source is refused, so once set the engine stays set and later calls use it unchecked. The
// old engine stops before it is replaced, and the new one gets its callbacks before anything can
// start it.
void MetronomeView::setBeatSource(std::unique_ptr<MetronomeBeatSource> source) {
  if (!source) return;
  if (mBeatSource) mBeatSource->stop();
  mBeatSource = std::move(source);
  mBeatSource->pattern = [this] { return currentPattern(); };
  mBeatSource->onTickHeard = [this](int s, int b) { onTickHeard(s, b); };
}

void MetronomeView::initNotifications() {
  auto& center = core::NotificationCenter::defaultCenter();
  mObservers[0] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[1] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });
  mObservers[2] = center.addObserver(ui::Device::kOrientationDidChangeNotification,
                                     [this](const core::Notification& n) { onOrientationChanged(n); });
  mObservers[3] = center.addObserver(kNotifyUpdateFlashState, [this](const core::Notification&) { onUpdateFlashState(); });
  // The wheel reports through this notification with the tempo already stored; changeBPM rereads
  // it from the settings.
  mObservers[4] = center.addObserver(kNotifyUpdateWhenFinishRotateWheel, [this](const core::Notification&) { changeBPM(); });
}

void MetronomeView::initImages() {
  mBlueGlowedImage = loadImageWithName("metronome_beat_blue_glowed.png");
  mBlueDimmedImage = loadImageWithName("metronome_beat_blue_dimmed.png");
  mOrangeGlowedImage = loadImageWithName("metronome_beat_orange_glowed.png");
  mOrangeDimmedImage = loadImageWithName("metronome_beat_orange_dimmed.png");
}

std::shared_ptr<ui::Button> MetronomeView::makeButton(const std::string& image, ui::View& parent) {
  const gfx::Image picture = loadImageWithName(image);
  auto button = ui::make<ui::Button>(gfx::Rect({0, 0}, halfHeight(picture)));
  button->setBackgroundColor(gfx::Color::clear());
  setBackgroundImage(*button, picture);
  parent.addSubview(button);
  return button;
}

void MetronomeView::setButtonImage(ui::Button& button, const std::string& image) {
  setBackgroundImage(button, loadImageWithName(image));
}

void MetronomeView::setStartStopImage(const std::string& image) {
  // The name of the picture shown is remembered, so the repeated calls made while starting and
  // stopping do not load it again.
  if (!mStartStopButton || mStartStopImage == image) return;
  mStartStopImage = image;
  setButtonImage(*mStartStopButton, image);
}

float MetronomeView::calculateButtonSpace() const {
  // This is the same formula initSubviews uses for the read-out's width; the two must change
  // together, or the buttons are spaced for a read-out of another size. A picture 22 points wide
  // gives (22 - 2) * 3.5 = 70.
  const float ledW = (loadImageWithName("led_screen_hole_small_ninepatch.png").size().width - 2) * 3.5f;
  const float b = loadImageWithName("button_info.png").size().width;
  return MetronomeLayout::buttonSpace(bounds().size.width, ledW, b, dimen("GENERAL_BUTTON_SPACE"),
                                      dimen("METRONOME_LED_SCREEN_LEFT_MARGIN"));
}

void MetronomeView::initSubviews() {
  const float W = bounds().size.width;
  const float vm = dimen("GENERAL_BUTTON_VMARGIN");
  // Everything except the flash overlay lives in this view, which lets the overlay cover the whole
  // screen as a sibling in front.
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);

  // The top row, counted from the right.
  const float s = std::trunc(calculateButtonSpace());
  mMenuButton = makeButton("button_menu.png", *mLayoutView);
  mMenuButton->addTarget(this, &MetronomeView::onMenu, ui::ControlEvent::TouchUpInside);
  mInfoButton = makeButton("button_info.png", *mLayoutView);
  mInfoButton->setTag(kInfoButtonTag);
  mInfoButton->addTarget(this, &MetronomeView::onInfo, ui::ControlEvent::TouchUpInside);
  mLoadButton = makeButton("button_setlist_load.png", *mLayoutView);
  mSaveButton = makeButton("button_setlist_save.png", *mLayoutView);
  mLockButton = makeButton(mIsLocked ? "button_lock.png" : "button_unlock.png", *mLayoutView);
  int k = 1;
  for (ui::Button* b : {mMenuButton.get(), mInfoButton.get(), mLoadButton.get(), mSaveButton.get(), mLockButton.get()}) {
    // Each button steps left by one gap and one width: with W 320, a gap of 8 and buttons 40 wide,
    // the first lands at 272 and the second at 224. The row is even only while the pictures share
    // one width.
    setPos(*b, {W - static_cast<float>(k) * (s + b->bounds().size.width), vm});
    // Load, save and lock share one handler that tells them apart by address; the first two
    // buttons already have their own.
    if (k >= 3) b->addTarget(this, &MetronomeView::toggleButton, ui::ControlEvent::TouchUpInside);
    ++k;
  }
  const float menuH = mMenuButton->bounds().size.height;

  // The panel under the top row.
  const float frameY = 2 * vm + menuH;
  mFrameView = ui::make<NinePatchImageView>(gfx::Rect(0, frameY, W, mLayoutView->bounds().size.height - frameY));
  mFrameView->setImageName("tile_base.png");
  mLayoutView->addSubview(mFrameView);
  const auto& content = mFrameView->getContentSizes();
  const float l = inset(content, 0), t = inset(content, 1), r = inset(content, 2), bt = inset(content, 3);
  const float Fw = mFrameView->bounds().size.width, Fh = mFrameView->bounds().size.height;

  const gfx::Size tap = TapView::faceSize();
  mTapButton = ui::make<TapView>(gfx::Rect(l, Fh - bt - tap.height, tap.width, tap.height));
  mFrameView->addSubview(mTapButton);

  mStartStopButton = makeButton(kStartImage, *mFrameView);
  mStartStopImage = kStartImage;
  const gfx::Size start = mStartStopButton->bounds().size;
  setPos(*mStartStopButton, {Fw - r - start.width, Fh - bt - start.height});
  mStartStopButton->addTarget(this, &MetronomeView::toggleButton, ui::ControlEvent::TouchUpInside);

  // The tempo read-out.
  const gfx::Image hole = loadImageWithName("led_screen_hole_small_ninepatch.png");
  const float ledW = (hole.size().width - 2) * 3.5f;
  // Two device pixels are taken off, which is 1 point at a scale of 2.
  const float h = hole.size().height - 2 / screenScale();
  const float m = dimen("METRONOME_LED_SCREEN_LEFT_MARGIN");
  mLedFrameView = ui::make<LedScreenView>(gfx::Rect(m, vm + (menuH - h) / 2, ledW, h));
  mLedFrameView->setUserInteractionEnabled(true);
  mLayoutView->addSubview(mLedFrameView);

  const float valueSize = dimen("METRONOME_LED_SCREEN_VALUE_FONT_SIZE");
  const float unitSize = dimen("METRONOME_LED_SCREEN_UNIT_FONT_SIZE");
  // Three wide digits reserve room for any tempo up to the limit of 208; layoutLabels later
  // shrinks the box to the real text.
  const gfx::Size valueBox = LedReadout::font(valueSize).measure("888");
  const gfx::Size unitBox = LedReadout::font(unitSize).measure("888");
  const float tl = inset(mLedFrameView->getContentSizes(), 1);
  // The value is centred in the height between equal top and bottom insets: 40 high with insets of
  // 4 and text 24 high gives 4 + 4 = 8.
  const float y0 = (h - 2 * tl - valueBox.height) / 2 + tl;
  mLabelArray[0] = LedReadout::makeLabel<UILabel_VerticalAlignmentSupported>(unitSize, gfx::TextAlignment::Left,
                                                                            gfx::Rect(0, y0 + 2, unitBox.width, unitBox.height));
  mLabelArray[0]->setText("BPM");
  mLabelArray[1] = LedReadout::makeLabel<UILabel_VerticalAlignmentSupported>(valueSize, gfx::TextAlignment::Right,
                                                                            gfx::Rect(0, y0, valueBox.width, valueBox.height));
  mLabelArray[1]->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignMiddle);
  mLabelArray[1]->setText(core::format("%d", mBPM));
  for (auto& label : mLabelArray) {
    // Touches pass through the labels to the frame, which touchesBegan tests and which the lock
    // and modal states switch off.
    label->setUserInteractionEnabled(false);
    mLedFrameView->addSubview(label);
  }
  layoutLabels();

  // The main LED screen at the top of the panel.
  const float pictureH = loadImageWithName("led_screen_hole_ninepatch.png").size().height;
  mMainLedScreen = ui::make<DotHoleScreenView>(
      gfx::Rect(l, t, Fw - 2 * l, MetronomeLayout::mainLedHeight(pictureH, screenScale(), UIDeviceHardware::isSmallScreen())));
  mMainLedScreen->setUserInteractionEnabled(true);
  mFrameView->addSubview(mMainLedScreen);
  initMainLedScreen();

  // The volume slider under it.
  const float sliderH = loadImageWithName("metronome_volume_slider.png").size().height;
  const gfx::Rect led = mMainLedScreen->frame();
  mVolumeControl = ui::make<MetronomeVolumeControl>(gfx::Rect(l, led.maxY(), Fw - 2 * l, (sliderH - 2 / screenScale()) * 1.5f));
  mVolumeControl->slider().setValue(MetronomeSettings::volume());
  mVolumeControl->slider().addTarget(this, &MetronomeView::slideVolume, ui::ControlEvent::ValueChanged);
  mFrameView->addSubview(mVolumeControl);

  // The subdivision button under the slider's left end.
  const gfx::Rect vol = mVolumeControl->frame();
  const gfx::Image subImage = loadImageWithName("metronome_button_sub_div.png");
  const gfx::Size sub = halfHeight(subImage);
  mSubdivisionButton = makeButton("metronome_button_sub_div.png", *mFrameView);
  setPos(*mSubdivisionButton, {vol.minX(), vol.maxY()});
  mSubdivisionButton->addTarget(this, &MetronomeView::openSubdivisionListView, ui::ControlEvent::TouchUpInside);
  mSubdivisionButtonLabel = ui::make<ui::Label>(gfx::Rect(0, -2, sub.width, sub.height));
  mSubdivisionButtonLabel->setFont(gfx::Font("MusiSync", 19));
  mSubdivisionButtonLabel->setBackgroundColor(gfx::Color::clear());
  mSubdivisionButtonLabel->setTextColor(gfx::Color::white());
  mSubdivisionButtonLabel->setTextAlignment(gfx::TextAlignment::Center);
  mSubdivisionButtonLabel->setAdjustsFontSizeToFitWidth(true);
  // The 19 point font may shrink to 12 points, no further, when a glyph string is too wide.
  mSubdivisionButtonLabel->setMinimumScaleFactor(12.0f / 19.0f);
  mSubdivisionButtonLabel->setUserInteractionEnabled(false);
  mSubdivisionButton->addSubview(mSubdivisionButtonLabel);
  updateSubdivisionButtonLabel();

  // The wheel, centred between the slider and the start/stop button, behind the rest.
  const float vb = vol.maxY(), sb = mStartStopButton->frame().maxY();
  // The wheel is a square as wide as the screen and may be taller than the gap it is centred in.
  // With the gap from 200 to 440 and W 320 it starts at 160 and overlaps both neighbours, so it
  // goes to the back to leave their touches and drawing in front.
  mWheelView = ui::make<MetronomeWheelView>(gfx::Rect(0, vb + (sb - vb - W) / 2, W, W));
  mFrameView->addSubview(mWheelView);
  sendToBack(*mWheelView);

  // Help comes after all the controls exist, since its tips take their positions from them.
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();
  if (gGlobalInfo[kSettingMetronomeFlashEnable].boolValue()) initFlashView();
}

void MetronomeView::layoutLabels() {
  if (!mLedFrameView) return;
  const float Wl = mLedFrameView->bounds().size.width;
  const float right = inset(mLedFrameView->getContentSizes(), 2);
  for (auto& label : mLabelArray) {
    gfx::Rect f = label->frame();
    // The generous width of 500 lets the text report its natural size instead of being cut.
    f.size = label->sizeThatFits({500, f.size.height});
    label->setFrame(f);
  }
  // The unit is placed first because the value hangs off its left edge. In a frame 100 wide with
  // an inset of 6, a 20 point unit spans 74 to 94 and the value ends at 71.
  setRight(*mLabelArray[0], Wl - right);
  setRight(*mLabelArray[1], mLabelArray[0]->frame().minX() - 3);
}

void MetronomeView::showBPM() {
  mLabelArray[1]->setText(core::format("%d", mBPM));
  // The text changes width between, say, 99 and 100, so the value must be aligned to the unit
  // again.
  layoutLabels();
}

void MetronomeView::initMainLedScreen() {
  const auto insets = mMainLedScreen->getContentSizes();
  const float L = inset(insets, 0), T = inset(insets, 1), R = inset(insets, 2), B = inset(insets, 3);
  (void)R;
  const gfx::Size size = mMainLedScreen->bounds().size;
  const float Hm = size.height, My = Hm / 2;

  const gfx::Font notice("EurostileLT", dimen("METRONOME_MAIN_LED_NOTICE_FONT_SIZE"));
  mNoticeLabel = ui::make<ui::Label>(gfx::Rect(L, T, size.width - 2 * L, notice.measure(kNotice).height));
  mNoticeLabel->setFont(notice);
  mNoticeLabel->setTextAlignment(gfx::TextAlignment::Center);
  mNoticeLabel->setBackgroundColor(gfx::Color::clear());
  mNoticeLabel->setTextColor(kMainLedBlue.withAlpha(0.6f));
  mNoticeLabel->setText(kNotice);
  mMainLedScreen->addSubview(mNoticeLabel);

  const gfx::Font fraction("Fraction", dimen("METRONOME_MAIN_LED_METER_FONT_SIZE"));
  const gfx::Size x = fraction.measure("x");
  for (auto& label : mMeterLabel) {
    // Both labels get the same frame, so the numerator and denominator glyphs are drawn over each
    // other to form one fraction. The frame is centred in the upper half, between the top inset
    // and the middle.
    label = ui::make<FractionLabel>(gfx::Rect(L + 3, T + (My - T - x.height) / 2, x.width, x.height));
    label->setFont(fraction);
    label->setTextAlignment(gfx::TextAlignment::Left);
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextColor(kMainLedBlue);
    mMainLedScreen->addSubview(label);
  }
  updateMeterLabel();

  const gfx::Font music("MusiSync", dimen("METRONOME_MAIN_LED_MUSIC_FONT_SIZE"));
  const gfx::Size y = music.measure("y");
  // The subdivision glyph is centred in the lower half, between the middle and the bottom inset.
  mSubdivisionLabel = ui::make<ui::Label>(gfx::Rect(L + 3, My + ((Hm - B) - My - y.height) / 2, y.width, y.height));
  mSubdivisionLabel->setFont(music);
  mSubdivisionLabel->setTextAlignment(gfx::TextAlignment::Center);
  mSubdivisionLabel->setBackgroundColor(gfx::Color::clear());
  mSubdivisionLabel->setTextColor(kMainLedBlue);
  mSubdivisionLabel->setText(MetronomeLayout::subdivisionGlyph(MetronomeSettings::subdivision()));
  mMainLedScreen->addSubview(mSubdivisionLabel);

  const int meter = MetronomeSettings::meter(), subdivision = MetronomeSettings::subdivision();
  const gfx::Size node = mOrangeDimmedImage.size();
  const float beatX = mMeterLabel[0]->frame().maxX();
  // All nodes are made up front and those past the meter hidden, so a new meter needs no new
  // views. The node count must cover the highest meter, because the beat code indexes up to the
  // meter without a check. The x given here is provisional; layoutMeterNodes spreads the nodes out
  // at the end.
  for (int i = 0; i < kBeatNodeCount; ++i) {
    auto& view = mNodeBlue[static_cast<std::size_t>(i)];
    view = ui::make<ui::ImageView>(gfx::Rect(beatX, T + (My - T - node.height) / 2, node.width, node.height));
    view->setImage(ui::StretchableImage(i == 0 ? mOrangeDimmedImage : mBlueDimmedImage));
    view->setHighlightedImage(ui::StretchableImage(i == 0 ? mOrangeGlowedImage : mBlueGlowedImage));
    view->setHidden(i >= meter);
    mMainLedScreen->addSubview(view);
  }
  // With a single beat, a highlighted node would simply stay lit. This bright copy lies over the
  // first node, transparent until a tick makes it blink, and is hidden for other meters.
  mBlinkNodeView[0] = ui::make<ui::ImageView>(mNodeBlue[0]->frame());
  mBlinkNodeView[0]->setImage(ui::StretchableImage(mOrangeGlowedImage));
  mBlinkNodeView[0]->setHidden(meter != 1);
  mBlinkNodeView[0]->setAlpha(0);
  mMainLedScreen->addSubview(mBlinkNodeView[0]);

  const gfx::Size half{node.width / 2, node.height / 2};
  const float subX = mSubdivisionLabel->frame().maxX();
  for (int i = 0; i < kSubdivisionNodeCount; ++i) {
    auto& view = mNodeOrange[static_cast<std::size_t>(i)];
    view = ui::make<ui::ImageView>(gfx::Rect(subX, My + (My - T - half.height) / 2, half.width, half.height));
    view->setImage(ui::StretchableImage(mBlueDimmedImage));
    view->setHighlightedImage(ui::StretchableImage(mBlueGlowedImage));
    view->setHidden(i >= subdivision);
    mMainLedScreen->addSubview(view);
  }
  // The same arrangement as for the beats: a bright copy over the first subdivision node, shown
  // when there is no subdivision to step through.
  mBlinkNodeView[1] = ui::make<ui::ImageView>(mNodeOrange[0]->frame());
  mBlinkNodeView[1]->setImage(ui::StretchableImage(mBlueGlowedImage));
  mBlinkNodeView[1]->setHidden(subdivision != 1);
  mBlinkNodeView[1]->setAlpha(0);
  mMainLedScreen->addSubview(mBlinkNodeView[1]);

  layoutMeterNodes();
}

void MetronomeView::updateMeterLabel() {
  const int meter = MetronomeSettings::meter();
  mMeterLabel[0]->setText(MetronomeLayout::numeratorGlyph(meter));
  // The denominator glyph depends on the meter as well as the note value, so both labels are
  // rewritten when either changes.
  mMeterLabel[1]->setText(MetronomeLayout::denominatorGlyph(MetronomeSettings::noteValue(), meter));
}

void MetronomeView::layoutMeterNodes() {
  const float Wm = mMainLedScreen->bounds().size.width;
  const float R = inset(mMainLedScreen->getContentSizes(), 2);
  const int meter = MetronomeSettings::meter();
  // The nodes start at the right edge of the meter glyph, and the meter decides their spacing, so
  // this has to run after every change of meter.
  const float beatW = mNodeBlue[0]->bounds().size.width, beatX0 = mMeterLabel[0]->frame().maxX();
  for (int i = 0; i < kBeatNodeCount; ++i) {
    ui::ImageView& node = *mNodeBlue[static_cast<std::size_t>(i)];
    setX(node, MetronomeLayout::nodeX(beatX0, Wm, R, meter, beatW, i));
    node.setHidden(i >= meter);
  }
  // The blink copy must follow the first node, whose x may just have moved.
  mBlinkNodeView[0]->setFrame(mNodeBlue[0]->frame());
  mBlinkNodeView[0]->setHidden(meter != 1);

  const int subdivision = MetronomeSettings::subdivision();
  const float subW = mNodeOrange[0]->bounds().size.width, subX0 = mSubdivisionLabel->frame().maxX();
  for (int i = 0; i < kSubdivisionNodeCount; ++i) {
    ui::ImageView& node = *mNodeOrange[static_cast<std::size_t>(i)];
    setX(node, MetronomeLayout::nodeX(subX0, Wm, R, subdivision, subW, i));
    node.setHidden(i >= subdivision);
  }
  mBlinkNodeView[1]->setFrame(mNodeOrange[0]->frame());
  mBlinkNodeView[1]->setHidden(subdivision != 1);
}

void MetronomeView::updateSubdivisionButtonLabel() {
  const int subdivision = MetronomeSettings::subdivision();
  mSubdivisionButtonLabel->setText(MetronomeLayout::subdivisionGlyph(subdivision));
  setPos(*mSubdivisionButtonLabel, MetronomeLayout::subdivisionButtonLabelOrigin(subdivision));
}

// The new counts are laid out before the beat state is cleared, and the next start begins at the
// first beat, since an old position may lie outside the new pattern.
void MetronomeView::changeNode() {
  mSubdivisionLabel->setText(MetronomeLayout::subdivisionGlyph(MetronomeSettings::subdivision()));
  layoutMeterNodes();
  resetBeatState();
}

void MetronomeView::updateScreen() {
  updateSubdivisionButtonLabel();
  updateMeterLabel();
  changeNode();
}

void MetronomeView::setDisplayBPMLabel(bool editing) {
  UILabel_VerticalAlignmentSupported& value = *mLabelArray[static_cast<std::size_t>(mEditIndex)];
  // While the pad is open the value is shown inverted, white on blue, to mark it as being edited.
  value.setBackgroundColor(editing ? kReadoutBlue : gfx::Color::clear());
  value.setTextColor(editing ? gfx::Color::white() : kReadoutBlue);
}

void MetronomeView::onOrientationChanged(const core::Notification& notification) {
  const core::DeviceOrientation orientation = PortraitTurn::fromNotification(notification);
  // Landscape and other positions are ignored, so the screen keeps its last portrait turn.
  if (core::isPortrait(orientation)) rotateViewToOrientation(orientation, true);
}

void MetronomeView::rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) {
  // The orientation is recorded only when the turn reports success, so a refused turn leaves the
  // old one standing.
  if (PortraitTurn::apply(*this, orientation, animated, kRotateAnimation)) mViewOrientation = orientation;
}

// ---- beats ----

BeatPlan::Pattern MetronomeView::currentPattern() const {
  BeatPlan::Pattern p;
  p.subdivision = MetronomeSettings::subdivision();
  p.meter = MetronomeSettings::meter();
  // The flash choices come from the copies taken at the start of the run, while meter, subdivision
  // and silent sounds are read afresh on each call.
  p.flashEnabled = mCacheFlashEnable;
  p.flashOnFirstBeat = mCacheFlashOnFirstBeat;
  const char* keys[] = {kSettingMetronomeSoundFirstBeat, kSettingMetronomeSoundMainBeat, kSettingMetronomeSoundSubBeat};
  // The keys follow the order first beat, main beat, subdivision, and the stored text must match
  // exactly to silence one.
  for (std::size_t i = 0; i < 3; ++i) p.silent[i] = gGlobalInfo[keys[i]].stringValue() == "No sound";
  return p;
}

void MetronomeView::startMetronome() {
  // Both flash settings are frozen for the run, so a change made on the settings page shows at the
  // next start.
  mCacheFlashEnable = gGlobalInfo[kSettingMetronomeFlashEnable].boolValue();
  mCacheFlashOnFirstBeat = gGlobalInfo[kSettingMetronomeFlashType].stringValue() == "First Beat";
  setStartStopImage(kStopImage);
  const int bpm = MetronomeSettings::bpm();
  // Kept for the ticks to come, which use it for the plan and for the length of the blinks, so it
  // must be set before the engine starts.
  mSubDuration = BeatPlan::subDuration(bpm, MetronomeSettings::subdivision());
  // A run already going is replaced, never doubled.
  mBeatSource->start(bpm, mPlan.subdivCount(), mPlan.beatCount());
}

// Neither mIsPlaying nor the plan is touched here. That makes this a hold as well as a stop:
// resume can pick the run up, and toggleButton clears both when the user really ends it.
void MetronomeView::stopMetronome() {
  mBeatSource->stop();
  saveGlobalInfoOnly();
  setStartStopImage(kStartImage);
  hideFlashView();
}

void MetronomeView::onTickHeard(int subdivisionIndex, int beatIndex) {
  // The plan is moved to the tick that was heard before it works out what to show, so the lights
  // follow the sound and not what the engine has prepared ahead.
  mPlan.resumeAt(subdivisionIndex, beatIndex);
  const BeatPlan::Tick tick = mPlan.next(currentPattern(), mSubDuration);
  if (tick.blinkBeatNode) blinkBeatNode();
  runNode(tick);
}

// The fade runs from the present alpha, so a caller wanting a full blink sets alpha to 1 first.
void MetronomeView::fadeOut(ui::View& view, const char* animation, float seconds) {
  ui::View::beginAnimations(animation);
  ui::View::setAnimationDuration(seconds);
  view.setAlpha(0);
  ui::View::commitAnimations();
}

void MetronomeView::runNode(const BeatPlan::Tick& tick) {
  const int subdivision = MetronomeSettings::subdivision(), meter = MetronomeSettings::meter();
  for (int i = 0; i < subdivision; ++i) {
    // With three subdivisions, index 1 lights the middle node and darkens the others. A single
    // subdivision never highlights and blinks its bright copy instead.
    mNodeOrange[static_cast<std::size_t>(i)]->setHighlighted(subdivision != 1 && i == tick.subdivisionIndex);
  }
  if (subdivision == 1) blinkSubdivisionNode();
  for (int i = 0; i < meter; ++i) {
    mNodeBlue[static_cast<std::size_t>(i)]->setHighlighted(meter != 1 && i == tick.beatIndex);
  }
  if (!mCacheFlashEnable) return;
  showFlashView();
  // The overlay can be missing although the run began with flashing on: switching it off on the
  // settings page removes the view mid-run.
  if (!mFlashView) return;
  switch (tick.flash) {
    case BeatPlan::FlashAction::Flash:
      // A flash jumps to full brightness and then fades, while a dim fades on from whatever
      // brightness is left.
      mFlashView->setAlpha(1);
      fadeOut(*mFlashView, kDimAnimation, tick.flashSeconds);
      break;
    case BeatPlan::FlashAction::Dim:
      fadeOut(*mFlashView, kDimAnimation, tick.flashSeconds);
      break;
    case BeatPlan::FlashAction::None:
      break;
  }
}

void MetronomeView::blinkBeatNode() {
  mBlinkNodeView[0]->setAlpha(1);
  // Half a subdivision is short enough for the blink to be gone before the next tick arrives.
  fadeOut(*mBlinkNodeView[0], kBlinkBeatAnimation, 0.5f * mSubDuration);
}

void MetronomeView::blinkSubdivisionNode() {
  mBlinkNodeView[1]->setAlpha(1);
  fadeOut(*mBlinkNodeView[1], kBlinkSubdivisionAnimation, 0.5f * mSubDuration);
}

void MetronomeView::resetBeatState() {
  mPlan.reset();
  const int subdivision = MetronomeSettings::subdivision(), meter = MetronomeSettings::meter();
  // Only nodes below the present counts are cleared. After a change from 4 beats to 2, the fourth
  // may stay highlighted, but it is hidden, and the reset that follows a return to 4 clears it.
  for (int i = 0; i < subdivision; ++i) mNodeOrange[static_cast<std::size_t>(i)]->setHighlighted(false);
  mBlinkNodeView[1]->setAlpha(0);
  for (int i = 0; i < meter; ++i) mNodeBlue[static_cast<std::size_t>(i)]->setHighlighted(false);
  mBlinkNodeView[0]->setAlpha(0);
}

// mIsPlaying stays set, which is what lets resume tell a held run from one the user stopped.
void MetronomeView::pause() { stopMetronome(); }

void MetronomeView::resume() {
  // The pad and the popups hold the engine until they close, and their close resumes it.
  if (!mIsPlaying || mNumpadView || popupOpen()) return;
  startMetronome();
}

void MetronomeView::changeBPM() {
  // The read-out is updated even when nothing plays; the checks below concern the engine alone.
  mBPM = MetronomeSettings::bpm();
  showBPM();
  // Only a run going at another tempo starts over: a wheel sample that snaps to the same tempo
  // adds no click, and a held engine picks the tempo up when it resumes.
  if (!mIsPlaying || mNumpadView || popupOpen() || !mBeatSource->isRunning()) return;
  if (mBeatSource->runningBPM() == mBPM) return;
  startMetronome();
}

void MetronomeView::onUpdateFlashState() {
  if (gGlobalInfo[kSettingMetronomeFlashEnable].boolValue()) {
    initFlashView();
  } else {
    removeFlashView();
  }
}

void MetronomeView::initFlashView() {
  // The settings notification and initSubviews both come here, so a second call must not stack
  // another overlay.
  if (mFlashView) return;
  mFlashView = ui::make<MetronomeFlashView>(bounds());
  // It starts hidden because a visible overlay in front would cover the controls while nothing
  // plays.
  mFlashView->setHidden(true);
  addSubview(mFlashView);
}

void MetronomeView::removeFlashView() {
  if (!mFlashView) return;
  mFlashView->removeFromSuperview();
  mFlashView.reset();
}

void MetronomeView::showFlashView() {
  if (!mFlashView) return;
  // This runs on every tick of a flashing run, so the subviews are reordered only if something has
  // come in front since.
  if (subviews().empty() || subviews().back().get() != mFlashView.get()) bringToFront(*mFlashView);
  mFlashView->setHidden(false);
}

void MetronomeView::hideFlashView() {
  // The view is kept for the next run; removal is left to switching the setting off.
  if (mFlashView) mFlashView->setHidden(true);
}

// ---- controls ----

void MetronomeView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

void MetronomeView::onInfo() {
  if (soundEnabled()) playClickSound();
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void MetronomeView::toggleButton(ui::Control& button) {
  if (&button == mLoadButton.get()) {
    if (soundEnabled()) playClickSound();
    openLoadView();
  } else if (&button == mSaveButton.get()) {
    if (soundEnabled()) playClickSound();
    openSaveView();
  } else if (&button == mLockButton.get()) {
    if (soundEnabled()) playLockSound();
    mIsLocked = !mIsLocked;
    setButtonImage(*mLockButton, mIsLocked ? "button_lock.png" : "button_unlock.png");
    applyLockState(mIsLocked);
  } else if (&button == mStartStopButton.get()) {
    // The beep marks stopping only, so it is decided before the flag changes.
    if (mIsPlaying && soundEnabled()) playBeepSound(1.0f);
    if (mIsPlaying) {
      stopMetronome();
      // The reset has to follow the stop: stopping hands over the last ticks heard, and these
      // would light nodes and move the plan again.
      resetBeatState();
      mIsPlaying = false;
      setStartStopImage(kStartImage);
    } else {
      startMetronome();
      mIsPlaying = true;
      // startMetronome has already put this picture up, so the name check makes the call do
      // nothing.
      setStartStopImage(kStopImage);
    }
    saveGlobalInfoOnly();
  }
}

// Start/stop, volume, menu and the lock button are left out of the list, so a locked metronome can
// still be run and unlocked.
void MetronomeView::applyLockState(bool locked) {
  const bool on = !locked;
  for (ui::View* v : {static_cast<ui::View*>(mLedFrameView.get()), static_cast<ui::View*>(mSaveButton.get()),
                      static_cast<ui::View*>(mLoadButton.get()), static_cast<ui::View*>(mInfoButton.get()),
                      static_cast<ui::View*>(mMainLedScreen.get()), static_cast<ui::View*>(mSubdivisionButton.get()),
                      static_cast<ui::View*>(mWheelView.get()), static_cast<ui::View*>(mTapButton.get())}) {
    v->setUserInteractionEnabled(on);
  }
}

void MetronomeView::doModal(bool modal) {
  // Unlike the lock, the modal state also takes start/stop and the lock button away, so neither
  // can change the run while the pad holds the engine.
  if (modal) {
    for (ui::View* v : {static_cast<ui::View*>(mLedFrameView.get()), static_cast<ui::View*>(mSaveButton.get()),
                        static_cast<ui::View*>(mLoadButton.get()), static_cast<ui::View*>(mInfoButton.get()),
                        static_cast<ui::View*>(mMainLedScreen.get()), static_cast<ui::View*>(mStartStopButton.get()),
                        static_cast<ui::View*>(mWheelView.get()), static_cast<ui::View*>(mTapButton.get()),
                        static_cast<ui::View*>(mSubdivisionButton.get()), static_cast<ui::View*>(mLockButton.get())}) {
      v->setUserInteractionEnabled(false);
    }
    return;
  }
  // Back to what the lock says; start/stop and the lock itself stay usable under the lock.
  applyLockState(mIsLocked);
  mStartStopButton->setUserInteractionEnabled(true);
  mLockButton->setUserInteractionEnabled(true);
}

void MetronomeView::slideVolume() {
  const float v = mVolumeControl->slider().value();
  // A value that is not finite is stored as full volume, the same rule the settings reader
  // applies.
  gGlobalInfo.set(kSettingMetronomeVolume, core::Value::real32(std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f));
  saveGlobalInfoOnly();
  // The weak pointer gives a tip only while help is on screen; otherwise the slider just stores
  // its value.
  if (auto tip = mVolumeTooltip.lock()) {
    const gfx::Point thumb = mFrameView->convertPointToView({static_cast<float>(mVolumeControl->getThumbMidX()), 0},
                                                            mLayoutView.get());
    // Only x follows the thumb, so the tip keeps its height below the slider.
    const gfx::Point point{thumb.x, tip->getAnchorPosition().y};
    tip->setAnchorPosition(point);
    const gfx::Rect f = tip->frame();
    // Moving the anchor carries the whole bubble along, which can push it past an edge. It is then
    // rebuilt with its arrow shifted, put in at the old one's depth before that is removed, and
    // remembered so that the next drag moves the new one.
    if (f.minX() < 0 || f.maxX() > mLayoutView->bounds().size.width) {
      auto fitted = makeTooltip(tip->messageLabel().text(), kBorderAnchorTop, 0.5f, point);
      fitted->setTag(tip->tag());
      mLayoutView->insertSubviewAbove(fitted, tip.get());
      tip->removeFromSuperview();
      mVolumeTooltip = fitted;
    }
  }
}

void MetronomeView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  // An open pad ignores further touches, which would otherwise overwrite the tempo kept for a
  // revert.
  if (!touch || mNumpadView || !within(*touch, *mLedFrameView)) return;
  if (soundEnabled()) playSlideSound();
  showNumpadView();
  // The clamped tempo is kept, so going back to it after a rejected entry gives a value in range.
  mLastBPM = MetronomeSettings::bpm();
  setDisplayBPMLabel(true);
}

void MetronomeView::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  if (!touch || !within(*touch, *mMainLedScreen)) return;
  // The touch still belongs to the screen it began on, so its end point is checked as well:
  // sliding the finger off cancels the tap.
  if (!mMainLedScreen->bounds().contains(touch->locationInView(mMainLedScreen.get()))) return;
  if (soundEnabled()) playClickSound();
  openMeterListView();
}

void MetronomeView::showNumpadView() {
  // The engine is held but mIsPlaying stays true, so numpadDidClosed can carry on with the run.
  if (mIsPlaying) stopMetronome();
  doModal(true);
  mPadEntry.begin();
  mPadClosing = false;
  auto pad = ui::allocate<NumpadView>();
  const gfx::Size panel = mFrameView->bounds().size;
  pad->initWithMode(0, static_cast<int>(panel.width), static_cast<int>(panel.height),
                    static_cast<int>(mVolumeControl->frame().maxY()), 0);
  pad->setDelegate(weakAs<NumpadViewDelegate>());
  mFrameView->addSubview(pad);
  // The member is set before the pad is shown, because the key and close callbacks ignore a pad
  // that is not recorded here.
  mNumpadView = pad;
  pad->show();
}

void MetronomeView::hideNumpadView() {
  if (!mNumpadView || mPadClosing) return;
  // A pad that declines to hide stays fully open, and nothing is marked as closing or reverted.
  if (!mNumpadView->hide()) return;
  mPadClosing = true;
  if (soundEnabled()) playSlideSound();
  // The raw number is tested, since the clamped reader would turn an entry of 12 into 40 and hide
  // that it was too low. Here 12 brings back the tempo held before the edit, in the settings, the
  // file and the read-out.
  if (gGlobalInfo[kSettingMetronomeBPM].integerValue() < MetronomeSettings::kMinBPM) {
    gGlobalInfo.set(kSettingMetronomeBPM, mLastBPM);
    saveGlobalInfoOnly();
    mLabelArray[static_cast<std::size_t>(mEditIndex)]->setText(core::format("%d", mLastBPM));
    layoutLabels();
  }
  setDisplayBPMLabel(false);
  // Sent after any revert, so listeners reading the setting find the final tempo.
  core::NotificationCenter::defaultCenter().post(kNotifyTapFinished);
}

void MetronomeView::numpad(NumpadView&, const std::string& keycode) {
  // Keys reaching a pad on its way out belong to no edit.
  if (!mNumpadView || mPadClosing) return;
  UILabel_VerticalAlignmentSupported& value = *mLabelArray[static_cast<std::size_t>(mEditIndex)];
  if (keycode == "Done") {
    // The typed text becomes a setting only at this point; earlier keys change just the label. It
    // must be stored before hideNumpadView, which checks it against the minimum.
    gGlobalInfo.set(kSettingMetronomeBPM, TempoPadEntry::value(value.text()));
    // Every change made on the face reaches the file; a revert below writes it again.
    saveGlobalInfoOnly();
    hideNumpadView();
    return;
  }
  // An empty result leaves the text as it was, so the labels need no new layout.
  if (auto shown = mPadEntry.press(value.text(), keycode)) {
    value.setText(*shown);
    layoutLabels();
  }
}

void MetronomeView::numpadDidClosed() {
  // A repeated close report finds no pad and must not resume the engine twice.
  if (!mNumpadView) return;
  mNumpadView->removeFromSuperview();
  // The pad is dropped before resume, which refuses to start while mNumpadView is set.
  mNumpadView.reset();
  mPadClosing = false;
  doModal(false);
  resume();
}

int MetronomeView::pickerMargin() const {
  // The margin centres the picker on whole points: a width of 321 and a picker of 280 give 20.5,
  // cut to 20.
  return static_cast<int>(std::trunc((mLayoutView->bounds().size.width - dimen("GENERAL_PICKER_WIDTH")) / 2));
}

void MetronomeView::addPopup(const std::shared_ptr<ui::View>& popup) { mLayoutView->addSubview(popup); }

void MetronomeView::openLoadView() {
  // One popup at a time: a second request is dropped before the engine or any view is touched.
  if (popupOpen()) return;
  if (mIsPlaying) stopMetronome();
  const gfx::Rect b = mLoadButton->frame();
  mLoadView = ui::allocate<LoadView>();
  // The button sits directly in the layout view, so its frame already has the popup's coordinates;
  // the popup points at the middle of its lower edge.
  mLoadView->initWithFrame(mLayoutView->bounds(), pickerMargin(), pickerMargin(), {b.midX(), b.maxY()});
  mLoadView->setDelegate(weakAs<LoadViewDelegate>());
  addPopup(mLoadView);
}

void MetronomeView::closeLoadView() {
  if (mLoadView) mLoadView->removeFromSuperview();
  // The popup must be gone before resume, which does nothing while one is open.
  mLoadView.reset();
  doModal(false);
  resume();
}

// The new tempo, meter and subdivision are shown and the plan is reset before the popup closes,
// because closing resumes a held run, which should begin the loaded entry at its first beat.
void MetronomeView::loadFromList() {
  mBPM = MetronomeSettings::bpm();
  showBPM();
  changeNode();
  resetBeatState();
  updateScreen();
  closeLoadView();
}

void MetronomeView::openSaveView() {
  if (popupOpen()) return;
  if (mIsPlaying) stopMetronome();
  const gfx::Rect b = mSaveButton->frame();
  mSaveView = ui::allocate<SaveView>();
  mSaveView->initWithFrame(mLayoutView->bounds(), pickerMargin(), pickerMargin(), {b.midX(), b.maxY()});
  mSaveView->setDelegate(weakAs<SaveViewDelegate>());
  addPopup(mSaveView);
}

void MetronomeView::closeSaveView() {
  if (mSaveView) mSaveView->removeFromSuperview();
  mSaveView.reset();
  // Nothing on screen is refreshed and the plan is kept, so a held run goes on from where it
  // stopped.
  resume();
}

void MetronomeView::openMeterListView() {
  if (popupOpen()) return;
  if (mIsPlaying) stopMetronome();
  const gfx::Rect led = mMainLedScreen->bounds();
  // The LED screen lies inside the panel, so its centre has to be converted to the layout view's
  // coordinates.
  const gfx::Point centre = mMainLedScreen->convertPointToView({led.midX(), led.midY()}, mLayoutView.get());
  mMeterListView = ui::allocate<MeterListView>();
  mMeterListView->initWithFrame(mLayoutView->bounds(), pickerMargin(), pickerMargin(), centre);
  mMeterListView->setDelegate(weakAs<MeterListViewDelegate>());
  addPopup(mMeterListView);
}

void MetronomeView::closeMeterListView() {
  if (mMeterListView) mMeterListView->removeFromSuperview();
  mMeterListView.reset();
  doModal(false);
  resume();
}

void MetronomeView::openSubdivisionListView() {
  if (popupOpen()) return;
  if (mIsPlaying) stopMetronome();
  // The click is played here because the button calls this directly; for the meter list,
  // touchesEnded has already played it.
  if (soundEnabled()) playClickSound();
  const gfx::Rect b = mSubdivisionButton->bounds();
  // The popup points at the middle of the button's right edge.
  const gfx::Point anchor = mSubdivisionButton->convertPointToView({b.maxX(), b.midY()}, mLayoutView.get());
  mSubdivisionListView = ui::allocate<SubdivisionListView>();
  mSubdivisionListView->initWithFrame(mLayoutView->bounds(), anchor);
  mSubdivisionListView->setDelegate(weakAs<SubdivisionListViewDelegate>());
  addPopup(mSubdivisionListView);
}

void MetronomeView::closeSubdivisionListView() {
  if (mSubdivisionListView) mSubdivisionListView->removeFromSuperview();
  mSubdivisionListView.reset();
  doModal(false);
  resume();
}

void MetronomeView::loadView(LoadView&, bool didChangedValue) {
  if (didChangedValue) {
    loadFromList();
    mWheelView->animationWheel();
  } else {
    closeLoadView();
  }
}

void MetronomeView::saveView(SaveView&, bool) { closeSaveView(); }

void MetronomeView::meterListView(MeterListView&, bool didChangedValue) {
  // The update comes before the close, so a resumed run starts the new meter at its first beat.
  // Without a change the plan is untouched and the run continues in place.
  if (didChangedValue) updateScreen();
  closeMeterListView();
}

void MetronomeView::subdivisionListView(SubdivisionListView&, bool didChangedValue) {
  // As with the meter, the display and plan must be renewed before closing lets the engine run
  // again.
  if (didChangedValue) updateScreen();
  closeSubdivisionListView();
}

// ---- help ----

void MetronomeView::showHelp() {
  // Old tips are cleared first, so a repeated request does not lay a second set over them.
  hideHelp();
  auto inLayout = [this](const ui::View& v, gfx::Point p) { return v.convertPointToView(p, mLayoutView.get()); };
  auto bottomMiddle = [&](const ui::View& v) {
    const gfx::Rect b = v.bounds();
    return inLayout(v, {b.midX(), b.maxY()});
  };
  auto topMiddle = [&](const ui::View& v) {
    const gfx::Rect b = v.bounds();
    return inLayout(v, {b.midX(), b.minY()});
  };
  const gfx::Rect wheel = mWheelView->frame();
  // The tip points two thirds of the way across the wheel at mid height: on a wheel 300 wide from
  // 0, at x 200.
  const gfx::Point wheelTip = mFrameView->convertPointToView({wheel.maxX() - wheel.size.width / 3, wheel.midY()}, mLayoutView.get());
  const gfx::Rect slider = mVolumeControl->slider().frame();
  // The slider's frame is relative to the volume control, so its lower edge is taken to the panel
  // first and from there to the layout view.
  const gfx::Point sliderBottom = mVolumeControl->convertPointToView({0, slider.maxY()}, mFrameView.get());
  const gfx::Point volumeTip =
      mFrameView->convertPointToView({static_cast<float>(mVolumeControl->getThumbMidX()), sliderBottom.y}, mLayoutView.get());
  struct Tip {
    int tag;
    const char* text;
    std::int32_t anchor;
    float position;
    gfx::Point point;
  };
  // The fraction places the arrow along the bubble's edge, 0 at the left and 1 at the right, so
  // tips for controls near the right of the screen use high values and hang to the left.
  const Tip tips[] = {
      {9981, "Tap for info\n& settings", kBorderAnchorTop, 0.07f, bottomMiddle(*mInfoButton)},
      {9982, "Tap to\nopen\nsetlist", kBorderAnchorTop, 0.48f, bottomMiddle(*mLoadButton)},
      {9983, "Tap to\nsave\nsetlist", kBorderAnchorTop, 0.7f, bottomMiddle(*mSaveButton)},
      {9984, "Tap to\nlock or\nunlock\nthe tool", kBorderAnchorTop, 0.98f, bottomMiddle(*mLockButton)},
      {9985, "Tap to start/stop\nthe metronome", kBorderAnchorBottom, 0.9f, topMiddle(*mStartStopButton)},
      {9986, "Tap multiple times\nfor tap tempo", kBorderAnchorBottom, 0.1f, topMiddle(*mTapButton)},
      {9987, "Tap to change\nsubdivision", kBorderAnchorTop, 0.21f, bottomMiddle(*mSubdivisionButton)},
      {9988, "Rotate to\nchange tempo", kBorderAnchorBottom, 0.8f, wheelTip},
      {9989, "Drag to change\nsound volume", kBorderAnchorTop, 0.5f, volumeTip},
      {9990, "Tap to show\nkeyboard for\nmanual input", kBorderAnchorTop, 0.6f, bottomMiddle(*mLedFrameView)},
  };
  for (const Tip& t : tips) {
    auto tooltip = makeTooltip(t.text, t.anchor, t.position, t.point);
    tooltip->setTag(t.tag);
    mLayoutView->addSubview(tooltip);
    // This one is remembered because slideVolume moves it with the thumb.
    if (t.tag == 9989) mVolumeTooltip = tooltip;
  }
}

std::shared_ptr<TooltipView> MetronomeView::makeTooltip(const std::string& text, std::int32_t anchor, float position,
                                                        gfx::Point point) const {
  auto tooltip = ui::allocate<TooltipView>();
  tooltip->initWithMessage(text, anchor, position, point);
  // A bubble that would hang off the screen (the volume one over a loud slider) moves its arrow
  // along its edge instead, so the whole text stays readable.
  const float W = mLayoutView->bounds().size.width;
  // Moving the arrow by a share of the width moves the bubble the other way by that many points.
  // On a screen 320 wide, a bubble from 260 to 360 needs 41 points, so 0.5 becomes 0.91 and it
  // ends at 319. The tries are limited because a bubble too wide, or with its arrow already at an
  // end, may never fit.
  for (int tries = 0; tries < 4; ++tries) {
    const gfx::Rect f = tooltip->frame();
    float shift = 0;
    if (f.maxX() > W) shift = f.maxX() - W + 1;
    // The left edge is tested last and wins when both overhang, which keeps the start of the text
    // visible.
    if (f.minX() < 0) shift = f.minX() - 1;
    // A bubble that fits ends the search, and so does one without width, which would be divided by
    // below.
    if (shift == 0 || f.size.width <= 0) break;
    position = std::clamp(position + shift / f.size.width, 0.0f, 1.0f);
    tooltip = ui::allocate<TooltipView>();
    tooltip->initWithMessage(text, anchor, position, point);
  }
  return tooltip;
}

void MetronomeView::hideHelp() {
  // The help observers are registered before the subviews are built, so a request to hide may find
  // no layout view yet.
  if (mLayoutView) TooltipView::removeTooltips(*mLayoutView);
  mVolumeTooltip.reset();
}
