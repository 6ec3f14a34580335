// The plumb bob's screen, portrait only: a dark wall with a lamp whose light spot holds a red dot
// that follows the tilt away from the calibrated attitude, a bob swinging over a target on the
// floor, X and Y on a two-row LED, lock, lamp, calibration and help.
#include "LevelTools/PlumbBobView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/BorderGeometry.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Common/NinePatchImageView.h"
#include "Common/TooltipView.h"
#include "LevelTools/PlumbBobCalibrationFile.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

namespace {

constexpr const char* kSwingAnimation = "PlumbBobSwing";
constexpr const char* kLightAnimation = "PlumbBobLight";

bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

float dimen(const char* key) { return static_cast<float>(dimenInt(key)); }

// Never 0 or less, since initRoom divides by it.
float screenScale() { return ui::Screen::main().scale() > 0 ? ui::Screen::main().scale() : 1.0f; }

// The view takes the image's own size, and initRoom reads those bounds straight away to place the
// piece and its neighbours.
std::shared_ptr<ui::ImageView> imageView(const char* name) {
  auto view = ui::allocate<ui::ImageView>();
  view->initWithImage(ui::StretchableImage(loadImageWithName(name)));
  return view;
}

// A plain LED label at a size, framed as given.
std::shared_ptr<ui::Label> ledLabel(float size, const gfx::Rect& frame) {
  auto label = LedReadout::makeLabel(size, gfx::TextAlignment::Left, frame);
  label->setNumberOfLines(0);
  return label;
}

}  // namespace

// Samples and timer ticks must end before the members go, because their handlers use the views and
// the calibration held here.
PlumbBobView::~PlumbBobView() {
  stopAccelerometer();
  stopTimer();
}

void PlumbBobView::initWithFrame(const gfx::Rect& frame) {
  // The callback captures this object, so the subscription is kept in a member and lives no longer
  // than the view.
  mResetObserver = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyResetPlumbBobCalibration, [this](const core::Notification&) { resetCalibration(); });
  LevelToolView::initWithFrame(frame);
  setBackgroundFile("tile_wall_dark.png");
  mViewOrientation = core::DeviceOrientation::Portrait;
}

// Puts the measuring state back to its start: the stored calibration, zero angles, and an empty
// filter that the first sample will pull away from zero.
void PlumbBobView::initInfo() {
  mIsLocked = false;
  loadCalibInfo();
  mCurrentOrientation = core::DeviceOrientation::Portrait;
  mAngles = PlumbBobAngles{};
  clearAccelerationRecord(mAcc);
  clearAccelerationRecord(mAcceleration);
  // NaN needs its own test because clamp would pass it through. It becomes 1, which means each
  // sample is taken as it comes, without smoothing.
  const float k = gGlobalInfo[kSettingPlumbBobFilteringFactor].floatValue();
  // A damaged weight must not make the filter run away for good.
  mFilteringFactor = std::isnan(k) ? 1.0f : std::clamp(k, 0.0f, 1.0f);
}

const char* PlumbBobView::lockImageName(bool locked) const {
  return locked ? "button_lock_dark.png" : "button_unlock_dark.png";
}

void PlumbBobView::initButtons() {
  const float W = mLayoutView->bounds().size.width;
  const float S = dimen("GENERAL_BUTTON_SPACE"), V = dimen("GENERAL_BUTTON_VMARGIN");
  // The k-th from the right edge.
  auto place = [&](ui::Button& b, int k) { setPos(b, {W - k * (b.bounds().size.width + S), V}); };
  // The handlers are named as members of the base class, so the target is passed as that type too.
  // Overridden ones such as onCalibrate still run this class's version.
  LevelToolView* base = this;
  mMenuButton = LevelToolScreen::makeButton(*mLayoutView, "button_menu_dark.png", base, &LevelToolView::onMenu);
  place(*mMenuButton, 1);
  mInfoButton = LevelToolScreen::makeButton(*mLayoutView, "button_info_dark.png", base, &LevelToolView::onInfo);
  mInfoButton->setTag(kInfoButtonTag);
  place(*mInfoButton, 2);
  mLockButton =
      LevelToolScreen::makeButton(*mLayoutView, lockImageName(mIsLocked), base, &LevelToolView::onToogleLock);
  place(*mLockButton, 3);
  mCalibrateButton =
      LevelToolScreen::makeButton(*mLayoutView, "button_calibration_dark.png", base, &LevelToolView::onCalibrate);
  place(*mCalibrateButton, 4);
}

