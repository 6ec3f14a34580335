// The compass's screen: heading and sector, position, the turning card and the maps button, fed by
// the location service.
#include "LevelTools/CompassView.h"

#include <cmath>

#include "App/AppConfiguration.h"
#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SharedFunctions.h"
#include "App/SoundEffects.h"
#include "App/ToolShell.h"
#include "Common/AngleConversion.h"
#include "Common/BorderGeometry.h"
#include "Common/CustomAlertView.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Common/NinePatchImageView.h"
#include "Common/TooltipView.h"
#include "Common/UIDeviceHardware.h"
#include "LevelTools/CompassFormat.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/LocationManager.h"
#include "Platform/Devices/UrlOpener.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace {

// The desktop has no maps application: positions open in the web maps service.
constexpr bool kHasMapsApplication = false;
constexpr float kSmallScreenScale = 0.9f;

// The setting is read anew at each call, so switching sound on or off takes effect at the next tap
// without any notice to the view.
bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

float dimen(const char* key) { return static_cast<float>(dimenInt(key)); }

gfx::Font ledFont(const char* sizeKey) { return LedReadout::font(dimen(sizeKey)); }

// Only the point size is handed on to makeLabel. The layout methods measure sample text with this
// same font to size the frame, so the two must stay in step or text will not fit its box.
std::shared_ptr<ui::Label> ledLabel(const gfx::Font& font, gfx::TextAlignment alignment, const gfx::Rect& frame,
                                    const char* text) {
  auto label = LedReadout::makeLabel(font.pointSize(), alignment, frame);
  label->setText(text);
  return label;
}

// The layout code reads the view's bounds straight after this call and takes them as the picture's
// own size, so no frame is given here.
std::shared_ptr<ui::ImageView> imageView(const char* name) {
  auto view = ui::allocate<ui::ImageView>();
  view->initWithImage(ui::StretchableImage(loadImageWithName(name)));
  return view;
}

// Rounding keeps the picture on whole points: a 301-wide view in a 320-wide parent gets x = 9.5,
// rounded to 10. A view larger than its parent gets a negative origin and overhangs equally on
// both sides, give or take the rounding.
void centreIn(ui::View& view, gfx::Size parent) {
  const gfx::Size s = view.bounds().size;
  view.setFrame(gfx::Rect(std::round((parent.width - s.width) / 2), std::round((parent.height - s.height) / 2),
                          s.width, s.height));
}

// No delegate is set, so closing the box has no further effect on the compass.
void showMessage(const char* message) {
  auto alert = std::make_shared<CustomAlertView>();
  alert->initWithMessage(message, {"Close"});
  // The box keeps itself while it is up.
  alert->show();
}

}  // namespace

CompassView::CompassView() = default;

// The manager is tested because initLocationManager drops it when the device reports no heading.
// Stopping both services here ends the updates before the labels they write to are destroyed.
CompassView::~CompassView() {
  mNoHeadingAlert.cancel();
  if (mLocationManager) {
    mLocationManager->stopUpdatingLocation();
    mLocationManager->stopUpdatingHeading();
  }
}

// Order matters: the base class sets the bounds that the layout measures, and the labels must
// exist before initLocationManager starts updates that write to them.
void CompassView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);

  // The lambdas capture this, so their subscriptions are kept in members of the view. mObservers
  // has exactly five slots, and one more observer needs a larger array.
  auto& center = core::NotificationCenter::defaultCenter();
  mObservers[0] = center.addObserver(kNotifyCloseUnitPicker, [this](const core::Notification&) { updateSettingsChanged(); });
  mObservers[1] = center.addObserver(ui::Application::kWillEnterForegroundNotification,
                                     [this](const core::Notification&) { applicationWillEnterForeground(); });
  mObservers[2] = center.addObserver(ui::Application::kDidEnterBackgroundNotification,
                                     [this](const core::Notification&) { applicationDidEnterBackground(); });
  mObservers[3] = center.addObserver(kNotifyShowHelp, [this](const core::Notification&) { showHelp(); });
  mObservers[4] = center.addObserver(kNotifyHideHelp, [this](const core::Notification&) { hideHelp(); });

  setTile(true);
  setTag(kToolViewTag);
  mViewOrientation = core::DeviceOrientation::Portrait;
  initSubviews();
  initLocationManager();
}

