// The camera screen: its frame and keys, the two modes, capture and import, flash and camera,
// side panel, pan and flicks, permission messages, overlay pages, filters and sharing.
#include "SensorMeters/DecibelCameraView.h"

#include <cmath>

#include "App/AppConfiguration.h"
#include "App/AppSharing.h"
#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/Paths.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/ImageFilter.h"
#include "Platform/Devices/PhotoLibrary.h"
#include "Platform/Devices/PlaceTable.h"
#include "Platform/Devices/UrlOpener.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ShareSheet.h"
#include "Platform/UI/SocialComposeSheet.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "SensorMeters/ImageEditorView.h"
#include "SensorMeters/SocialShareView.h"
#include "SensorMeters/SonoframeComposer.h"
#include "SensorMeters/SonoframeCrop.h"
#include "SensorMeters/SonoframeSettingsView.h"
#include "SensorMeters/SonoframeShareTarget.h"

// Moves between two modes that share one big key. In capture mode (mMode 0) readings, clock and
// place run over the live preview; captureImage() freezes them, and the still or a gallery photo
// passes through showPreview() into mOriginImage. changeToShareMode() (mMode 1) then makes the key
// open the share page. Filters change only what mPreviewView shows, and each share choice composes
// mImage afresh from that picture and the frozen values. Callbacks that may come late hold a weak
// pointer to mAlive, and endSession() sets mEnded for good.
bool DecibelCameraView::sFlickSeen = false;

namespace {

constexpr float kNeedleAngle = 0.966643893412244f;  // radians at 0 and 110 dB from upright
constexpr double kJpegQuality = 0.8;

void clickIfSoundOn() {
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
}

gfx::Color rgb(int r, int g, int b) { return gfx::Color::fromRGBA8(r, g, b); }

std::shared_ptr<ui::Label> overlayLabel(const gfx::Font& font, const std::string& text) {
  auto l = ui::make<ui::Label>();
  l->setFont(font);
  l->setTextColor(gfx::Color::white());
  l->setBackgroundColor(gfx::Color::clear());
  l->setText(text);
  l->sizeToFit();
  return l;
}

// Sized to its text, keeping its origin.
void fit(ui::Label& l, const std::string& text) {
  l.setText(text);
  const gfx::Point o = l.frame().origin;
  const gfx::Size s = l.sizeThatFits({0, 0});
  l.setFrame({o.x, o.y, std::ceil(s.width), std::ceil(s.height)});
}

// Height plus descender is what this layout takes as the distance from a label's top to its
// baseline, which suits a descender given as a negative number.
float lineHeight(const ui::Label& l) { return l.frame().size.height + l.font().descender(); }

void moveTo(ui::View& v, float x, float y) { v.setFrame({x, y, v.frame().size.width, v.frame().size.height}); }

}  // namespace

// The order is that of the filter grid, three to a row, and an index here is also the argument of
// applyFilter() and the button's offset from kFilterTagBase. None, at index 4, is the middle cell.
const std::array<const char*, 9>& DecibelCameraView::filterNames() {
  static const std::array<const char*, 9> names = {
      "CIPhotoEffectMono",   "CIPhotoEffectTonal",   "CIPhotoEffectNoir",     "CIPhotoEffectFade", "None",
      "CIPhotoEffectChrome", "CIPhotoEffectProcess", "CIPhotoEffectTransfer", "CIPhotoEffectInstant"};
  return names;
}

// The order matters. The session comes first because its preview must lie under the views added by
// initSubviews(); changeToCaptureMode() then needs the keys to exist, and the camera request comes
// after both, since a refusal hides the pages and disables keys. The last call fills the clock
// without waiting a second for the first tick.
void DecibelCameraView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setBackgroundColor(gfx::Color::black());
  auto& center = core::NotificationCenter::defaultCenter();
  // Only the member owns the flag, so this weak pointer stops locking once the view is destroyed
  // and a late callback does nothing.
  std::weak_ptr<bool> alive = mAlive;
  mObservers.push_back(center.addObserver(CaptureSessionManager::kImageCaptureResult, [this, alive](const core::Notification& n) {
    if (!alive.lock()) return;
    const auto* v = std::any_cast<core::Value>(&n.object);
    captureImageFinished(v && v->boolValue());
  }));
  mObservers.push_back(center.addObserver(kNotifyCloseSocialShareView, [this, alive](const core::Notification&) {
    if (alive.lock()) closeShareView();
  }));
  mObservers.push_back(center.addObserver(kNotifySocialShareSelection, [this, alive](const core::Notification& n) {
    if (!alive.lock()) return;
    if (const auto* label = std::any_cast<std::string>(&n.object)) onShareSelection(*label);
  }));
  mTimeFormatter = std::make_unique<core::DateFormatter>(core::DateFormatter::Style::None, core::DateFormatter::Style::Short);
  mDateFormatter = std::make_unique<core::DateFormatter>(core::DateFormatter::Style::Full, core::DateFormatter::Style::None);
  setupCaptureSession();
  initSubviews();
  changeToCaptureMode();
  initLocationManager();
  requestCameraAccess();
  if (auto* loop = core::RunLoop::main()) {
    mUpdateTimer = loop->schedule(1.0, true, [this] { updateDateTimeLabels(); });
  }
  updateDateTimeLabels();
}

DecibelCameraView::~DecibelCameraView() {
  *mAlive = false;
  endSession();
}

// Nothing runs yet: adding the input only records the position until startRunning(), which waits
// for camera access. The input precedes the flash setting because applying a flash mode needs a
// chosen camera.
void DecibelCameraView::setupCaptureSession() {
  mCaptureSessionManager = std::make_unique<CaptureSessionManager>();
  mCaptureSessionManager->addVideoInputFrontCamera(gGlobalInfo[kSettingDecibelCameraType].integerValue() == 1);
  mCaptureSessionManager->addStillImageOutput();
  mCaptureSessionManager->setFlashMode(gGlobalInfo[kSettingDecibelCameraFlashMode].integerValue());
  mCaptureSessionManager->addVideoPreviewLayer();
  mCaptureSessionManager->previewLayer()->setFrame(bounds());
  mCaptureSessionManager->previewLayer()->setUserInteractionEnabled(false);
  addSubview(mCaptureSessionManager->previewLayer());
}

void DecibelCameraView::requestCameraAccess() {
  dev::Camera* camera = mCaptureSessionManager->camera();
  if (!camera) {
    // No camera at all: the session has nothing to run; the screen still works with the gallery.
    return;
  }
  std::weak_ptr<bool> alive = mAlive;
  camera->requestAccess([this, alive](bool granted) {
    if (!alive.lock() || mEnded) return;
    if (granted) {
      mCaptureSessionManager->startRunning();
    } else {
      showPermissionNotification(kCameraPermissionText);
    }
  });
}

// The key starts at twice the picture's size, so a 24 point icon gets a 48 point frame; callers
// then set the frame the layout worked out.
std::shared_ptr<ui::Button> DecibelCameraView::makeKey(const char* image, void (DecibelCameraView::*action)()) {
  const gfx::Image picture = loadImageWithName(image);
  auto b = ui::make<ui::Button>(gfx::Rect{0, 0, picture.size().width * 2, picture.size().height * 2});
  b->setImage(picture, ui::ControlStates::Normal);
  b->addTarget(this, action, ui::ControlEvent::TouchUpInside);
  return b;
}

