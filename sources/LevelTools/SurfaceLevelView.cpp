// The surface level's screen: a round vial whose bubble follows the tilt in two directions, X and
// Y on a two-row LED read-out, lock, calibration per side, help bubbles, and the turn to the
// landscape side the device is held on.
#include "LevelTools/SurfaceLevelView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "LevelTools/SurfaceLevelCalibration.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

namespace {

// Every update hands the sample's angles, the side's offsets and the settings to
// SurfaceLevelMeasurement and spreads the reading over the views: the bubble's place, the opacity
// of the marks and the two LED rows. The calibration is not held here, since the offsets are
// fetched from the settings each time; the last angles and raw bubble offsets are kept for
// onCalibrate to store. initSubviews must have run before an update, because the bubble's travel
// is worked out from the frames of the bubble and its background.
constexpr const char* kBubbleAnimation = "SurfaceLevelBubble";
constexpr const char* kRotateAnimation = "SurfaceLevelRotate";

float dimen(const char* key) { return static_cast<float>(dimenInt(key)); }

gfx::Font ledFont(const char* sizeKey) { return LedReadout::font(dimen(sizeKey)); }

// A plain LED label sized to the given text in its font.
std::shared_ptr<ui::Label> ledLabel(const gfx::Font& font, const char* sizedTo) {
  auto label = LedReadout::makeLabel(font.pointSize(), gfx::TextAlignment::Left);
  label->setNumberOfLines(0);
  label->setText(sizedTo);
  label->sizeToFit();
  return label;
}

// Skins 0 and 1; any other value takes the galaxy and its sun.
const char* backgroundFor(int skin) {
  return skin == 0 ? "surface_level_background_hexagon.png" : "surface_level_background_galaxy.png";
}
const char* bubbleFor(int skin) { return skin == 0 ? "surface_level_bubble.png" : "bubble_level_sun.png"; }

}  // namespace

// Nothing of the level may run while its views go.
SurfaceLevelView::~SurfaceLevelView() {
  stopAccelerometer();
  stopTimer();
}

const char* SurfaceLevelView::lastOrientationKey() const { return kSettingSurfaceLevelLastOrientation; }

void SurfaceLevelView::initInfo() {
  mIsLocked = false;
  mFilter = AccelerometerToolFilter{};
  // Follows the new filter, since replacing the old one drops the factor set before.
  mFilter.setFilteringFactor(gGlobalInfo[kSettingSurfaceLevelFilteringFactor].floatValue());
  mLastAngles = LevelAngles{};
  mAngleX = mAngleY = mAngleZ = 0;
  mFx = mFy = 0;
  mR = 0;
}

void SurfaceLevelView::initSubviews() {
  initLayoutButtonsAndStrip("SURFACE_LEVEL_STRIPE_OFFSET_FROM_CENTER");
  const gfx::Size strip = mTiledBackgroundView->bounds().size;

  mSurfaceBackground = ui::make<ui::ImageView>(gfx::Rect::zero());
  mTiledBackgroundView->addSubview(mSurfaceBackground);
  mRingView = LevelToolScreen::centredImageView(loadImageWithName("surface_level_ring.png"), strip);
  mTiledBackgroundView->addSubview(mRingView);
  mPipeView = LevelToolScreen::addPipes(*mTiledBackgroundView, mRingView->frame());
  mBubbleView = ui::make<ui::ImageView>(gfx::Rect::zero());
  mTiledBackgroundView->addSubview(mBubbleView);
  // Gives the background and the bubble their size and place, so both views have to exist first.
  loadSkin();

  // The marks sit exactly in the middle, unrounded, so they stay centred on odd sizes.
  const gfx::Image marks = loadImageWithName("surface_level_indicator.png");
  mIndicatorView = ui::allocate<ui::ImageView>();
  mIndicatorView->initWithImage(ui::StretchableImage(marks));
  mIndicatorView->setFrame(gfx::Rect(strip.width / 2 - marks.size().width / 2, strip.height / 2 - marks.size().height / 2,
                                     marks.size().width, marks.size().height));
  mTiledBackgroundView->addSubview(mIndicatorView);
  // The bubble was added after the ring and would cover it; raising the ring and then the
  // indicator puts both above the bubble.
  bringToFront(*mRingView);
  bringToFront(*mIndicatorView);

  initLedScreen();
}