std::shared_ptr<ui::Button> CompassView::makeButton(const char* image, void (CompassView::*action)()) {
  auto button = makeTwoStateButton(loadImageWithName(image));
  button->addTarget(this, action, ui::ControlEvent::TouchUpInside);
  return button;
}

// Centred across the frame, half above its top edge and half below.
std::shared_ptr<ui::ImageView> CompassView::makeStraddlingImage(const char* image) {
  auto view = imageView(image);
  const gfx::Size s = view->bounds().size;
  // A picture 40 high gets y = -20. Touches are switched off below so that the overhanging part
  // does not swallow taps.
  view->setFrame(gfx::Rect(std::round((mFrameView->bounds().size.width - s.width) / 2), -s.height / 2, s.width,
                           s.height));
  view->setUserInteractionEnabled(false);
  mFrameView->addSubview(view);
  return view;
}

// Built from the top down, because each step measures the one before: button height sets the top
// of the frame, the frame's insets place the LED screens, and layoutCompass reads the bottom of
// the heading screen. Moving layoutCompass earlier would dereference a null screen.
void CompassView::initSubviews() {
  mLayoutView = ui::make<ui::View>(bounds());
  mLayoutView->setBackgroundColor(gfx::Color::clear());
  mLayoutView->setClipsToBounds(true);
  addSubview(mLayoutView);
  const float W = mLayoutView->bounds().size.width;
  const float H = mLayoutView->bounds().size.height;

  const float S = dimen("GENERAL_BUTTON_SPACE");
  const float V = dimen("GENERAL_BUTTON_VMARGIN");
  mMenuButton = makeButton("button_menu.png", &CompassView::onMenu);
  mInfoButton = makeButton("button_info.png", &CompassView::onInfo);
  mInfoButton->setTag(kInfoButtonTag);
  const gfx::Size button = mInfoButton->bounds().size;
  // Both buttons are placed from the right edge. With W = 320, S = 10 and buttons 40 wide, the
  // menu starts at 270 and info at 220, leaving 10 between them. The info position counts its own
  // width twice, so that gap is exact only while both pictures are equally wide.
  mMenuButton->setFrame(gfx::Rect(W - (mMenuButton->bounds().size.width + S), V, mMenuButton->bounds().size.width,
                                  mMenuButton->bounds().size.height));
  mInfoButton->setFrame(gfx::Rect(W - 2 * (button.width + S), V, button.width, button.height));
  mLayoutView->addSubview(mMenuButton);
  mLayoutView->addSubview(mInfoButton);

  // One margin above the buttons and one below: V = 10 and a button 40 high put the frame at 60,
  // and it takes all the height that remains.
  const float T = 2 * V + button.height;
  mFrameView = ui::make<NinePatchImageView>(gfx::Rect(0, T, W, H - T));
  mFrameView->setImageName("tile_base.png");
  mLayoutView->addSubview(mFrameView);

  // All three pictures share the same centre line, and later ones lie on top. The dim arrow stays
  // visible when the glow above it has faded out, and only the glow is kept in a member because it
  // is the one that is animated.
  makeStraddlingImage("compass_base_heading.png");
  makeStraddlingImage("compass_heading_arrow_dim.png");
  mGlowView = makeStraddlingImage("compass_heading_arrow_glow.png");
  startGlowPulse();

  const float frameWidth = mFrameView->bounds().size.width;
  // The two screens give up one and a half button widths between them, and q spreads that evenly
  // over three gaps. With W = 320 and a 40-wide button, w = 130 and q = 20, so the screens start
  // at 20 and 170 and end 20 short of the right edge.
  const float w = (W - 1.5f * button.width) / 2;
  const float h = 2.5f * loadImageWithName("led_screen_hole_small_ninepatch.png").size().height;
  // The insets are optional; without them the screens start at the very top of the frame.
  const auto& frameInsets = mFrameView->getContentSizes();
  const float y = frameInsets ? (*frameInsets)[1] : 0;
  const float q = (frameWidth - 2 * w) / 3;
  mMainLedImageView = ui::make<LedScreenView>(gfx::Rect(q, y, w, h));
  mPositionLedImageView = ui::make<LedScreenView>(gfx::Rect(q + w + q, y, w, h));
  mMainLedImageView->setUserInteractionEnabled(false);
  mPositionLedImageView->setUserInteractionEnabled(false);
  mFrameView->addSubview(mMainLedImageView);
  mFrameView->addSubview(mPositionLedImageView);
  layoutHeadingScreen();
  layoutPositionScreen();
  layoutCompass();

  // Help comes last because its tips point at the info and map buttons, which must already have
  // their final frames.
  if (gGlobalInfo[kGeneralShowHelp].boolValue()) showHelp();
}