// The order matters, because pieces are placed from the frames of earlier ones: the board and the
// lamp from the floor, the dock from the floor, the indicator from the dock, the red dot's
// container from the indicator and the bob's container from the red dot's. Moving one step ahead
// of what it reads would lay it out from an empty view.
void PlumbBobView::initRoom() {
  const float W = mLayoutView->bounds().size.width, H = mLayoutView->bounds().size.height;

  const gfx::Image floorImage = loadImageWithName("plumb_bob_floor.png");
  // Two device pixels less than the image, which is 1 point at a scale of 2.
  const float floorHeight = floorImage.size().height - 2 / screenScale();
  mFloorView = ui::make<NinePatchImageView>(gfx::Rect(0, H - floorHeight, W, floorHeight));
  mFloorView->setImageName("plumb_bob_floor.png");
  mLayoutView->addSubview(mFloorView);
  const gfx::Rect floor = mFloorView->frame();

  mBoardView = imageView("plumb_bob_board.png");
  const gfx::Size board = mBoardView->bounds().size;
  setPos(*mBoardView, {(W - board.width) / 2,
                       floor.minY() - dimen("PLUMB_BOB_VERT_MARGIN_BTW_BOTTOM_BOARD_AND_TOP_FLOOR") - board.height});
  mLayoutView->addSubview(mBoardView);

  const gfx::Image lamp = loadImageWithName("plumb_bob_lamp.png");
  mLampSwitch = ui::make<ui::Button>(gfx::Rect(mBoardView->frame().minX() + dimen("PLUMB_BOB_HORZ_MARGIN_BTW_LEFT_LAMP_AND_LEFT_BOARD"),
                                               floor.midY() - lamp.size().height / 2, lamp.size().width, lamp.size().height));
  mLampSwitch->setBackgroundColor(gfx::Color::clear());
  mLampSwitch->setImage(lamp, ui::ControlStates::Normal);
  mLampSwitch->addTarget(this, &PlumbBobView::toggleLight, ui::ControlEvent::TouchUpInside);
  mLayoutView->addSubview(mLampSwitch);

  // The beam from the lamp's foot up to the spot at its top right, the dot inside the spot.
  mLampLightView = imageView("plumb_bob_lamp_light.png");
  const gfx::Size light = mLampLightView->bounds().size;
  // The beam is a child of the lamp and shares its bottom edge. A lamp 60 high with a beam 200
  // high puts the beam at −140, so it rises above the button's own bounds.
  setPos(*mLampLightView, {0, mLampSwitch->bounds().size.height - light.height});
  mLampSwitch->addSubview(mLampLightView);
  mWallIndicatorView = imageView("plumb_bob_wall_indicator.png");
  setPos(*mWallIndicatorView, {light.width - mWallIndicatorView->bounds().size.width, 0});
  mLampLightView->addSubview(mWallIndicatorView);
  mWallRedDotView = imageView("plumb_bob_wall_red_dot.png");
  const gfx::Size spot = mWallIndicatorView->bounds().size, dot = mWallRedDotView->bounds().size;
  // The centred place is the zero of the dot's later translation, so a sample at the calibrated
  // attitude leaves it here.
  setPos(*mWallRedDotView, {(spot.width - dot.width) / 2, (spot.height - dot.height) / 2});
  mWallIndicatorView->addSubview(mWallRedDotView);

  mDockView = imageView("plumb_bob_dock.png");
  const gfx::Size dock = mDockView->bounds().size;
  setPos(*mDockView, {(W - dock.width) / 2,
                      floor.maxY() - dimen("PLUMB_BOB_VERT_MARGIN_BTW_BOTTOM_DOCK_AND_BOTTOM_FLOOR") - dock.height});
  mLayoutView->addSubview(mDockView);
  mDockIndicatorView = imageView("plumb_bob_dock_indicator.png");
  const gfx::Size ring = mDockIndicatorView->bounds().size;
  // The indicator is placed in the layout view rather than inside the dock, so its frame can be
  // measured from the same top edge the swing hangs from.
  setPos(*mDockIndicatorView, {mDockView->frame().midX() - ring.width / 2,
                               mDockView->frame().minY() + dimen("PLUMB_BOB_VERT_MARGIN_BTW_TOP_DOCK_INDICATOR_AND_TOP_DOCK")});
  mLayoutView->addSubview(mDockIndicatorView);

  // Both hang from the top of the screen and swing about their top centre.
  const float O = dimen("PLUMB_BOB_VERT_OFFSET_OF_PERSPECTIVE_ORIGIN");
  mDockRedDotView = imageView("plumb_bob_dock_red_dot.png");
  const gfx::Size red = mDockRedDotView->bounds().size;
  const gfx::Rect indicator = mDockIndicatorView->frame();
  // At rest the dot's centre lies the perspective offset above the indicator's centre. With the
  // indicator at 400 and 60 high, a dot of 20 and an offset of 10, the container is 430 high, the
  // dot's centre is at 420 and the indicator's at 430. This height is also the swing length the
  // projection works with, so both must change together.
  const float redHeight = indicator.minY() + (indicator.size.height - red.height) / 2 - O + red.height;
  mRedDotContainer = ui::make<ui::View>(gfx::Rect((W - red.width) / 2, 0, red.width, std::max(redHeight, red.height)));
  // The container is a tall strip from the top of the screen, and it must not take touches meant
  // for what lies behind it.
  mRedDotContainer->setUserInteractionEnabled(false);
  mRedDotContainer->layer().setAnchorPoint({0.5f, 0});
  // Moving the anchor point shifts the view, because the layer's position stays where it was. The
  // origin is therefore set again afterwards, which leaves the pivot at the top centre.
  setPos(*mRedDotContainer, {(W - red.width) / 2, 0});
  setPos(*mDockRedDotView, {0, mRedDotContainer->bounds().size.height - red.height});
  mRedDotContainer->addSubview(mDockRedDotView);
  mLayoutView->addSubview(mRedDotContainer);

  mBobView = imageView("plumb_bob_bob.png");
  const gfx::Size bob = mBobView->bounds().size;
  // The bob ends the perspective offset above the top of the resting red dot: with the dot's
  // container ending at 430, a dot of 20 and an offset of 10, at 400. The frame is read here while
  // the container has no transform yet; later it would include the swing.
  const float bobHeight = std::max(mRedDotContainer->frame().maxY() - red.height - O, bob.height);
  mBobContainer = ui::make<ui::View>(gfx::Rect((W - bob.width) / 2, 0, bob.width, bobHeight));
  mBobContainer->setUserInteractionEnabled(false);
  mBobContainer->layer().setAnchorPoint({0.5f, 0});
  setPos(*mBobContainer, {(W - bob.width) / 2, 0});
  setPos(*mBobView, {0, bobHeight - bob.height});
  mBobStringView = imageView("plumb_bob_string.png");
  const float stringWidth = mBobStringView->bounds().size.width;
  // The string runs one point into the bob so that no gap shows between them.
  mBobStringView->setFrame(gfx::Rect((bob.width - stringWidth) / 2, 0, stringWidth, mBobView->frame().minY() + 1));
  mBobContainer->addSubview(mBobStringView);
  mBobContainer->addSubview(mBobView);
  mLayoutView->addSubview(mBobContainer);

  // This order holds only until the first sample, when updateAcceleration lifts the bob and then
  // the red dot above everything else.
  bringToFront(*mDockIndicatorView);
  bringToFront(*mLampSwitch);
  mBobContainer->bringSubviewToFront(mBobView.get());
}

