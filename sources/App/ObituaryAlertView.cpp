// The notice's panel is laid out from the LED screen's width in the dimension table: the text's
// height sets the screen's, the two buttons follow, and the whole is centred on the screen.
#include "App/ObituaryAlertView.h"

#include <cmath>

#include "App/AppConfiguration.h"
#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SharedFunctions.h"
#include "App/SoundEffects.h"
#include "Common/DotHoleScreenView.h"
#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/UIDeviceHardware.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/UsageReporter.h"
#include "Platform/UI/GradientLayer.h"

// The LED screen's height is measured from this text, so a longer notice makes the whole panel
// taller. The blank lines between paragraphs count too.
const char* const ObituaryAlertView::kNoticeText =
    "We will discontinue supporting and updating this app soon. It will be replaced by \u201cOrvanta 2\u201d. "
    "We recommend you to upgrade to the new app. The benefits are:\n\n"
    "\u201cOrvanta 2\u201d will be universal. It means there is no separated apps for iPhone and iPad any more.\n\n"
    "- Regular future updates and new tools added.\n\n"
    "- It\u2019s free with ads supported.\n\n"
    "Please keep in mind that in case you do want to keep this app, do not delete it or it might not be "
    "available on the store to dowload again in the future. Thank you for your understanding.";

namespace {

constexpr gfx::Color kLedBlue = gfx::Color::fromRGBA8(109, 160, 226);

// Drops the fraction towards zero to keep positions on whole points: 10.5 gives 10 and -10.5 gives
// -10.
float whole(float x) { return std::trunc(x); }

// Does nothing when the device set has no usage reporter.
void reportScreenView(const std::string& name) {
  if (auto& reporter = dev::Devices::current().usageReporter) {
    reporter->setScreenName(name);
    reporter->sendScreenView();
  }
}

void clickIfSoundOn() {
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
}

}  // namespace

// The picture stacks two states, so the button gets half its height: a sprite 100 high makes a
// button 50 high. initWithFrame later replaces the width but keeps this height.
std::shared_ptr<ui::Button> ObituaryAlertView::makeButton(const std::string& picture, const std::string& title) {
  const gfx::Image sprite = loadImageWithName(picture);
  auto button = ui::make<ui::Button>(gfx::Rect(0, 0, sprite.size().width, sprite.size().height / 2));
  // Upper half at rest, lower half pressed.
  setBackgroundImage(*button, sprite);
  button->setBackgroundColor(gfx::Color::clear());
  button->setShowsTouchWhenHighlighted(false);
  button->setTitle(title, ui::ControlStates::Normal);
  // The font has to be set here because initWithFrame measures the get button's title with it to
  // size the gradient.
  button->titleLabel().setFont(gfx::Font("EurostileLT-Demi", static_cast<float>(dimenInt("OBITUARY_VIEW_BUTTON_FONT_SIZE"))));
  button->setTitleShadowColor(gfx::Color::black(), ui::ControlStates::Normal);
  button->titleLabel().setShadowOffset({0, 1});
  return button;
}