// Picture sizes and configured heights go into SonoframeLayout, and the frames it returns place
// the views. Subviews are added back to front: bars and keys, the scrolling pages, the dots, the
// gauge and needle, and the capture key last so the gauge cannot cover it.
void DecibelCameraView::initSubviews() {
  SonoframeLayoutInput in;
  in.view = bounds().size;
  in.titleHeight = dimenFloat("SONOFRAME_TITLE_VIEW_HEIGHT");
  in.headerHeight = dimenFloat("SONOFRAME_HEADER_VIEW_HEIGHT");
  in.footerHeight = dimenFloat("SONOFRAME_FOOTER_VIEW_HEIGHT");
  in.margin = mMargin = dimenFloat("SONOFRAME_INFO_VIEW_MARGIN");
  in.captureImage = loadImageWithName("sonoframe_button_capture.png").size();
  in.backImage = loadImageWithName("sonoframe_icon_back.png").size();
  in.menuImage = loadImageWithName("sonoframe_icon_menu.png").size();
  in.galleryImage = loadImageWithName("sonoframe_icon_gallery.png").size();
  in.flashImage = loadImageWithName("sonoframe_icon_camera_flash_auto.png").size();
  in.switchImage = loadImageWithName("sonoframe_icon_camera_switch.png").size();
  in.closeImage = loadImageWithName("sonoframe_icon_close.png").size();
  in.filterImage = loadImageWithName("sonoframe_icon_filter.png").size();
  in.gaugeImage = loadImageWithName("sonoframe_gauge.png").size();
  in.pageControlWidth = UICustomPageControl::kDotCell * 3;
  in.pageControlHeight = UICustomPageControl::kDotCell;
  mLayout = SonoframeLayout::make(in);
  const SonoframeLayout& l = mLayout;

  mTitleView = ui::make<ui::View>(l.title);
  mTitleView->setBackgroundColor(rgb(228, 98, 92));
  auto title = ui::allocate<ui::ImageView>();
  title->initWithImage(loadImageWithName("sonoframe_title_text.png"));
  title->setCenter({l.title.midX(), l.title.size.height / 2});
  mTitleView->addSubview(title);
  addSubview(mTitleView);

  mHeaderView = ui::make<ui::View>(l.header);
  mHeaderView->setBackgroundColor(rgb(96, 82, 116));
  addSubview(mHeaderView);
  mFooterView = ui::make<ui::View>(l.footer);
  mFooterView->setBackgroundColor(rgb(96, 82, 116));
  addSubview(mFooterView);

  mBackButton = makeKey("sonoframe_icon_back.png", &DecibelCameraView::backToDecibel);
  mBackButton->setFrame(l.back);
  mSettingsButton = makeKey("sonoframe_icon_menu.png", &DecibelCameraView::onSettings);
  mSettingsButton->setFrame(l.menu);
  addSubview(mBackButton);
  addSubview(mSettingsButton);

  mCaptureButton = ui::make<ui::Button>(l.capture);
  setBackgroundImage(*mCaptureButton, loadImageWithName("sonoframe_button_capture.png"));
  mCaptureButton->setFrame(l.capture);
  mCaptureButton->setImage(loadImageWithName("sonoframe_icon_camera.png"), ui::ControlStates::Normal);
  mCaptureButton->addTarget(this, &DecibelCameraView::captureImage, ui::ControlEvent::TouchUpInside);

  mGalleryButton = makeKey("sonoframe_icon_gallery.png", &DecibelCameraView::openGallery);
  mGalleryButton->setFrame(l.gallery);
  mBackToCaptureButton = makeKey("sonoframe_icon_close.png", &DecibelCameraView::changeToCaptureMode);
  mBackToCaptureButton->setFrame(l.backToCapture);
  mFilterButton = makeKey("sonoframe_icon_filter.png", &DecibelCameraView::openFilter);
  mFilterButton->setFrame(l.filter);
  mFlashButton = makeKey("sonoframe_icon_camera_flash_auto.png", &DecibelCameraView::changeFlashMode);
  mFlashButton->setFrame(l.flash);
  mFlashButton->setTag(kFlashButtonTag);
  mSwitchButton = makeKey("sonoframe_icon_camera_switch.png", &DecibelCameraView::switchCameraType);
  mSwitchButton->setFrame(l.switchCamera);
  for (auto* b : {mGalleryButton.get(), mBackToCaptureButton.get(), mFilterButton.get(), mFlashButton.get(),
                  mSwitchButton.get()}) {
    addSubview(b->shared_from_this());
  }
  updateFlashButtonState();

  mScrollView = ui::make<ui::ScrollView>(l.viewfinderRect);
  mScrollView->setBackgroundColor(gfx::Color::clear());
  mScrollView->setPagingEnabled(true);
  mScrollView->setScrollEnabled(false);
  // The pages show; pans over them are the screen's (flicks turn them).
  mScrollView->setUserInteractionEnabled(false);
  // Three pages side by side, each one viewfinder wide: 320 gives a strip 960 wide, and page p
  // starts at p times 320.
  mScrollView->setContentSize({l.viewfinder * 3, l.viewfinder});
  addSubview(mScrollView);
  initPages();

  mPageCtrl = ui::make<UICustomPageControl>(l.pageControl);
  mPageCtrl->setBackgroundColor(gfx::Color::clear());
  mPageCtrl->setNumberOfPages(3);
  mPageCtrl->setCurrentPage(0);
  mPageCtrl->setDefersCurrentPageDisplay(false);
  mPageCtrl->sizeToFitHeight();
  const gfx::Rect pc = mPageCtrl->frame();
  mPageCtrl->setFrame({(l.viewfinder - pc.size.width) / 2, l.header.maxY() - pc.size.height, pc.size.width, pc.size.height});
  mPageCtrl->setUserInteractionEnabled(false);
  addSubview(mPageCtrl);

  mGaugeView = ui::allocate<ui::ImageView>();
  mGaugeView->initWithImage(loadImageWithName("sonoframe_gauge.png"));
  mGaugeView->setFrame(l.gauge);
  mGaugeView->setAlpha(0.5f);
  addSubview(mGaugeView);
  mHandView = ui::allocate<SonoframeNeedleView>();
  mHandView->initWithImage(loadImageWithName("sonoframe_needle.png"));
  // The anchor is the middle of the picture's bottom edge, so setCenter() puts the needle's foot
  // on the pivot and decibelMeterAnalog() turns it about that foot.
  mHandView->layer().setAnchorPoint({0.5f, 1.0f});
  mHandView->setCenter(l.needlePivot);
  addSubview(mHandView);
  addSubview(mCaptureButton);
  bringSubviewToFront(mCaptureButton.get());
}