void PlumbBobView::initLedScreen() {
  const gfx::Image led = loadImageWithName("led_screen_hole_small_ninepatch.png");
  mLedFrameView = ui::make<LedScreenView>(gfx::Rect(dimen("PLUMB_BOB_LED_SCREEN_LEFT_MARGIN"), dimen("PLUMB_BOB_LED_SCREEN_TOP_MARGIN"),
                                                    3.5f * led.size().width, 2 * led.size().height));
  mLedFrameView->setUserInteractionEnabled(false);
  mLayoutView->addSubview(mLedFrameView);
  const auto insets = mLedFrameView->getContentSizes();
  // Without content sizes the insets count as 0 and the content fills the whole frame. The same
  // left and top insets are used for the right and the bottom.
  const float left = insets ? (*insets)[0] : 0, top = insets ? (*insets)[1] : 0;
  const gfx::Rect b = mLedFrameView->bounds();
  mLedContentView = ui::make<ui::View>(gfx::Rect(left, top, b.size.width - 2 * left, b.size.height - 2 * top));
  mLedContentView->setBackgroundColor(gfx::Color::clear());
  mLedContentView->setClipsToBounds(true);
  mLedFrameView->addSubview(mLedContentView);

  const float valueSize = dimen("PLUMB_BOB_LED_VALUE_FONT_SIZE"), unitSize = dimen("PLUMB_BOB_LED_UNIT_FONT_SIZE");
  const gfx::Size v = LedReadout::font(valueSize).measure("X:"), u = LedReadout::font(unitSize).measure("X:");
  // Three equal gaps, above, between and below the two rows. With 50 of inner height and rows of
  // 16 each gap is 6, so the rows start at 6 and 28.
  const float gap = (b.size.height - 2 * top - 2 * v.height) / 3;
  const char* captions[2] = {"X:", "Y:"};
  for (int row = 0; row < 2; ++row) {
    const float y = gap * static_cast<float>(row + 1) + static_cast<float>(row) * v.height;
    auto caption = ledLabel(unitSize, gfx::Rect(0, y, u.width, u.height));
    auto value = ledLabel(valueSize, gfx::Rect(0, y, v.width, v.height));
    auto unit = ledLabel(unitSize, gfx::Rect(0, y + 2, u.width, v.height));
    caption->setText(captions[row]);
    for (const auto& l : {caption, value, unit}) mLedContentView->addSubview(l);
    // The order must match LabelColumn, since label() and updateFontSize() pick the labels by that
    // index. The frames given above all start at x = 0; layoutLabels spreads them out.
    mLabelArray[static_cast<std::size_t>(row)] = {caption, value, unit};
  }
}