// The duration covers one direction only, so with autoreverse a full pulse from bright to dark and
// back takes 1.5 seconds.
void CompassView::startGlowPulse() {
  ui::BasicAnimation pulse("opacity");
  pulse.fromValue = ui::AnimationValue(1.0);
  pulse.toValue = ui::AnimationValue(0.0);
  pulse.duration = kGlowDuration;
  pulse.autoreverses = true;
  pulse.repeatCount = ui::kRepeatForever;
  mGlowView->layer().addAnimation(pulse, "glow");
}

void CompassView::layoutHeadingScreen() {
  LedScreenView& screen = *mMainLedImageView;
  const auto insets = screen.getContentSizes();
  const float c0 = insets ? (*insets)[0] : 0, c1 = insets ? (*insets)[1] : 0;
  const float screenWidth = screen.bounds().size.width;

  const gfx::Font angle = ledFont("COMPASS_ANGLE_FONT_SIZE");
  // The box is sized for three digits and centred. The number is right-aligned in it, so its last
  // digit stays put whether the heading is 7 or 359, and the degree sign can have a fixed place at
  // the box's right edge. Wider text is shrunk to fit.
  const gfx::Size raw = angle.measure("888");
  mRawDataLabel = ledLabel(angle, gfx::TextAlignment::Right,
                           gfx::Rect((screenWidth - raw.width) / 2, c1, raw.width, raw.height),
                           CompassFormat::kNotAvailable);
  mRawDataLabel->setAdjustsFontSizeToFitWidth(true);
  screen.addSubview(mRawDataLabel);

  const gfx::Font unit = ledFont("COMPASS_UNIT_FONT_SIZE");
  const gfx::Size degree = unit.measure(CompassFormat::kDegreeSign);
  // Empty at first, since a degree sign after the "not available" text would make no sense;
  // didUpdateHeading fills it in with the first usable reading.
  mDegreeLabel = ledLabel(unit, gfx::TextAlignment::Left,
                          gfx::Rect(mRawDataLabel->frame().maxX(), mRawDataLabel->frame().minY(), degree.width,
                                    degree.height),
                          "");
  screen.addSubview(mDegreeLabel);

  const gfx::Font nominal = ledFont("COMPASS_NOMINAL_FONT_SIZE");
  mNominalLabel = ledLabel(nominal, gfx::TextAlignment::Center,
                           gfx::Rect(c0, mRawDataLabel->frame().maxY(), screenWidth - 2 * c0,
                                     nominal.measure(CompassFormat::kDegreeSign).height),
                           CompassFormat::kNotAvailable);
  mNominalLabel->setAdjustsFontSizeToFitWidth(true);
  const float nominalSize = dimen("COMPASS_NOMINAL_FONT_SIZE");
  // Sets 15 points as the smallest size the sector name may shrink to: a font of 30 gives a factor
  // of 0.5. The test avoids dividing by zero when the dimension is 0.
  mNominalLabel->setMinimumScaleFactor(nominalSize > 0 ? 15 / nominalSize : 0);
  screen.addSubview(mNominalLabel);
}