void SurfaceLevelView::initLedScreen() {
  // Two rows tall, on the bar at its top left, so it turns with the bar.
  const gfx::Image led = loadImageWithName("led_screen_hole_small_ninepatch.png");
  const float scale = ui::Screen::main().scale() > 0 ? ui::Screen::main().scale() : 1.0f;
  // At scale 2 an image 30 high gives two rows of 29, so 58 in all.
  mLedFrameView = ui::make<LedScreenView>(gfx::Rect(dimen("SURFACE_LEVEL_LED_SCREEN_LEFT_MARGIN"),
                                                    dimen("SURFACE_LEVEL_LED_SCREEN_TOP_MARGIN"),
                                                    3 * (led.size().width - 2), 2 * (led.size().height - 2 / scale)));
  mLedFrameView->setUserInteractionEnabled(false);
  mTiledBackgroundView->addSubview(mLedFrameView);

  const auto insets = mLedFrameView->getContentSizes();
  const float left = insets ? std::trunc((*insets)[0]) : 0;
  const float top = insets ? std::trunc((*insets)[1]) : 0;
  const gfx::Rect ledBounds = mLedFrameView->bounds();
  // The left and top insets also serve for the right and bottom. Clipping keeps long text from
  // spilling over the frame.
  mLedContentView = ui::make<ui::View>(
      gfx::Rect(left, top, ledBounds.size.width - 2 * left, ledBounds.size.height - 2 * top));
  mLedContentView->setBackgroundColor(gfx::Color::clear());
  mLedContentView->setClipsToBounds(true);
  mLedFrameView->addSubview(mLedContentView);

  const gfx::Font valueFont = ledFont("SURFACE_LEVEL_LED_VALUE_FONT_SIZE");
  const gfx::Font unitFont = ledFont("SURFACE_LEVEL_LED_UNIT_FONT_SIZE");
  const float hx = valueFont.measure("X:").height;
  const float innerHeight = ledBounds.size.height - 2 * (insets ? (*insets)[1] : 0);
  // Three equal gaps, above, between and below the rows: an inner height of 50 with rows 20 high
  // leaves 10 / 3 for each, so the rows start at about 3.3 and 26.7.
  const float gap = (innerHeight - 2 * hx) / 3;
  const char* captions[2] = {"X:", "Y:"};
  for (int row = 0; row < 2; ++row) {
    const float y = gap * static_cast<float>(row + 1) + static_cast<float>(row) * hx;
    auto caption = ledLabel(unitFont, "X:");
    auto value = ledLabel(valueFont, "X:");
    auto unit = ledLabel(unitFont, "X:");
    unit->setFrame(gfx::Rect(0, 0, unit->bounds().size.width, hx));
    for (const auto& l : {caption, value, unit}) {
      setPos(*l, {0, y});
      mLedContentView->addSubview(l);
    }
    // The real texts go in only after the sizing, so that an empty label keeps the height of a
    // row.
    caption->setText(captions[row]);
    value->setText("");
    unit->setText("");
    // label() casts a LabelColumn straight to an index, so this order must agree with the enum.
    mLabelArray[static_cast<std::size_t>(row)] = {caption, value, unit};
  }
  updateFontSize();
}

// Only the row is checked, and a wrong one gives nullptr; the calls in updateBubbleWithAngle1 pass
// 0 and 1 and so use the result without a test.
ui::Label* SurfaceLevelView::label(int row, LabelColumn column) const {
  if (row < 0 || row > 1) return nullptr;
  return mLabelArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
}

// ---- measurement ----

float SurfaceLevelView::bubbleRadius() const {
  return SurfaceLevelMeasurement::radius(mSurfaceBackground->frame().size.width, mBubbleView->frame().size.width);
}