void PlumbBobView::initSubviews() {
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);
  initButtons();
  initRoom();
  initLedScreen();
  // Comes last because it walks the labels and reads the LED frame that initLedScreen creates.
  updateFontSize();
}

ui::Label* PlumbBobView::label(int row, LabelColumn column) const {
  // Only the row is checked here; the column is expected to be one of LabelColumn's three values.
  if (row < 0 || row > 1) return nullptr;
  return mLabelArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
}

// ---- measurement ----

void PlumbBobView::outputAccelerationData(double x, double y, double z) {
  // The factor is the weight of the new sample and the rest stays with the old state. With 0.1, a
  // steady input of 1 from an empty filter gives 0.1, then 0.19, then 0.271.
  const double k = mFilteringFactor;
  mAcceleration.x = x * k + mAcceleration.x * (1.0 - k);
  mAcceleration.y = y * k + mAcceleration.y * (1.0 - k);
  mAcceleration.z = z * k + mAcceleration.z * (1.0 - k);
  updateAcceleration(mAcceleration);
}

PlumbBobGeometry PlumbBobView::geometry() const {
  // Frame sizes serve here because the wall dot is only translated and the indicators are not
  // transformed at all. The swinging container is measured by its bounds instead.
  return {mWallIndicatorView->frame().size.width, mWallRedDotView->frame().size.width,
          mDockIndicatorView->frame().size.width, mDockIndicatorView->frame().size.height,
          dimen("PLUMB_BOB_VERT_OFFSET_OF_PERSPECTIVE_ORIGIN"), swingLength()};
}