void CompassView::layoutPositionScreen() {
  LedScreenView& screen = *mPositionLedImageView;
  const auto insets = screen.getContentSizes();
  const float c0 = insets ? (*insets)[0] : 0, c1 = insets ? (*insets)[1] : 0;
  const gfx::Size size = screen.bounds().size;
  const gfx::Font name = ledFont("COMPASS_LONG_LAT_NAME_FONT_SIZE");
  const gfx::Font value = ledFont("COMPASS_LONG_LAT_VALUE_FONT_SIZE");
  const float hN = name.measure(CompassFormat::kDegreeSign).height;
  const float hV = value.measure(CompassFormat::kDegreeSign).height;
  // The height left after the insets and four text rows is split into three equal gaps: above,
  // between the pairs and below. With height 110, c1 = 10, hN = 10 and hV = 20, p is 10; latitude
  // takes 20 to 50, longitude 60 to 90, and 10 remain before the lower inset.
  const float p = (size.height - 2 * c1 - 2 * hN - 2 * hV) / 3;
  const float x = c0, w = size.width - 2 * c0;

  auto latitudeName = ledLabel(name, gfx::TextAlignment::Right, gfx::Rect(x, c1 + p, w, hN), "Latitude");
  latitudeName->setAlpha(0.6f);
  mLatLabel = ledLabel(value, gfx::TextAlignment::Right, gfx::Rect(x, c1 + p + hN, w, hV), CompassFormat::kNotAvailable);
  auto longitudeName =
      ledLabel(name, gfx::TextAlignment::Right, gfx::Rect(x, c1 + 2 * p + hN + hV, w, hN), "Longitude");
  longitudeName->setAlpha(0.6f);
  mLongLabel = ledLabel(value, gfx::TextAlignment::Right, gfx::Rect(x, c1 + 2 * p + 2 * hN + hV, w, hV),
                        CompassFormat::kNotAvailable);
  screen.addSubview(latitudeName);
  screen.addSubview(mLatLabel);
  screen.addSubview(longitudeName);
  screen.addSubview(mLongLabel);
}

void CompassView::layoutCompass() {
  const gfx::Size frame = mFrameView->bounds().size;
  const auto& insets = mFrameView->getContentSizes();
  const float bottom = frame.height - (insets ? (*insets)[3] : 0);
  const float top = mMainLedImageView->frame().maxY();
  const float side = bounds().size.width;
  // A square as wide as the view, centred between the LED screens and the frame's lower inset.
  // With top = 150, bottom = 450 and side = 320 it starts at 140, so it may reach over the
  // screens; its clear background keeps them visible.
  mCompassContainer = ui::make<ui::View>(gfx::Rect(0, std::round((top + bottom) / 2 - side / 2), side, side));
  mCompassContainer->setBackgroundColor(gfx::Color::clear());
  mFrameView->addSubview(mCompassContainer);

  const gfx::Size box{side, side};
  // Face, ring and button share one centre. Only the face is turned later, inside a ring that
  // stays still, and the button is added last so that it lies on top and receives the tap.
  mFaceView = imageView("compass_face.png");
  centreIn(*mFaceView, box);
  mRingView = imageView("compass_ring.png");
  centreIn(*mRingView, box);
  mMapButton = makeButton("compass_button_map.png", &CompassView::onMapsApp);
  centreIn(*mMapButton, box);
  mCompassContainer->addSubview(mFaceView);
  mCompassContainer->addSubview(mRingView);
  mCompassContainer->addSubview(mMapButton);

  if (UIDeviceHardware::isSmallScreen()) {
    // Scaling the container shrinks card, ring and button together about their common centre,
    // while the frames inside keep their full-size numbers. A side of 320 is drawn as 288.
    mCompassContainer->layer().setTransform(gfx::AffineTransform::makeScale(kSmallScreenScale, kSmallScreenScale));
  }
}