// Builds one information strip per page: page 0 has the full set on the left, page 1 a
// right-aligned reading with time and date, page 2 the reading and the place name. Strips start
// with no height and get it once their last label is placed. The gap g worked out on page 0 spaces
// the other two, so page 0 must be laid out first.
void DecibelCameraView::initPages() {
  const float W = mLayout.viewfinder, m = mMargin;
  const gfx::Font big("OstrichSans-Bold", dimenFloat("SONOFRAME_INFO_BIG_VALUE_FONT_SIZE"));
  const gfx::Font unit("OstrichSans-Medium", dimenFloat("SONOFRAME_INFO_UNIT_FONT_SIZE"));
  const gfx::Font small("OstrichSans-Medium", dimenFloat("SONOFRAME_INFO_SMALL_VALUE_FONT_SIZE"));
  const gfx::Font time("iCielSimplifica", dimenFloat("SONOFRAME_INFO_TIME_FONT_SIZE"));
  const gfx::Font date("iCielSimplifica", dimenFloat("SONOFRAME_INFO_DATE_FONT_SIZE"));
  // The pages open on the readings as they stand (zero until the first update), never on samples.
  const std::string reading = core::format("%d", mCurrentValue);
  for (int p = 0; p < 3; ++p) {
    mInfoView[p] = ui::make<ui::View>(gfx::Rect{p * W, 0, W, 0});
    mInfoView[p]->setBackgroundColor(gfx::Color::gray(0, 0.2f));
    mBigValueLabel[p] = overlayLabel(big, reading);
    mUnitLabel[p] = overlayLabel(unit, "dB");
    mInfoView[p]->addSubview(mBigValueLabel[p]);
    mInfoView[p]->addSubview(mUnitLabel[p]);
    mScrollView->addSubview(mInfoView[p]);
  }
  // Page 0.
  auto& b0 = *mBigValueLabel[0];
  moveTo(b0, m, m);
  moveTo(*mUnitLabel[0], b0.frame().maxX(), b0.frame().minY());
  const std::string smallTexts[3] = {core::format("AVG: %d", mAverageValue), core::format("PEAK: %d", mPeakValue),
                                     core::format("MAX: %d", mMaxValue)};
  for (int i = 0; i < 3; ++i) {
    mValueLabels[i] = overlayLabel(small, smallTexts[i]);
    mInfoView[0]->addSubview(mValueLabels[i]);
  }
  auto rule = ui::make<ui::View>(gfx::Rect{m, m + b0.frame().maxY() + big.descender(), W - 2 * m, 1});
  rule->setBackgroundColor(gfx::Color::white());
  mInfoView[0]->addSubview(rule);
  const float smallLine = lineHeight(*mValueLabels[0]);
  // The space above the rule is shared among three small lines. With the rule at 100, a margin of
  // 10 and lines of 20, g is (100 - 20 - 60) / 2 = 10: the lines start at 10, 40 and 70, and the
  // last ends 10 above the rule.
  const float g = (rule->frame().minY() - 2 * m - 3 * smallLine) / 2;
  for (int i = 0; i < 3; ++i) moveTo(*mValueLabels[i], m + mUnitLabel[0]->frame().maxX(), m + i * (g + smallLine));
  mTimeLabel[0] = overlayLabel(time, " ");
  mDateLabel[0] = overlayLabel(date, " ");
  moveTo(*mTimeLabel[0], m, rule->frame().maxY() + g);
  moveTo(*mDateLabel[0], m, rule->frame().maxY() + g + g + lineHeight(*mTimeLabel[0]));
  mInfoView[0]->addSubview(mTimeLabel[0]);
  mInfoView[0]->addSubview(mDateLabel[0]);
  auto setHeight = [](ui::View& v, float h) { v.setFrame({v.frame().origin.x, 0, v.frame().size.width, h}); };
  setHeight(*mInfoView[0], g + mDateLabel[0]->frame().maxY() + date.descender());

  // Page 1: right-aligned.
  auto& b1 = *mBigValueLabel[1];
  // The unit is pinned to the right margin and the number ends where it starts, the reverse of the
  // other pages, so here a longer reading grows to the left.
  moveTo(*mUnitLabel[1], W - mUnitLabel[1]->frame().size.width - m, m);
  moveTo(b1, mUnitLabel[1]->frame().minX() - b1.frame().size.width, m);
  mTimeLabel[1] = overlayLabel(time, " ");
  mDateLabel[1] = overlayLabel(date, " ");
  const float y1 = g + b1.frame().maxY() + big.descender();
  moveTo(*mTimeLabel[1], W - mTimeLabel[1]->frame().size.width - m, y1);
  moveTo(*mDateLabel[1], W - mDateLabel[1]->frame().size.width - m, y1 + g + lineHeight(*mTimeLabel[1]));
  mInfoView[1]->addSubview(mTimeLabel[1]);
  mInfoView[1]->addSubview(mDateLabel[1]);
  setHeight(*mInfoView[1], g + mDateLabel[1]->frame().maxY() + date.descender());

  // Page 2: the place name alone on the reading's baseline.
  auto& b2 = *mBigValueLabel[2];
  moveTo(b2, m, m);
  moveTo(*mUnitLabel[2], b2.frame().maxX(), b2.frame().minY());
  mTimeLabel[2] = overlayLabel(time, "");
  mInfoView[2]->addSubview(mTimeLabel[2]);
  setHeight(*mInfoView[2], g + b2.frame().maxY() + big.descender());
}

// ---- readings ----

void DecibelCameraView::updateWithCurrentValue(float current, float average, float peak, float max) {
  if (mStopUpdateDecibel || mEnded) return;
  // Cuts toward zero, so 57.6 becomes 57. The clamp keeps the cast inside the 32-bit range,
  // outside which it would be undefined, and NaN or infinity becomes 0.
  auto whole = [](float v) -> std::int32_t {
    return std::isfinite(v) ? static_cast<std::int32_t>(std::clamp(v, -1e9f, 1e9f)) : 0;
  };
  mCurrentValue = whole(current);
  mAverageValue = whole(average);
  mPeakValue = whole(peak);
  mMaxValue = whole(max);
  fit(*mValueLabels[0], core::format("AVG: %.0f", average));
  fit(*mValueLabels[1], core::format("PEAK: %.0f", peak));
  fit(*mValueLabels[2], core::format("MAX: %.0f", max));
  const std::string reading = core::format("%.0f", current);
  for (int p = 0; p < 3; ++p) {
    fit(*mBigValueLabel[p], reading);
    auto& b = *mBigValueLabel[p];
    if (p == 1) {
      moveTo(b, mUnitLabel[1]->frame().minX() - b.frame().size.width, b.frame().minY());
    } else {
      moveTo(*mUnitLabel[p], b.frame().maxX(), b.frame().minY());
    }
  }
  // The offset uses a sample width instead of the real digits, so the small labels do not shift as
  // the reading changes from 71 to 78; they jump only when it gains a third character, as from 99
  // to 100.
  const float w = mBigValueLabel[0]->font().measure(mBigValueLabel[0]->text().size() < 3 ? "88" : "888").width;
  for (auto& l : mValueLabels) moveTo(*l, 2 * mMargin + mUnitLabel[0]->frame().size.width + w, l->frame().minY());
  decibelMeterAnalog(current);
}

// Turns a level into a needle angle and swings there over a time set by the sensitivity setting. A
// NaN or infinite level leaves the needle where it is, as no angle can be made from it.
void DecibelCameraView::decibelMeterAnalog(double level) {
  if (!std::isfinite(level)) return;
  mHandView->setReading(level);
  // 55 dB is upright: 0 gives -1 times kNeedleAngle, 110 gives +1 times it, and 82.5 gives half,
  // about 0.483 radians.
  const double angle = (level / 55 - 1) * kNeedleAngle;
  double duration = 0.9 * gGlobalInfo[kSettingDecibelSensitivity].doubleValue();
  // A sensitivity of 0.5 gives 0.45 seconds. Zero, a negative value and NaN fail the first test,
  // and 1.2 gives 1.08 and fails the second; these fall back to 0.09.
  if (!(duration > 0) || duration > 1) duration = 0.09;
  // Starting from the current state lets a new reading take over a swing still under way, without
  // a jump.
  ui::View::animate(duration, 0, ui::AnimationOption::BeginFromCurrentState,
                    [&] { mHandView->setTransform(gfx::AffineTransform::makeRotation(angle)); });
}