// The red-dot container's laid-out length, whatever its swing does to its frame.
float PlumbBobView::swingLength() const { return mRedDotContainer->bounds().size.height; }

float PlumbBobView::bubbleRadius() const {
  return PlumbBobProjection::wallRadius(mWallIndicatorView->frame().size.width, mWallRedDotView->frame().size.width);
}

void PlumbBobView::updateAcceleration(const AccelerationRecord& s) {
  // Kept together with the angles worked out below, so that onCalibrate stores an attitude and
  // angles that belong to the same sample.
  mAcc = s;
  mPlacement = PlumbBobProjection::place(s.x, s.y, s.z, mCalibration.q,
                                         gGlobalInfo[kSettingPlumbBobSensitivityFactor].floatValue(), geometry());
  mR = mPlacement.distance;
  // The offset is absolute, counted from the centred place, and replaces the previous one, so
  // nothing adds up from sample to sample.
  mWallRedDotView->setTransform(gfx::AffineTransform::makeTranslation(mPlacement.fx, mPlacement.fz));

  // The bob and its point swing together about the hanging point.
  const gfx::AffineTransform swing =
      gfx::AffineTransform::makeRotation(mPlacement.phi).scale(mPlacement.scale, mPlacement.scale);
  const gfx::AffineTransform before = mBobContainer->transform();
  // Only the four linear terms are compared, since a rotation with a scale has no translation.
  // When they are unchanged no animation is started, so a device at rest does not restart the
  // swing with each sample.
  if (swing.a != before.a || swing.b != before.b || swing.c != before.c || swing.d != before.d) {
    ui::View::beginAnimations(kSwingAnimation);
    ui::View::setAnimationDuration(kSwingDuration);
    ui::View::setAnimationBeginsFromCurrentState(true);
    // Drops the previous sample's swing, which may still be running when samples come faster than
    // its 0.1 s.
    mBobContainer->layer().removeAllAnimations();
    mRedDotContainer->layer().removeAllAnimations();
    mBobContainer->setTransform(swing);
    // Both containers have their pivot at the same point, the top middle of the layout, so one
    // transform keeps the bob and the dot in line.
    mRedDotContainer->setTransform(swing);
    ui::View::commitAnimations();
  }
  // The red dot's container is raised last and so lies over the bob.
  bringToFront(*mBobContainer);
  bringToFront(*mRedDotContainer);

  mAngles = PlumbBobProjection::angles(s.x, s.y, s.z);
  const PlumbBobReadout r =
      PlumbBobProjection::readout(mAngles, mCalibration, gGlobalInfo[kSettingPlumbBobUnit].intValue());
  label(0, kValue)->setText(r.xText);
  label(1, kValue)->setText(r.yText);
  label(0, kUnit)->setText(r.unitText);
  label(1, kUnit)->setText(r.unitText);
  // Runs after the texts are set, so the rows are laid out for the new strings.
  layoutLabels();
}

void PlumbBobView::onCalibrate() {
  // Before the first sample there is no attitude to keep.
  std::optional<PlumbBobCalibration> c = PlumbBobCalibration::take(
      mAcc.x, mAcc.y, mAcc.z, mAngles.oxy, mAngles.ozy, mAngles.ozx, core::toNumber(mCurrentOrientation));
  // With nothing taken, the calibration in use, the file and the sound are all left alone.
  if (!c) return;
  // The new calibration takes effect in memory before it is written, and the display follows it
  // from the next update.
  mCalibration = std::move(*c);
  saveCalibInfo();
  if (soundEnabled()) playTickSound(1.0f);
}

