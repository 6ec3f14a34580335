// The about page: its layout, the three buttons' actions and the share sheet on the presenter.
#include "App/AboutView.h"
#include "App/AppConfiguration.h"
#include "Platform/Devices/FakeUrlOpener.h"
#include "Platform/Devices/RatingPrompt.h"
#include "Platform/Devices/UsageReporter.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/ShareSheet.h"
#include "SettingsTestSupport.h"

namespace settingstest {
namespace {

// Opens the about page in the test window with the root controller as its presenter, taps its
// buttons and looks at what reached the fake devices. Review and follow are checked through the
// opened addresses, and share through the sheet presented on the root controller. Click sounds are
// counted along the way, since they depend on the sound setting.
class AboutViewTest : public SettingsTest {
 protected:
  // The presenter is set before the page enters the window. The fixture keeps the page in about,
  // so the returned reference stays valid for the test.
  AboutView& openAbout() {
    about = ui::make<AboutView>(gfx::Rect(0, 44, 375, 623));
    about->setMailController(root.get());
    window->addSubview(about);
    settle();
    return *about;
  }
  std::shared_ptr<AboutView> about;
};

TEST_F(AboutViewTest, LogoAndThreeButtonsUnderIt) {
  for (float width : {320.0f, 375.0f}) {
    auto page = ui::make<AboutView>(gfx::Rect(0, 0, width, 500));
    const gfx::Size logo = loadImageWithName("settings_logo_kestrix.png").size();
    const float bh = loadImageWithName("settings_button_general.png").size().height;
    // The logo is centred, with its top one logo height down.
    EXPECT_EQ(page->logoView()->frame(), gfx::Rect(width / 2 - logo.width / 2, logo.height, logo.width, logo.height));
    const char* titles[] = {"Review on AppStore", "Share with your friends", "Follow us on Twitter"};
    for (int i = 0; i < 3; ++i) {
      // The logo ends at two logo heights, so starting the buttons at three leaves one height free
      // between them. Each next button sits its own height plus 20 points lower, with 20 points
      // free at either side.
      EXPECT_EQ(page->button(i)->frame(), gfx::Rect(20, 3 * logo.height + i * (bh + 20), width - 40, bh)) << i;
      EXPECT_EQ(page->button(i)->currentTitle(), titles[i]);
    }
  }
  EXPECT_EQ(ui::make<AboutView>(gfx::Rect(0, 0, 320, 500))->button(0)->frame().size.width, 280);
}

TEST_F(AboutViewTest, ReviewAndFollowOpenTheirPages) {
  AboutView& page = openAbout();
  const AppConfiguration config = AppConfiguration::current();
  tapView(*page.button(0));
  ASSERT_FALSE(dev::Devices::current().ratingPrompt->events().empty());
  // Review leaves a rating event as well as an opened address, so both records are checked.
  EXPECT_EQ(dev::Devices::current().ratingPrompt->events().back().kind, dev::RatingPrompt::EventKind::OpenRatingPage);
  tapView(*page.button(2));
  const auto& opened = fakes.urls->opened();
  // One address from each of the two taps, in the order of tapping.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], config.storeWebBase + "/wa/viewContentsUserReviews?type=Purple+Software&id=" +
                           std::to_string(config.storeIdentifier));
  EXPECT_EQ(opened[1], config.socialProfileBase + config.socialAccount);
  EXPECT_EQ(clicks(), 2);
}

TEST_F(AboutViewTest, NoClicksWithSoundEffectsOff) {
  // Only the sound is off here; the buttons are tapped as usual, share included.
  gGlobalInfo.set(kGeneralSoundEnable, false);
  AboutView& page = openAbout();
  for (int i = 0; i < 3; ++i) tapView(*page.button(i));
  advance(1);
  EXPECT_EQ(clicks(), 0);
}

TEST_F(AboutViewTest, ShareShowsTheSheetOnThePresenterAndCopiesItsText) {
  AboutView& page = openAbout();
  tapView(*page.button(1));
  // Gives the sheet time to finish appearing before it is looked up.
  advance(0.4);
  auto* sheet = dynamic_cast<ui::ShareSheet*>(root->presentedViewController());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->activityItems().front(), "Look at this awesome application:\n");
  EXPECT_EQ(sheet->activityItems().back(), AboutView::storePageAddress());
  EXPECT_EQ(sheet->subject(), AboutView::shareSubject());
  EXPECT_TRUE(sheet->isExcluded(ui::ActivityType::Print));
  EXPECT_TRUE(sheet->isExcluded(ui::ActivityType::AirDrop));
  // The first item already ends in a line break, so the address follows on its own line without
  // another separator.
  EXPECT_EQ(sheet->textLabel()->text(), "Look at this awesome application:\n" + AboutView::storePageAddress());
  // Read while the sheet is still up: the copy button dismisses it, and the plain pointer does not
  // keep it alive.
  const std::string text = sheet->sharedText();
  tapView(*sheet->copyButton());
  advance(0.4);
  EXPECT_EQ(ui::Pasteboard::general().string(), text);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  // Dismissing the sheet must leave the about page in the window.
  EXPECT_EQ(about->superview(), window.get());
}

TEST_F(AboutViewTest, WithoutAPresenterShareDoesNothing) {
  AboutView& page = openAbout();
  // Takes away the presenter that openAbout() has set. The tap still clicks once, but no sheet
  // appears.
  page.setMailController(nullptr);
  tapView(*page.button(1));
  advance(0.4);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(AboutViewTest, ThePageReportsItsScreen) {
  // Drops what was reported earlier, so the single event counted below comes from opening the
  // page.
  dev::Devices::current().usageReporter->clear();
  openAbout();
  const auto& events = dev::Devices::current().usageReporter->events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].screenName, "AboutView");
}

}  // namespace
}  // namespace settingstest