std::string DecibelCameraView::placeAndTimeText(double now) const {
  const std::string t = mTimeFormatter->format(now);
  return mLocationName ? *mLocationName + ", " + t : t;
}

// Runs each second and again when a place name arrives. Right-aligned labels are moved after each
// rewrite, because fit() keeps the left edge and a changed text would otherwise leave the margin.
// While frozen it does nothing, so the captured strings still match the screen.
void DecibelCameraView::updateDateTimeLabels() {
  if (mStopUpdateDecibel || mEnded) return;
  auto* loop = core::RunLoop::main();
  const double now = loop ? loop->clock().wallTime() : 0;
  const float W = mLayout.viewfinder, m = mMargin;
  const std::string placeTime = placeAndTimeText(now);
  fit(*mTimeLabel[0], placeTime);
  fit(*mTimeLabel[1], placeTime);
  moveTo(*mTimeLabel[1], W - mTimeLabel[1]->frame().size.width - m, mTimeLabel[1]->frame().minY());
  auto& place = *mTimeLabel[2];
  fit(place, mLocationName.value_or(""));
  const auto& b = *mBigValueLabel[2];
  // Lines up the two baselines. If the reading ends at y 60 with a descender of -10, its baseline
  // is 50; a place label 20 high with a descender of -4 then goes to 50 - 16 = 34.
  moveTo(place, W - place.frame().size.width - m,
         b.frame().maxY() + b.font().descender() - (place.frame().size.height + place.font().descender()));
  const std::string date = mDateFormatter->format(now);
  fit(*mDateLabel[0], date);
  fit(*mDateLabel[1], date);
  moveTo(*mDateLabel[1], W - mDateLabel[1]->frame().size.width - m, mDateLabel[1]->frame().minY());
}

// The handlers are set before updates start, so the first position is not missed. Each position is
// turned into a place name from the bundled table, which then feeds the labels, the mail or
// message text and the shared picture.
void DecibelCameraView::initLocationManager() {
  mLocationManager = std::make_unique<dev::LocationManager>();
  std::weak_ptr<bool> alive = mAlive;
  mLocationManager->onUpdateLocation = [this, alive](const dev::Location& l, const std::optional<dev::Location>&) {
    if (!alive.lock() || mEnded) return;
    // The reverse geocoding answers on a later turn, as a lookup does.
    if (auto* loop = core::RunLoop::main()) {
      // The handle is kept so endSession(), which the destructor also runs, can cancel a lookup
      // that has not run yet; the call itself holds no weak pointer.
      mGeocodeCall = loop->callNextTurn([this, l] {
        if (mEnded) return;
        // A position with no known place near it leaves no place name.
        mLocationName = dev::PlaceTable::bundled().nearestLocality(l.latitude, l.longitude);
        updateDateTimeLabels();
      });
    }
  };
  mLocationManager->onFail = [this, alive](int code) {
    if (!alive.lock()) return;
    if (code == dev::kLocationErrorDenied || code == dev::kLocationErrorNetwork) mLocationManager->stopUpdatingLocation();
  };
  mLocationManager->requestWhenInUseAuthorization();
  const int status = dev::LocationManager::authorizationStatus();
  // A status not yet decided counts as allowed here, since the user may still be answering the
  // request made just above. With any other status no updates start and the labels show the time
  // alone.
  if (status == dev::kLocationAuthorizationNotDetermined || status == dev::kLocationAuthorizationAlways ||
      status == dev::kLocationAuthorizationWhenInUse) {
    mLocationManager->startUpdatingLocation();
  }
}

void DecibelCameraView::onMicrophoneAccessDenied() { showPermissionNotification(kMicrophonePermissionText); }

// The first message wins: a second refusal changes nothing. The label fills the space between
// header and gauge, 5 points in from the edges. Its existence also serves as a flag, which
// changeToCaptureMode() checks before enabling the capture key.
void DecibelCameraView::showPermissionNotification(const char* text) {
  if (mPermissionNotificationLabel) return;
  const float top = mLayout.header.maxY();
  mPermissionNotificationLabel =
      ui::make<ui::Label>(gfx::Rect{5, top + 5, bounds().size.width - 10, mLayout.gauge.minY() - top - 10});
  auto& l = *mPermissionNotificationLabel;
  l.setBackgroundColor(gfx::Color::clear());
  l.setTextColor(gfx::Color::white());
  l.setFont(gfx::Font("iCielSimplifica", 18));
  l.setAdjustsFontSizeToFitWidth(true);
  l.setTextAlignment(gfx::TextAlignment::Center);
  l.setNumberOfLines(10);
  l.setText(text);
  addSubview(mPermissionNotificationLabel);
  mCaptureSessionManager->previewLayer()->setHidden(true);
  mScrollView->setHidden(true);
  mPageCtrl->setHidden(true);
  for (auto* b : {mGalleryButton.get(), mFlashButton.get(), mSwitchButton.get(), mCaptureButton.get()}) b->setEnabled(false);
}

// ---- modes ----

void DecibelCameraView::showCaptureControls(bool shown) {
  for (ui::View* v : std::initializer_list<ui::View*>{mGalleryButton.get(), mFlashButton.get(), mSwitchButton.get(),
                                                      mGaugeView.get(), mHandView.get()}) {
    v->setHidden(!shown);
  }
}

// Also the way back from share mode and from a cancelled photo edit. Dropping mPreviewView
// uncovers the camera preview beneath it, and clearing mStopUpdateDecibel at the end lets the
// readings move again after captureStates() froze them.
void DecibelCameraView::changeToCaptureMode() {
  mMode = 0;
  showCaptureControls(true);
  mBackToCaptureButton->setHidden(true);
  mFilterButton->setHidden(true);
  if (mPreviewView) mPreviewView->removeFromSuperview();
  mPreviewView.reset();
  closeFilter();
  mCaptureButton->setImage(loadImageWithName("sonoframe_icon_camera.png"), ui::ControlStates::Normal);
  // A refused camera or microphone keeps the keys it disabled.
  if (!mPermissionNotificationLabel) mCaptureButton->setEnabled(true);
  mStopUpdateDecibel = false;
}

void DecibelCameraView::changeToShareMode() {
  mMode = 1;
  showCaptureControls(false);
  mBackToCaptureButton->setHidden(false);
  // One effect is looked up to decide for the set: if it is not available the filter key stays
  // hidden.
  mFilterButton->setHidden(!dev::ImageFilter::withName("CIPhotoEffectProcess"));
  mCaptureButton->setImage(loadImageWithName("sonoframe_icon_share.png"), ui::ControlStates::Normal);
  mCaptureButton->setEnabled(true);
}

// ---- capture and import ----

void DecibelCameraView::captureStates() {
  // Stops the updates first, then copies values and texts, so that the shared picture carries the
  // moment of capture even if it is sent much later. The key is disabled until the capture or
  // photo edit ends, which keeps a second tap from starting another capture.
  mStopUpdateDecibel = true;
  mCapturedCurrentValue = mCurrentValue;
  mCapturedAverageValue = mAverageValue;
  mCapturedPeakValue = mPeakValue;
  mCapturedMaxValue = mMaxValue;
  mCapturedTimeString = mTimeLabel[0]->text();
  mCapturedDateString = mDateLabel[0]->text();
  mCaptureButton->setEnabled(false);
}