void SurfaceLevelView::updateBubbleWithAngle1(float a, float b, float c) {
  mAngleX = a;
  mAngleY = b;
  mAngleZ = c;
  mReading = SurfaceLevelMeasurement::read(
      mViewOrientation, a, b, c, SurfaceLevelCalibration::offsets(mViewOrientation, gGlobalInfo),
      gGlobalInfo[kSettingSurfaceLevelSensitivityFactor].floatValue(), gGlobalInfo[kSettingSurfaceLevelUnit].intValue(),
      mSurfaceBackground->frame().size.width, mBubbleView->frame().size.width);
  // The raw offsets are kept because calibration stores their negatives: with a raw 5 and a stored
  // -5 the bubble sits at 0, and calibrating again stores -5 once more, where the shown 0 would
  // undo it.
  mFx = mReading.rawFx;
  mFy = mReading.rawFy;
  mR = mReading.length;
  // The marks fade as the bubble leaves the middle: an offset of 10 in a radius of 40 gives 0.75,
  // and from the rim outwards it is 0.
  mIndicatorView->setAlpha(mReading.indicatorAlpha);
  label(0, kValue)->setText(mReading.xText);
  label(1, kValue)->setText(mReading.yText);
  label(0, kUnit)->setText(mReading.unitText);
  label(1, kUnit)->setText(mReading.unitText);
  layoutLabels();

  const gfx::Rect strip = mTiledBackgroundView->bounds();
  // Positive fy is up while a view's y grows downwards, hence the minus: a middle at 100 and an fy
  // of 12 give 88.
  const gfx::Point target{strip.midX() + mReading.fx, strip.midY() - mReading.fy};
  // A sample that changes nothing starts no animation, so a level at rest composes no frames.
  if (target.x != mBubbleView->center().x || target.y != mBubbleView->center().y) {
    ui::View::beginAnimations(kBubbleAnimation);
    ui::View::setAnimationDuration(kBubbleDuration);
    // A sample arriving while the last move still runs carries on from where the bubble is,
    // without a jump.
    ui::View::setAnimationBeginsFromCurrentState(true);
    mBubbleView->setCenter(target);
    ui::View::commitAnimations();
  }
}

void SurfaceLevelView::onCalibrate() {
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playTickSound(1.0f);
  // Nothing is redrawn here: the next update reads the new offsets from the settings. Before a
  // landscape side is taken, calibrate leaves the settings as they are.
  SurfaceLevelCalibration::calibrate(mViewOrientation, mAngleX, mAngleY, mFx, mFy, gGlobalInfo);
}

// ---- screen ----

void SurfaceLevelView::loadSkin() {
  const int skin = gGlobalInfo[kSettingSurfaceLevelSkin].intValue();
  const gfx::Rect strip = mTiledBackgroundView->bounds();
  const gfx::Image background = loadImageWithName(backgroundFor(skin));
  mSurfaceBackground->setImage(ui::StretchableImage(background));
  mSurfaceBackground->setFrame(gfx::Rect(0, 0, background.size().width, background.size().height));
  mSurfaceBackground->setCenter({strip.midX(), strip.midY()});

  const gfx::Image bubble = loadImageWithName(bubbleFor(skin));
  const gfx::Point origin = mBubbleView->frame().origin;
  mBubbleView->setFrame(gfx::Rect(origin.x, origin.y, bubble.size().width, bubble.size().height));
  // Centred only after the new size is set, as a change of skin can change the bubble's width and
  // height.
  mBubbleView->setCenter({strip.midX(), strip.midY()});
  mBubbleView->setImage(ui::StretchableImage(bubble));
}

void SurfaceLevelView::layoutLabels() {
  const auto insets = mLedFrameView->getContentSizes();
  const float left = insets ? std::trunc((*insets)[0]) : 0;
  LevelToolScreen::layoutLedRows(mLabelArray, left);
}

void SurfaceLevelView::updateFontSize() {
  const int unit = gGlobalInfo[kSettingSurfaceLevelUnit].intValue();
  const gfx::Font font = ledFont(unit == 1 || unit == 2 ? "SURFACE_LEVEL_LED_UNIT_SMALL_FONT_SIZE"
                                                        : "SURFACE_LEVEL_LED_UNIT_FONT_SIZE");
  // Only the unit column changes its font; its width changes with it, so the rows are laid out
  // again.
  for (const auto& row : mLabelArray) row[kUnit]->setFont(font);
  layoutLabels();
}

void SurfaceLevelView::rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) {
  // No end to wait for: the bubble keeps moving while the screen turns, and the LED turns with
  // the bar it sits on.
  if (animated) {
    ui::View::beginAnimations(kRotateAnimation);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDuration(kRotateDuration);
  }
  turnTo(orientation);
  if (animated) ui::View::commitAnimations();
}

void SurfaceLevelView::onTouchUp(gfx::Point point) {
  // The LED lives on the bar, so its frame is taken into the layout view's coordinates.
  const gfx::Rect led = mTiledBackgroundView->convertRectToView(mLedFrameView->frame(), mLayoutView.get());
  if (!led.contains(point)) return;
  // The setting changes first, because the font and the redraw both depend on it.
  cycleUnit(kSettingSurfaceLevelUnit);
  updateFontSize();
  redrawFromLastAngles();
}

void SurfaceLevelView::updateSettingsChanged() {
  // The filter holds its own copy of the factor and has to be told; the calibration needs no
  // reload, as each update reads the offsets from the settings.
  mFilter.setFilteringFactor(gGlobalInfo[kSettingSurfaceLevelFilteringFactor].floatValue());
  updateFontSize();
  loadSkin();
}