bool PlumbBobView::saveCalibInfo() { return PlumbBobCalibrationFile::save(PlumbBobCalibrationFile::path(), mCalibration); }

void PlumbBobView::loadCalibInfo() { mCalibration = PlumbBobCalibrationFile::load(PlumbBobCalibrationFile::path()); }

// The settings page writes the default to the file before it posts the notification, so reading
// the file again is enough and the notification need not carry a calibration.
void PlumbBobView::resetCalibration() { loadCalibInfo(); }

// ---- screen ----

void PlumbBobView::layoutLabels() {
  const auto insets = mLedFrameView->getContentSizes();
  const float left = insets ? (*insets)[0] : 0;
  LevelToolScreen::layoutLedRows(mLabelArray, left);
}

// The unit labels take the surface level's sizes.
void PlumbBobView::updateFontSize() {
  // Units 1 and 2 take the small font. The rows are laid out again afterwards because the unit
  // labels have changed size.
  const int unit = gGlobalInfo[kSettingPlumbBobUnit].intValue();
  const gfx::Font font = LedReadout::font(dimen(unit == 1 || unit == 2 ? "SURFACE_LEVEL_LED_UNIT_SMALL_FONT_SIZE"
                                                                       : "SURFACE_LEVEL_LED_UNIT_FONT_SIZE"));
  for (const auto& row : mLabelArray) row[kUnit]->setFont(font);
  layoutLabels();
}

void PlumbBobView::onOrientationChanged() {
  const core::DeviceOrientation o = ui::Device::current().orientation();
  // An unknown orientation keeps the last known one. Face up and face down are recorded as well,
  // because the readout has its own pair of angles for a device calibrated lying flat.
  if (o != core::DeviceOrientation::Unknown) mCurrentOrientation = o;
}

void PlumbBobView::toggleLight() {
  if (soundEnabled()) playTickSound(1.0f);
  ui::View::beginAnimations(kLightAnimation);
  ui::View::setAnimationDuration(kLightDuration);
  ui::View::setAnimationBeginsFromCurrentState(true);
  // The alpha itself records whether the lamp is on: 1 becomes 0 and 0 becomes 1. The beam and the
  // dot must therefore start with the same alpha to stay in step.
  mLampLightView->setAlpha(1 - mLampLightView->alpha());
  mWallRedDotView->setAlpha(1 - mWallRedDotView->alpha());
  ui::View::commitAnimations();
}

void PlumbBobView::onTouchUp(gfx::Point point) {
  // The layout view fills this view from its origin, so the LED's frame can be compared with the
  // touch point without conversion.
  if (!mLedFrameView->frame().contains(point)) return;
  // The unit changes first, because the two calls after it read the setting. The last one projects
  // the filtered sample again without a filter step, so the new unit shows at once, even when no
  // further sample arrives.
  cycleUnit(kSettingPlumbBobUnit);
  updateFontSize();
  updateAcceleration(mAcceleration);
}

void PlumbBobView::showHelp() {
  // Clears tips that are already up, so that a repeated call does not stack a second set.
  hideHelp();
  // Gives the middle of a control's bottom edge. The four controls used are direct children of the
  // layout view, so their frames are already in the coordinates of the view the tips are added to.
  auto below = [](const ui::View& control) { return gfx::Point{control.frame().midX(), control.frame().maxY()}; };
  const TooltipView::Tip tips[] = {
      {"Tap for\ninfo &\nsettings", kBorderAnchorTop, 0.4f, below(*mInfoButton)},
      {"Tap to\nlock or\nunlock\nthe tool", kBorderAnchorTop, 0.7f, below(*mLockButton)},
      {"Tap to calibrate", kBorderAnchorTop, 1.0f, below(*mCalibrateButton)},
      {"Tap to show/hide\nthe secondary\nposition indicator", kBorderAnchorTop, 0.14f, below(*mLampSwitch)},
  };
  TooltipView::addTooltips(*mLayoutView, tips);
}