// In share mode the same key opens the share page. Otherwise the camera is only asked for a still
// here; the outcome comes back as a notification and goes to captureImageFinished().
void DecibelCameraView::captureImage() {
  if (mMode == 1) {
    openShareView();
    return;
  }
  if (!mCaptureButton->isEnabled()) return;
  captureStates();
  showHUD();
  mCaptureSessionManager->captureStillImage();
}

void DecibelCameraView::captureImageFinished(bool ok) {
  // A result counts only while a capture is pending, that is in capture mode with the readings
  // frozen; late or repeated ones are ignored.
  if (mEnded || mMode != 0 || !mStopUpdateDecibel) return;
  // Undoes captureStates() so the user can try again: key, readings and overlay return to their
  // live state.
  if (!ok) {
    mCaptureButton->setEnabled(true);
    mStopUpdateDecibel = false;
    removeHUD();
    return;
  }
  if (mHud) mHud->setLabelText("Saving image...");
  saveImageToPhotoAlbum();
}

// Writes nothing to the photo library, whatever its name says: it cuts the viewfinder's square out
// of the still and shows it, which leads to share mode. An empty cut takes the failure path of
// captureImageFinished() instead.
void DecibelCameraView::saveImageToPhotoAlbum() {
  const gfx::Image still = mCaptureSessionManager->stillImage();
  const gfx::Rect sq = SonoframeCrop::stillSquare({float(still.pixelWidth()), float(still.pixelHeight())},
                                                  bounds().size, mLayout.viewfinderRect);
  const gfx::Image square = still.cropped(static_cast<int>(std::lround(sq.origin.x)), static_cast<int>(std::lround(sq.origin.y)),
                                          static_cast<int>(std::lround(sq.size.width)), static_cast<int>(std::lround(sq.size.height)));
  if (!square) {
    captureImageFinished(false);
    return;
  }
  showPreview(square);
  onCaptureFinished(true);
}

// Resamples the photo to a fixed size in points: 300 at screen scale 2 makes 600 pixels, marked
// with scale 2 so it still measures 300. The result is kept in mOriginImage as the unfiltered
// master for later filters.
void DecibelCameraView::showPreview(const gfx::Image& image) {
  const float S = dimenFloat("SONOFRAME_IMAGE_SIZE");
  const float scale = ui::Screen::main().scale();
  const int px = std::max(1, static_cast<int>(std::lround(S * scale)));
  mOriginImage = image.scaledTo(px, px).withScale(scale);
  if (mPreviewView) mPreviewView->removeFromSuperview();
  mPreviewView = ui::make<ui::ImageView>(mLayout.viewfinderRect);
  mPreviewView->setImage(mOriginImage);
  // Below the scroll view, so the reading pages stay visible over the photo and can still be
  // turned.
  insertSubviewBelow(mPreviewView, mScrollView.get());
  bringSubviewToFront(mCaptureButton.get());
}

void DecibelCameraView::onCaptureFinished(bool) {
  hideHUD();
  changeToShareMode();
  mCaptureButton->setEnabled(true);
}

// The chain is picker, then ImageEditorView for the square, then imagePickedFromGallery(). The
// readings are frozen when a photo is chosen, not when the picker opens, so cancelling the picker
// leaves the screen live.
void DecibelCameraView::openGallery() {
  clickIfSoundOn();
  ui::ViewController* root = rootController();
  if (!root || !mGalleryButton->isEnabled()) return;
  auto picker = std::make_shared<ui::ImagePickerController>();
  const dev::PhotoLibrary library;
  picker->setPhotos(library.photos(), [](const std::string& p) { return dev::PhotoLibrary::loadUpright(p); });
  std::weak_ptr<bool> alive = mAlive;
  picker->didCancel = [](ui::ImagePickerController& p) { p.dismissViewController(true); };
  picker->didFinishPicking = [this, alive](ui::ImagePickerController& p, const gfx::Image& photo) {
    p.dismissViewController(true);
    if (!alive.lock() || mEnded) return;
    captureStates();
    auto editor = ui::allocate<ImageEditorView>();
    editor->initWithFrame(bounds(), photo);
    editor->setTag(kImageEditorTag);
    editor->imagePickedFromGallery = [this, alive](const gfx::Image& cropped) {
      if (alive.lock()) imagePickedFromGallery(cropped);
    };
    // Cancel in the editor returns the screen to live capture.
    editor->onCancel = [this, alive] {
      if (alive.lock() && !mEnded) changeToCaptureMode();
    };
    addSubview(editor);
  };
  root->presentViewController(picker, true);
}

void DecibelCameraView::imagePickedFromGallery(const gfx::Image& image) {
  if (mEnded || !image) return;
  showPreview(image);
  changeToShareMode();
}

void DecibelCameraView::changeFlashMode() {
  clickIfSoundOn();
  const long long stored = gGlobalInfo[kSettingDecibelCameraFlashMode].integerValue();
  // Any stored value outside 0…1 (2, a damaged 5 or −1) turns to auto.
  const long long next = stored >= 0 && stored <= 1 ? stored + 1 : 0;
  gGlobalInfo.set(kSettingDecibelCameraFlashMode, core::Value(next));
  mCaptureSessionManager->setFlashMode(next);
  updateFlashButtonState();
}

void DecibelCameraView::updateFlashButtonState() {
  static const char* const kImages[] = {"sonoframe_icon_camera_flash_auto.png", "sonoframe_icon_camera_flash_on.png",
                                        "sonoframe_icon_camera_flash_off.png"};
  long long mode = gGlobalInfo[kSettingDecibelCameraFlashMode].integerValue();
  // The mode indexes kImages, so a damaged value such as 5 must become 0 before it is used;
  // flashModeForSetting() also treats it as auto.
  if (mode < 0 || mode > 2) mode = 0;
  mFlashButton->setImage(loadImageWithName(kImages[mode]), ui::ControlStates::Normal);
}

void DecibelCameraView::switchCameraType() {
  clickIfSoundOn();
  const long long next = gGlobalInfo[kSettingDecibelCameraType].integerValue() != 0 ? 0 : 1;
  gGlobalInfo.set(kSettingDecibelCameraType, core::Value(next));
  mCaptureSessionManager->switchCameraType(next == 1);
}

// ---- side panel and pans ----

SonoframeSettingsView* DecibelCameraView::settingsView() const { return mSettingsView.lock().get(); }

void DecibelCameraView::onSettings() {
  // mTapGesture means the panel is open or opening, not that a tap was seen.
  if (mTapGesture) {
    closeSettingsPanel(kPanelSlideDuration);
  } else {
    openSettingsPanel();
  }
}

// The panel goes under this view at the parent's right edge and the whole screen slides left to
// reveal it: with a width of 260 the frame's x goes from 0 to -260. The parent owns the panel;
// only a weak pointer is kept here. One left from an unfinished closing slide is used again.
void DecibelCameraView::openSettingsPanel() {
  ui::View* parent = superview();
  if (!parent || mTapGesture) return;
  const float P = std::trunc(dimenFloat("SONOFRAME_SETTINGS_VIEW_WIDTH"));
  mTapGesture = true;
  if (!mSettingsView.lock()) {
    auto panel = ui::make<SonoframeSettingsView>(gfx::Rect{bounds().size.width - P, 0, P, bounds().size.height});
    panel->setController(rootController());
    parent->insertSubviewBelow(panel, this);
    mSettingsView = panel;
  }
  const gfx::Rect f = frame();
  ui::View::animate(kPanelSlideDuration, 0, ui::AnimationOption::BeginFromCurrentState,
                    [&] { setFrame({-P, f.origin.y, f.size.width, f.size.height}); });
}