// ---- location service ----

void CompassView::initLocationManager() {
  // The callbacks are set before anything is started, so the first update already has a receiver.
  mLocationManager = std::make_unique<dev::LocationManager>();
  mLocationManager->onUpdateHeading = [this](const dev::Heading& h) { didUpdateHeading(h); };
  mLocationManager->onUpdateLocation = [this](const dev::Location& l, const std::optional<dev::Location>&) {
    didUpdateToLocation(l);
  };
  mLocationManager->onFail = [this](int code) { didFailWithError(code); };
  updateHeadingAvailability();

  // From here on a null manager means "no compass", which the other methods test for. The labels
  // keep their "not available" text. The message waits for a timer held in a member, so the
  // destructor can cancel it.
  if (!dev::LocationManager::headingAvailable()) {
    mLocationManager.reset();
    if (auto* loop = core::RunLoop::main()) {
      mNoHeadingAlert = loop->callAfter(kNoHeadingAlertDelay, [] { showMessage(kNoHeadingMessage); });
    }
    return;
  }
  mLocationManager->requestWhenInUseAuthorization();
  const int status = dev::LocationManager::authorizationStatus();
  // An undecided status counts as permission, because the user may not have answered the request
  // just made. Position needs this check; heading updates are started below whatever the status.
  if (status == dev::kLocationAuthorizationNotDetermined || status == dev::kLocationAuthorizationAlways ||
      status == dev::kLocationAuthorizationWhenInUse) {
    mLocationManager->startUpdatingLocation();
  }
  if (!gIsHeadingAvailable) forceMagneticNorth();
  mLocationManager->startUpdatingHeading();
}

// This overwrites the shared setting itself, so the next reading in didUpdateHeading already uses
// the new type.
void CompassView::forceMagneticNorth() { gGlobalInfo.set(kSettingCompassHeadingType, core::Value(1)); }

void CompassView::didUpdateHeading(const dev::Heading& heading) {
  // The heading type is looked up for each reading, so a change in the settings needs no extra
  // wiring. When no heading can be chosen, the last one stays on the screen.
  const auto chosen = CompassFormat::chosenHeading(gGlobalInfo[kSettingCompassHeadingType].integerValue(),
                                                   heading.magneticHeading, heading.trueHeading);
  if (!chosen) return;
  // Rounded once, so that number, sector name and card all agree.
  const double h = CompassFormat::roundedHeading(*chosen);
  mRawDataLabel->setText(CompassFormat::headingText(h));
  mDegreeLabel->setText(CompassFormat::kDegreeSign);
  mNominalLabel->setText(CompassFormat::sectorName(h));

  // North of the card keeps pointing north. The same heading again starts no animation, so a
  // compass held still composes no frames.
  const gfx::AffineTransform target = gfx::AffineTransform::makeRotation(degreeToRadian(static_cast<float>(-h)));
  // An exact comparison is enough, since equal rounded headings give identical matrices. The angle
  // is negative because the card turns against the device: at heading 90 it turns a quarter to the
  // left, and its north points to the left of someone facing east.
  if (target == mFaceView->transform()) return;
  ui::View::beginAnimations(kHeadingAnimation);
  ui::View::setAnimationDuration(kHeadingDuration);
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  // Readings can arrive faster than the quarter second a turn takes. Starting from the current
  // state lets the card go on from where it is instead of jumping to the end of the previous turn.
  ui::View::setAnimationBeginsFromCurrentState(true);
  mFaceView->setTransform(target);
  ui::View::commitAnimations();
}

void CompassView::didUpdateToLocation(const dev::Location& newLocation) {
  mLatLabel->setText(CompassFormat::coordinateText(newLocation.latitude));
  mLongLabel->setText(CompassFormat::coordinateText(newLocation.longitude));
}

