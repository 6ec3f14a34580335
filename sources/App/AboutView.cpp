// The about page's layout and its three actions.
#include "App/AboutView.h"

#include <cmath>

#include "App/AppConfiguration.h"
#include "App/AppSharing.h"
#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SharedFunctions.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/Format.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/RatingPrompt.h"
#include "Platform/Devices/UsageReporter.h"
#include "Platform/UI/ShareSheet.h"
#include "Platform/UI/ViewController.h"

namespace {

// Builds a fixed page, a logo above three buttons, and routes each button's touch to one of the
// view's own methods. The base set-up runs first because the layout is worked out from the view's
// bounds, then one table supplies the title and the action of each button. An action plays the
// click only if the sound setting is on. It looks up the configuration or the presenter at the
// time of the tap, so a later change to either is picked up without rebuilding the page.
void clickIfSoundOn() {
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
}

struct ButtonSpec {
  const char* title;
  void (AboutView::*action)();
};
// The index here is both the place on the page, from the top down, and the number button() takes.
constexpr ButtonSpec kButtons[3] = {
    {"Review on AppStore", &AboutView::reviewOnStore},
    {"Share with your friends", &AboutView::shareWithFriends},
    {"Follow us on Twitter", &AboutView::followOnTwitter},
};

}  // namespace

void AboutView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setTile(true);
  setBackgroundFile("settings_background.png");
  initSubviews();
  if (auto& reporter = dev::Devices::current().usageReporter) {
    reporter->setScreenName("AboutView");
    reporter->sendScreenView();
    // The reporter is shared by the whole program, so the name is cleared once this view has been
    // sent.
    reporter->setScreenName({});
  }
}

void AboutView::initSubviews() {
  const float W = bounds().size.width;
  const gfx::Image logo = loadImageWithName("settings_logo_kestrix.png");
  const float lw = logo.size().width, lh = logo.size().height;
  mLogo = ui::allocate<ui::ImageView>();
  mLogo->initWithImage(ui::StretchableImage(logo));
  // The logo is centred, with a gap above it equal to its own height.
  mLogo->setFrame({W / 2 - lw / 2, lh, lw, lh});
  addSubview(mLogo);

  const gfx::Image image = loadImageWithName("settings_button_general.png");
  const gfx::Size is = image.size();
  // The caps are whole points: an image 41 wide gets a left cap of 20.
  const ui::StretchableImage background(image, std::trunc(is.width / 2), std::trunc(is.height / 2));
  const float bh = is.height;
  // One logo height each for the gap above, the logo and the gap below. A logo 50 high puts the
  // first button at 150, and buttons 44 high put the second at 214.
  const float y0 = lh + lh + lh;
  for (int i = 0; i < 3; ++i) {
    const float y = y0 + static_cast<float>(i) * (bh + kButtonSpacing);
    auto b = ui::make<ui::Button>(gfx::Rect{kButtonMargin, y, W - 2 * kButtonMargin, bh});
    b->setBackgroundColor(gfx::Color::clear());
    b->setBackgroundImage(background, ui::ControlStates::Normal);
    b->setShowsTouchWhenHighlighted(false);
    b->setTitle(kButtons[i].title, ui::ControlStates::Normal);
    b->titleLabel().setFont(gfx::Font::boldSystemFont(static_cast<float>(dimenInt("TABLEVIEWCELL_FONT_SIZE"))));
    b->addTarget(this, kButtons[i].action, ui::ControlEvent::TouchUpInside);
    addSubview(b);
    mButtons[i] = b;
  }
}

ui::Button* AboutView::button(int index) const { return index >= 0 && index < 3 ? mButtons[index].get() : nullptr; }

void AboutView::setMailController(ui::ViewController* controller) {
  // Null clears the presenter. A controller must already be owned by a shared_ptr, otherwise
  // weak_from_this gives an empty pointer and sharing does nothing.
  mMailController = controller ? controller->weak_from_this() : std::weak_ptr<ui::ViewController>();
}

std::string AboutView::shareSubject() { return appShareSubject(); }

std::string AboutView::storePageAddress() { return appStorePageAddress(); }

void AboutView::reviewOnStore() {
  clickIfSoundOn();
  if (auto& prompt = dev::Devices::current().ratingPrompt) prompt->openRatingPage();
  // The prompt stands in for the store and opens nothing: the desktop shows the review page.
  openStoreReviewPage(AppConfiguration::current().storeIdentifier);
}

void AboutView::shareWithFriends() {
  clickIfSoundOn();
  // The locked pointer keeps the presenter alive until the sheet has been handed over; if it is
  // already gone, the tap only clicks.
  std::shared_ptr<ui::ViewController> presenter = mMailController.lock();
  if (!presenter) return;
  presentAppShareSheet(*presenter);
}

void AboutView::followOnTwitter() {
  clickIfSoundOn();
  openTwitterPage(AppConfiguration::current().socialAccount);
}