// The flag is cleared before the slide, so keys work again at once. If the panel is reopened
// during the slide, the flag is set again and the completion below leaves the panel alone instead
// of removing the one now in use.
void DecibelCameraView::closeSettingsPanel(double duration) {
  mTapGesture = false;
  const gfx::Rect f = frame();
  std::weak_ptr<bool> alive = mAlive;
  ui::View::animate(duration, 0, ui::AnimationOption::BeginFromCurrentState,
                    [&] { setFrame({0, f.origin.y, f.size.width, f.size.height}); },
                    [this, alive](bool) {
                      if (!alive.lock()) return;
                      // Every closing takes the panel away when it has slid shut.
                      if (mTapGesture) return;
                      if (auto panel = mSettingsView.lock()) panel->removeFromSuperview();
                      mSettingsView.reset();
                    });
}

// While the panel is open, touches on the visible part of the screen come here rather than to its
// keys, so a tap closes the panel and a drag moves it. A point outside the view still gives null
// and can reach the panel beneath.
ui::View* DecibelCameraView::hitTest(gfx::Point point, const ui::Event* event) {
  ui::View* hit = BaseView::hitTest(point, event);
  if (mTapGesture && hit) return this;
  return hit;
}

void DecibelCameraView::turnToPage(int page) {
  page = std::clamp(page, 0, 2);
  mPageCtrl->setCurrentPage(page);
  mScrollView->setContentOffset({page * mScrollView->bounds().size.width, 0}, true);
}

// Phase 0 begins a pan, 1 moves it and 2 ends it; t is the distance from the start and vx the
// speed in points per second. With the panel open a pan drags the screen, otherwise a fast
// sideways move turns the page.
void DecibelCameraView::panning(int phase, gfx::Point t, float vx) {
  const float P = std::trunc(dimenFloat("SONOFRAME_SETTINGS_VIEW_WIDTH"));
  const gfx::Rect f = frame();
  if (mTapGesture) {
    if (phase == 1) {
      // Dragging starts from -P and follows the finger right up to 0. With P at 260 a move of 100
      // gives -160 and one of 300 stops at 0; a move to the left stays at -260.
      const float x = t.x > 0 ? std::min(0.f, t.x - P) : -P;
      ui::View::performWithoutAnimation([&] { setFrame({x, f.origin.y, f.size.width, f.size.height}); });
    } else if (phase == 2) {
      // A fast flick to the right closes whatever the distance. Otherwise the pan must have
      // covered more than half the panel's width, 130 of 260; after a shorter one the screen
      // slides back and the panel stays open.
      if (vx > kFlickSpeed) {
        closeSettingsPanel(0.1);
      } else if (t.x > P / 2) {
        closeSettingsPanel(0.15);
      } else {
        ui::View::animate(0.15, [&] { setFrame({-P, f.origin.y, f.size.width, f.size.height}); });
      }
    }
    return;
  }
  // The flag lets one pan turn one page at most: it is cleared at the start and set at the first
  // fast move, and later moves of the same pan are ignored. It is static, so views of this class
  // share it.
  if (phase == 0) sFlickSeen = false;
  if (phase == 1 && !sFlickSeen && std::fabs(vx) > kFlickSpeed) {
    sFlickSeen = true;
    const int page = mPageCtrl->currentPage();
    if (vx > 0 && page > 0) turnToPage(page - 1);
    if (vx < 0 && page < 2) turnToPage(page + 1);
  }
}

void DecibelCameraView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* t = touches.anyObject();
  if (!t) return;
  mPanning = true;
  mPanMoved = false;
  // Measured in the parent's coordinates because a drag moves this view; in its own coordinates
  // the finger's position would shift with the frame.
  mPanStart = mPanLast = t->locationInView(superview());
  mPanLastTime = t->timestamp();
  mPanVelocity = 0;
}

void DecibelCameraView::touchesMoved(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* t = touches.anyObject();
  if (!t || !mPanning) return;
  const gfx::Point p = t->locationInView(superview());
  const double dt = t->timestamp() - mPanLastTime;
  // Speed comes from the last two samples; two with the same timestamp keep the earlier speed,
  // which avoids a division by zero.
  if (dt > 0) mPanVelocity = static_cast<float>((p.x - mPanLast.x) / dt);
  mPanLast = p;
  mPanLastTime = t->timestamp();
  // A pan begins once the finger has moved a little, as a recogniser waits to tell it from a tap.
  if (!mPanMoved) {
    if (p.distance(mPanStart) < 10) return;
    mPanMoved = true;
    // The move handled now goes on to phase 1 below with its full distance, so the first 10 points
    // are not lost.
    panning(0, {0, 0}, 0);
  }
  panning(1, {p.x - mPanStart.x, p.y - mPanStart.y}, mPanVelocity);
}

void DecibelCameraView::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  if (!mPanning) return;
  mPanning = false;
  // A touch that never became a pan is a tap, which matters only while the panel is open.
  if (mPanMoved) {
    panning(2, {mPanLast.x - mPanStart.x, mPanLast.y - mPanStart.y}, mPanVelocity);
  } else if (mTapGesture) {
    closeSettingsPanel(kPanelSlideDuration);
  }
}

void DecibelCameraView::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
  // Ending normally lets a half-dragged screen settle open or shut instead of staying where the
  // touch was cut off.
  touchesEnded(touches, event);
}

// ---- progress overlay ----

void DecibelCameraView::showHUD() {
  // Clears an earlier overlay together with its pending removal, which could otherwise take the
  // new one away too soon.
  removeHUD();
  mHud = ui::ProgressHUD::showHUDAddedTo(*this, true);
  mHud->setLabelText("Waiting...");
}

void DecibelCameraView::hideHUD() {
  if (mHud) mHud->setLabelText("Done");
  if (auto* loop = core::RunLoop::main()) mRemoveHudTimer = loop->callAfter(0.25, [this] { removeHUD(); });
}

void DecibelCameraView::removeHUD() {
  mRemoveHudTimer.cancel();
  if (mHud) mHud->hide(true);
  mHud.reset();
}

// ---- filters ----

void DecibelCameraView::openFilter() {
  if (mFilterPreview || !mOriginImage) return;
  mFilterPreview = ui::make<ui::View>(bounds());
  mFilterPreview->setBackgroundColor(gfx::Color::gray(0, 0.5f));
  addSubview(mFilterPreview);
  const float cw = mScrollView->bounds().size.width / 3, ch = mScrollView->bounds().size.height / 3;
  const float scale = ui::Screen::main().scale();
  // Effects run on one small copy of cell size, not nine times on the full photo.
  const gfx::Image thumb = mOriginImage.scaledTo(std::max(1, int(std::lround(cw * scale))),
                                                  std::max(1, int(std::lround(ch * scale)))).withScale(scale);
  const gfx::Font captionFont("OstrichSans-Black", 12);
  const float top = mPreviewView ? mPreviewView->frame().minY() : mLayout.viewfinderRect.minY();
  for (int i = 0; i < 9; ++i) {
    const std::string name = filterNames()[i];
    const auto filter = dev::ImageFilter::withName(name);
    const gfx::Image picture = filter ? filter->apply(thumb) : thumb;
    // Index 5 lands in column 2 of row 1: i % 3 counts across and i / 3 counts down.
    auto b = ui::make<ui::Button>(gfx::Rect{cw * (i % 3), top + ch * (i / 3), cw, ch});
    b->setTag(kFilterTagBase + i);
    b->setBackgroundImage(picture, ui::ControlStates::Normal);
    b->addAction([this, i](ui::Control&) { applyFilter(i); }, ui::ControlEvent::TouchUpInside);
    // CIPhotoEffectNoir becomes Noir and then NOIR; None has no prefix to cut, and substr would
    // throw on so short a text.
    std::string caption = name == "None" ? "NONE" : name.substr(std::string("CIPhotoEffect").size());
    for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto label = overlayLabel(captionFont, caption);
    moveTo(*label, 2, 2);
    const gfx::Size ls = label->frame().size;
    const float bw = ls.width + 4, bh = ls.height + 4 + captionFont.descender();
    auto box = ui::make<ui::View>(gfx::Rect{cw - 5 - bw, ch - 5 - bh, bw, bh});
    box->setBackgroundColor(gfx::Color::gray(0, 0.75f));
    // Touches on the caption must reach the button beneath it.
    box->setUserInteractionEnabled(false);
    box->addSubview(label);
    b->addSubview(box);
    mFilterPreview->addSubview(b);
  }
}