// Lays out in two passes: first everything is stacked from y = 0 to learn the heights, then the
// pieces are moved down to their final places. The panel comes last because its frame is built
// from those final frames.
void ObituaryAlertView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  // Only the background is translucent, so the subviews are not dimmed with it.
  setBackgroundColor(gfx::Color{0, 0, 0, 0.4f});
  const float W = bounds().size.width, H = bounds().size.height;
  const float sp = static_cast<float>(dimenInt("OBITUARY_VIEW_SPACE"));
  const float ledW = static_cast<float>(dimenInt("OBITUARY_VIEW_LED_SCREEN_WIDTH"));

  // 1. The LED screen; its height follows from the text.
  mLedScreen = ui::make<DotHoleScreenView>(gfx::Rect(whole((W - ledW) / 2), 0, ledW, 0));
  // When the screen reports no content sizes, its border counts as zero and only the spacing keeps
  // the text off the edge.
  const auto insets = mLedScreen->getContentSizes().value_or(std::array<float, 4>{0, 0, 0, 0});
  const float left = insets[0], top = insets[1];

  // 2. The text.
  const int fontSize = UIDeviceHardware::isSmallScreen() ? dimenInt("OBITUARY_VIEW_IPHONE4_NOTICE_FONT_SIZE")
                                                         : dimenInt("OBITUARY_VIEW_NOTICE_FONT_SIZE");
  // The border and the spacing are taken off on both sides: a screen 300 wide with border 10 and
  // spacing 8 leaves 264 for the text.
  const float textW = whole(ledW - 2 * left - 2 * sp);
  mTextLabel = ui::make<ui::Label>(gfx::Rect(0, 0, textW, 0));
  mTextLabel->setFont(gfx::Font("EurostileLT", static_cast<float>(fontSize)));
  mTextLabel->setBackgroundColor(gfx::Color::clear());
  mTextLabel->setNumberOfLines(99);
  mTextLabel->setLineBreakMode(gfx::LineBreakMode::WordWrap);
  mTextLabel->setTextColor(kLedBlue);
  mTextLabel->setText(kNoticeText);
  // The width is fixed and the height limit of 1000 is room to measure in. The width must match
  // the label's final width, or the lines would wrap differently from what was measured.
  const float h = whole(mTextLabel->sizeThatFits({textW, 1000}).height);
  // The label's frame is in the LED screen's own coordinates. The extra point makes up for the
  // fraction cut from the measured height, which could otherwise clip the last line.
  mTextLabel->setFrame(gfx::Rect(whole((ledW - textW) / 2), top + sp, textW, h + 1));
  // Text 200 high with border 10 and spacing 8 gives a screen 236 high. The origin keeps its x
  // from the first layout.
  mLedScreen->setFrame(gfx::Rect(mLedScreen->frame().origin, gfx::Size(ledW, h + 2 * (top + sp))));
  mLedScreen->addSubview(mTextLabel);
  addSubview(mLedScreen);

  // 3, 4. The get button, and the title colour both buttons share: a white-to-grey gradient the
  // size of the get button's title.
  mGetButton = makeButton("ad_button_rs.png", kGetTitle);
  const gfx::Rect led = mLedScreen->frame();
  mGetButton->setFrame(gfx::Rect(led.origin.x, led.maxY() + 2 * sp, led.size.width, mGetButton->bounds().size.height));
  const gfx::Size titleSize = mGetButton->titleLabel().font().measure(kGetTitle);
  gfx::Paint titlePaint{gfx::Color::white()};
  // An empty title size leaves no picture to render, so the title then stays plain white.
  if (titleSize.width > 0 && titleSize.height > 0) {
    const gfx::Image gradient = renderImage(titleSize, [&](gfx::Canvas& c) {
      drawVerticalGradient(c, gfx::Rect(gfx::Point{0, 0}, titleSize), gfx::Color::white(), gfx::Color::gray(164.0f / 255));
    });
    // The gradient picture is used as a pattern made to the get button's title size; the close
    // button's title is painted with the same pattern, not with one of its own size.
    titlePaint = gfx::Paint::pattern(gradient);
  }
  mGetButton->setTitleColor(titlePaint, ui::ControlStates::Normal);
  mGetButton->addTarget(this, &ObituaryAlertView::onGet, ui::ControlEvent::TouchUpInside);
  addSubview(mGetButton);

  // 5. The close button.
  mCloseButton = makeButton("ad_button_b.png", kCloseTitle);
  const gfx::Rect get = mGetButton->frame();
  mCloseButton->setFrame(gfx::Rect(get.origin.x, get.maxY() + 10, get.size.width, mCloseButton->bounds().size.height));
  mCloseButton->setTitleColor(titlePaint, ui::ControlStates::Normal);
  mCloseButton->addTarget(this, &ObituaryAlertView::onClose, ui::ControlEvent::TouchUpInside);
  addSubview(mCloseButton);

  // 6. Centred vertically.
  const float U = mLedScreen->frame().unionWith(mCloseButton->frame()).size.height;
  gfx::Rect ledFrame = mLedScreen->frame();
  // With a view 568 high and a stack 400 high the screen starts at 84. A stack taller than the
  // view gives a negative start, so it runs over at both ends.
  ledFrame.origin.y = whole((H - U) / 2);
  mLedScreen->setFrame(ledFrame);
  gfx::Rect getFrame = mGetButton->frame();
  // Each button is placed from the final frame of the piece above it, so the order is screen, get
  // button, close button.
  getFrame.origin.y = ledFrame.maxY() + 2 * sp;
  mGetButton->setFrame(getFrame);
  gfx::Rect closeFrame = mCloseButton->frame();
  closeFrame.origin.y = getFrame.maxY() + sp;
  mCloseButton->setFrame(closeFrame);

  // 7. The panel under everything.
  auto panel = ui::GradientLayer::make();
  panel->setColors({gfx::Color::gray(192.0f / 255), gfx::Color::gray(160.0f / 255)});
  panel->setLocations({0, 1});
  panel->setBorderColor(gfx::Color{1, 1, 1, 0.5f});
  panel->setBorderWidth(1);
  panel->setCornerRadius(static_cast<float>(dimenInt("OBITUARY_VIEW_CORNER_RADIUS")));
  // The negative inset widens the frame by the spacing on every side. The get button needs no
  // mention, as it lies between the other two and has the same x and width.
  panel->setFrame(ledFrame.unionWith(closeFrame).inset(-sp, -sp));
  // Index 0 puts the panel beneath the layers of the subviews already added; on top it would cover
  // them.
  layer().insertSublayer(panel, 0);
  mPanel = panel;

  reportScreenView("ObituaryAlertView");
}

// Gives an empty rectangle until initWithFrame has made the panel.
gfx::Rect ObituaryAlertView::panelFrame() const { return mPanel ? mPanel->frame() : gfx::Rect(); }

// The choice is stored and saved before the store opens, so it does not depend on the app still
// running afterwards. The notice stays up; only onClose takes it down.
void ObituaryAlertView::onGet() {
  clickIfSoundOn();
  gGlobalInfo.set(kGeneralDontShowNewAd2, core::Value(true));
  saveGlobalInfo();
  // No store sheet inside the program here: the successor's page opens in the store.
  openStoreReviewPage(AppConfiguration::current().successorStoreIdentifier);
  reportScreenView("Get it for free");
}

void ObituaryAlertView::onClose() {
  clickIfSoundOn();
  // The button that called is ours: keep this view alive until its touch has been handled.
  std::shared_ptr<ui::View> self = shared_from_this();
  // This may release the last owner besides self, and with the view would go the button whose
  // touch is still being handled.
  removeFromSuperview();
  // The posted function does nothing itself; its captured copy of self holds the view until the
  // loop has run it. With no main loop the view is held only to the end of this method.
  if (core::RunLoop* loop = core::RunLoop::main()) loop->post([self] {});
}