void CompassView::didFailWithError(int code) {
  // The three reactions are independent, and a code may call for none of them. Heading updates go
  // on in any case; the cleared flag also keeps updateSettingsChanged from restarting the position
  // updates.
  const CompassFormat::ErrorReaction reaction = CompassFormat::errorReaction(code);
  if (reaction.clearsAvailability) gIsHeadingAvailable = false;
  if (reaction.stopsLocation && mLocationManager) mLocationManager->stopUpdatingLocation();
  if (reaction.message) showMessage(reaction.message);
}

// ---- lifecycle and settings ----

void CompassView::applicationDidEnterBackground() {
  if (!mLocationManager) return;
  mLocationManager->stopUpdatingLocation();
  mLocationManager->stopUpdatingHeading();
}

void CompassView::applicationWillEnterForeground() {
  // Availability is checked again before its flag is used, since permissions can change while the
  // application is in the background.
  updateHeadingAvailability();
  if (mLocationManager) {
    if (!gIsHeadingAvailable) {
      // With no position updates to come, the old coordinates would stay on show as if current, so
      // they are cleared.
      mLatLabel->setText(CompassFormat::kNotAvailable);
      mLongLabel->setText(CompassFormat::kNotAvailable);
      forceMagneticNorth();
    } else {
      mLocationManager->startUpdatingLocation();
    }
    mLocationManager->startUpdatingHeading();
  }
  // Posted after the type may have been forced to magnetic, so observers that read the setting get
  // the value now in force. It goes out even when there is no manager.
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateCompassHeadingType);
}

void CompassView::updateSettingsChanged() {
  // Runs when a picker closes. The new choice is not read here; didUpdateHeading picks it up with
  // the next reading.
  if (!mLocationManager) return;
  if (gIsHeadingAvailable) mLocationManager->startUpdatingLocation();
  mLocationManager->startUpdatingHeading();
}

// ---- buttons and help ----

void CompassView::onMenu() {
  if (auto shell = ToolShell::current()) shell->showMenu();
}

void CompassView::onInfo() {
  if (soundEnabled()) playClickSound();
  // The switch is queued with this view's controller as the tool to leave; without a current shell
  // the tap only clicks.
  if (auto shell = ToolShell::current()) shell->queueSwitchToSettingsFromTool(getController());
}

void CompassView::onMapsApp() {
  // With no manager or no position yet, the link is built for latitude 0, longitude 0.
  double latitude = 0, longitude = 0;
  if (mLocationManager && mLocationManager->location()) {
    latitude = mLocationManager->location()->latitude;
    longitude = mLocationManager->location()->longitude;
  }
  const AppConfiguration config = AppConfiguration::current();
  const std::string link =
      CompassFormat::mapsLink(config.mapsAppBase, config.mapsWebBase, kHasMapsApplication, latitude, longitude);
  if (auto& urls = dev::Devices::current().urls) urls->openURL(link);
}

void CompassView::showHelp() {
  // Old tips are removed first, so asking for help twice does not stack two sets.
  hideHelp();
  const gfx::Rect info = mInfoButton->frame();
  // The info button lies directly in mLayoutView, but the map button is nested in the compass
  // container, so its bounds must be converted before both tips can share one coordinate system.
  // The map tip points a quarter of the height below the centre: for a button 80 high centred at
  // 300, that is 320.
  const gfx::Rect map = mMapButton->convertRectToView(mMapButton->bounds(), mLayoutView.get());
  const TooltipView::Tip tips[] = {
      {"Tap for info\n& settings", kBorderAnchorTop, 0.5f, {info.midX(), info.maxY()}},
      {"Tap to view map", kBorderAnchorTop, 0.5f, {map.midX(), map.midY() + map.size.height / 4}},
  };
  TooltipView::addTooltips(*mLayoutView, tips);
}

void CompassView::hideHelp() { TooltipView::removeTooltips(*this); }