void DecibelCameraView::closeFilter() {
  if (!mFilterPreview) return;
  mFilterPreview->removeFromSuperview();
  mFilterPreview.reset();
}

void DecibelCameraView::applyFilter(int index) {
  closeFilter();
  if (index < 0 || index >= 9 || !mPreviewView) return;
  const std::string name = filterNames()[index];
  if (name == "None") {
    mPreviewView->setImage(mOriginImage);
    return;
  }
  const auto filter = dev::ImageFilter::withName(name);
  if (!filter) return;
  // Every effect starts from the unfiltered photograph, so effects never stack.
  mPreviewView->setImage(filter->apply(mOriginImage));
}

// ---- sharing ----

void DecibelCameraView::openShareView() {
  if (mSocialShareView) return;
  gfx::Rect r = bounds();
  r.origin.y += r.size.height;
  mSocialShareView = ui::make<SocialShareView>(r);
  addSubview(mSocialShareView);
  const gfx::Point to{bounds().midX(), bounds().midY()};
  ui::View::animate(0.4, [&] { mSocialShareView->setCenter(to); });
}

void DecibelCameraView::closeShareView() {
  if (!mSocialShareView) return;
  mSocialShareView->removeFromSuperview();
  mSocialShareView.reset();
}

// Joins the picture on show, with its filter, to the values frozen at capture; the current page
// decides which arrangement is drawn. The result in mImage is what each share route then sends.
void DecibelCameraView::composeForCurrentPage() {
  const float S = dimenFloat("SONOFRAME_IMAGE_SIZE");
  SonoframeFontSizes sizes{dimenFloat("SONOFRAME_INFO_BIG_VALUE_FONT_SIZE"), dimenFloat("SONOFRAME_INFO_UNIT_FONT_SIZE"),
                           dimenFloat("SONOFRAME_INFO_SMALL_VALUE_FONT_SIZE"), dimenFloat("SONOFRAME_INFO_TIME_FONT_SIZE"),
                           dimenFloat("SONOFRAME_INFO_DATE_FONT_SIZE"), dimenFloat("SONOFRAME_INFO_COPYRIGHT_FONT_SIZE")};
  const SonoframeComposer composer(S, ui::Screen::main().scale(), mMargin, sizes);
  SonoframeCapture c;
  c.current = mCapturedCurrentValue;
  c.average = mCapturedAverageValue;
  c.peak = mCapturedPeakValue;
  c.max = mCapturedMaxValue;
  c.timeText = mCapturedTimeString;
  c.dateText = mCapturedDateString;
  c.placeName = mLocationName.value_or("");
  const gfx::Image base = mPreviewView ? mPreviewView->image() : mOriginImage;
  mImage = composer.compose(base, mPageCtrl->currentPage(), c);
}

std::vector<std::uint8_t> DecibelCameraView::sharedJpeg() const {
  return mImage.encode(gfx::ImageFormat::Jpeg, static_cast<int>(std::lround(kJpegQuality * 100)));
}

// The names are fixed, so a new share replaces the file of the one before. A false result means
// the file must not be handed on.
bool DecibelCameraView::writeTemporary(const std::string& name, std::string& path) {
  const std::vector<std::uint8_t> jpeg = sharedJpeg();
  if (jpeg.empty()) return false;
  path = core::Paths::shared().temporaryFolder() + "/" + name;
  return core::AtomicFile::write(path, core::Data(jpeg.begin(), jpeg.end()));
}

// Composes before choosing a route, so a page or filter changed since the last share is included;
// an empty picture stops here with an alert.
void DecibelCameraView::onShareSelection(const std::string& label) {
  if (mEnded) return;
  composeForCurrentPage();
  if (!mImage) {
    showAlert(-1, "Warning!", "The picture could not be made", {"Close"});
    return;
  }
  switch (sonoframeShareTargetForLabel(label)) {
    case SonoframeShareTarget::Instagram: openInOtherApp(true); break;
    case SonoframeShareTarget::Facebook: shareToSocial(true); break;
    case SonoframeShareTarget::Twitter: shareToSocial(false); break;
    case SonoframeShareTarget::Mail: shareByMail(); break;
    case SonoframeShareTarget::Message: shareByMessage(); break;
    case SonoframeShareTarget::More: shareToMore(); break;
    case SonoframeShareTarget::SaveImage: saveToLibrary(); break;
    case SonoframeShareTarget::SendTo: openInOtherApp(false); break;
    case SonoframeShareTarget::None: break;
  }
}

// Both cases write a file and offer it through an open-in menu; Instagram is picked out by its own
// file extension and type identifier. The callbacks set below drive the busy overlay and the
// lifetime of the sheet, since the menu outlives this call.
void DecibelCameraView::openInOtherApp(bool instagram) {
  std::string path;
  if (!writeTemporary(instagram ? "instagram.igo" : "Sonoframe.jpg", path)) {
    // A picture that cannot be written is said, never passed off as sent.
    showAlert(-1, "Warning!", "The picture could not be saved", {"Close"});
    return;
  }
  ui::ViewController* root = rootController();
  mDocumentController = std::make_shared<ui::OpenInSheet>();
  mDocumentController->path = path;
  mDocumentController->typeIdentifier = instagram ? "com.instagram.exclusivegram" : "public.image";
  mDocumentController->openFile = [](const std::string& p) {
    auto& urls = dev::Devices::current().urls;
    return urls && urls->openURL(p);
  };
  std::weak_ptr<bool> alive = mAlive;
  mDocumentController->willPresentOpenInMenu = [this, alive] {
    if (!alive.lock()) return;
    mSendingToOtherApp = false;
    hideHUD();
  };
  mDocumentController->didDismissOpenInMenu = [this, alive] {
    // Closing the menu after an application was chosen must not drop the sheet, as sending goes
    // on; didEndSendingToApplication drops it instead.
    if (alive.lock() && !mSendingToOtherApp) mDocumentController.reset();
  };
  mDocumentController->willBeginSendingToApplication = [this, alive] {
    if (!alive.lock()) return;
    mSendingToOtherApp = true;
    removeHUD();
    mHud = ui::ProgressHUD::showHUDAddedTo(*this, true);
    mHud->setLabelText("Sending image...");
  };
  mDocumentController->didEndSendingToApplication = [this, alive] {
    if (!alive.lock()) return;
    mDocumentController.reset();
    hideHUD();
  };
  if (!instagram) showHUD();
  const bool shown = root && mDocumentController->presentOpenInMenu(*root, true);
  if (!shown) {
    mDocumentController.reset();
    // A menu that cannot show takes its overlay away and says why.
    removeHUD();
    showAlert(-1, "Warning!", instagram ? "You must install Instagram app to use this feature"
                                        : "No application can open the picture",
              {"Close"});
  }
}

void DecibelCameraView::shareToSocial(bool facebook) {
  ui::ViewController* root = rootController();
  if (!root) return;
  auto sheet = std::make_shared<ui::SocialComposeSheet>(facebook ? ui::SocialComposeSheet::Service::Facebook
                                                                 : ui::SocialComposeSheet::Service::Twitter);
  sheet->setInitialText("#Sonoframe");
  sheet->addURL(AppConfiguration::current().makerWebPage);
  sheet->addImage(mImage);
  // The web address is built from text and link only, so the picture goes to the photo library
  // first; if saving fails the page is not opened.
  sheet->onPost = [](ui::SocialComposeSheet& s) {
    auto* loop = core::RunLoop::main();
    if (!dev::PhotoLibrary().save(s.image(), loop ? loop->clock().wallTime() : 0)) return false;
    auto& urls = dev::Devices::current().urls;
    return urls && urls->openURL(ui::SocialComposeSheet::webShareAddress(s.service(), s.initialText(), s.url()));
  };
  std::weak_ptr<bool> alive = mAlive;
  sheet->completionHandler = [this, alive](ui::SocialComposeSheet::Result r) {
    if (alive.lock() && r == ui::SocialComposeSheet::Result::Done) onShareFinished();
  };
  showHUD();
  root->presentViewController(sheet, true, [this, alive] {
    if (alive.lock()) hideHUD();
  });
}

void DecibelCameraView::shareByMail() {
  if (!ui::MailComposeViewController::canSendMail()) {
    showAlert(1, "Warning!", "You must setup Mail account on your device to use this feature", {"Settings...", "Close"});
    return;
  }
  ui::ViewController* root = rootController();
  const std::vector<std::uint8_t> jpeg = sharedJpeg();
  if (!root || jpeg.empty()) return;
  auto composer = std::make_shared<ui::MailComposeViewController>();
  composer->setMailComposeDelegate(weakAs<ui::MailComposeDelegate>());
  composer->setSubject("Sonoframe");
  composer->setMessageBody(sonoframeShareBody(mLocationName.value_or("")), false);
  composer->addAttachmentData(core::Data(jpeg.begin(), jpeg.end()), "image/jpeg", "Sonoframe.jpg");
  showHUD();
  std::weak_ptr<bool> alive = mAlive;
  root->presentViewController(composer, true, [this, alive] {
    if (alive.lock()) hideHUD();
  });
}

void DecibelCameraView::mailComposeController(ui::MailComposeViewController& controller, ui::MailComposeResult result) {
  controller.dismissViewController(true);
  if (result == ui::MailComposeResult::Sent) onShareFinished();
}

void DecibelCameraView::shareByMessage() {
  auto& m = SonoframeMessaging::shared();
  const bool canText = m.canSendText && m.canSendText();
  if (!canText) {
    showAlert(2, "Warning!", "You must setup Message account on your device to use this feature", {"Settings...", "Close"});
    return;
  }
  // Texting works but pictures cannot be attached: the picture goes to the clipboard and tag 3
  // makes the alert's OK open the messaging application, where the user pastes it.
  if (!(m.canSendAttachments && m.canSendAttachments()) || !m.compose) {
    ui::Pasteboard::general().setImage(mImage);
    showAlert(3, "Information!",
              "The image has been copied to Clipboard, Message will be launched and you can paste it to message to share",
              {"OK"});
    return;
  }
  std::weak_ptr<bool> alive = mAlive;
  showHUD();
  m.compose("Sonoframe", sonoframeShareBody(mLocationName.value_or("")), sharedJpeg(), [this, alive](bool sent) {
    if (alive.lock() && sent) onShareFinished();
  });
  hideHUD();
}

void DecibelCameraView::shareToMore() {
  ui::ViewController* root = rootController();
  if (!root) return;
  auto sheet = std::make_shared<ui::ShareSheet>();
  sheet->initWithActivityItems({"Sonoframe"});
  sheet->setImage(mImage);
  sheet->setSubject(appShareSubject());
  std::weak_ptr<bool> alive = mAlive;
  sheet->completionHandler = [this, alive](const std::string&, bool completed) {
    if (alive.lock() && completed) onShareFinished();
  };
  showHUD();
  root->presentViewController(sheet, true, [this, alive] {
    if (alive.lock()) hideHUD();
  });
}

void DecibelCameraView::saveToLibrary() {
  showHUD();
  auto* loop = core::RunLoop::main();
  const bool saved = dev::PhotoLibrary().save(mImage, loop ? loop->clock().wallTime() : 0).has_value();
  if (saved) {
    hideHUD();
    return;
  }
  // A photo that could not be saved is said, never covered by "Done".
  removeHUD();
  showAlert(-1, "Warning!", "The picture could not be saved to Photos", {"Close"});
}

void DecibelCameraView::onShareFinished() {
  // An earlier overlay and its removal timer go first, so the message keeps its full second and a
  // half.
  removeHUD();
  mHud = ui::ProgressHUD::showHUDAddedTo(*this, true);
  mHud->setMode(ui::ProgressHUD::Mode::CustomView);
  mHud->setCustomView(ui::make<ui::View>(gfx::Rect{0, 0, 1, 1}));
  mHud->setLabelText("Share successful!");
  if (auto* loop = core::RunLoop::main()) mRemoveHudTimer = loop->callAfter(1.5, [this] { removeHUD(); });
}

void DecibelCameraView::showAlert(int tag, const std::string& title, const std::string& message,
                                  std::vector<std::string> buttons) {
  auto alert = ui::AlertView::make(title, message, std::move(buttons));
  alert->setTag(tag);
  std::weak_ptr<bool> alive = mAlive;
  alert->onClickedButton = [this, alive](ui::AlertView& a, int index) {
    if (alive.lock()) alertClicked(a.tag(), index);
  };
  alert->show();
}

// Acts only on the first button, which is Settings... for tags 1 and 2 and OK for tag 3. For
// alerts tagged -1 the first button is Close, and no case matches it.
void DecibelCameraView::alertClicked(int tag, int index) {
  if (index != 0) return;
  auto& urls = dev::Devices::current().urls;
  if (!urls) return;
  if (tag == 1) urls->openURL("mailto:");
  if (tag == 2 || tag == 3) urls->openURL("sms:");
}

// ---- the end ----

void DecibelCameraView::backToDecibel() { core::NotificationCenter::defaultCenter().post(kNotifyCloseSonoframe); }

// Can be called more than once; only the first call acts, and nothing here clears mEnded, so an
// ended screen stays ended. The session and the location manager may be missing when the view was
// never initialised, hence the null checks.
void DecibelCameraView::endSession() {
  if (mEnded) return;
  mEnded = true;
  mUpdateTimer.cancel();
  mRemoveHudTimer.cancel();
  mGeocodeCall.cancel();
  if (mCaptureSessionManager) mCaptureSessionManager->stopRunning();
  if (mLocationManager) mLocationManager->stopUpdatingLocation();
}

// Null without an application, key window or root controller, so callers that present something
// test it first.
ui::ViewController* DecibelCameraView::rootController() const {
  ui::Application* app = ui::Application::shared();
  ui::Window* w = app ? app->keyWindow() : nullptr;
  return w ? w->rootViewController() : nullptr;
}
