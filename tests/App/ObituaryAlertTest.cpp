// The discontinuation notice: shown on launches 1, 5, 9 by the run counter in the user defaults,
// its panel laid out and centred, GET and CLOSE.
#include "MenuTestSupport.h"

#include <filesystem>

#include "App/ObituaryAlert.h"
#include "App/ObituaryAlertView.h"
#include "Common/DotHoleScreenView.h"
#include "Common/UIDeviceHardware.h"
#include "Core/TempDir.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Devices/FakeUrlOpener.h"
#include "Platform/Devices/UsageReporter.h"

namespace menutest {
namespace {

// Plays launches of the app against a defaults file in a temporary home. Each launch() hands that
// file and the root view to ObituaryAlert::considerShowing, and notice() then looks for the view
// it may have added. The run counter passes from one launch to the next through the file alone, so
// a test can play several launches in a row or plant a counter beforehand. Paths and device model
// are process-wide, so the constructor replaces them and the destructor undoes that. The button
// tests tap in window coordinates and read the outcome from sounds, settings, opened URLs and
// reported screens.
class ObituaryAlertTest : public MenuTest {
 protected:
  ObituaryAlertTest() {
    previousPaths = core::Paths::shared();
    core::Paths::setShared(core::Paths::underHome(home.path()));
    UIDeviceHardware::setPlatformSource([] { return std::string("iPhone7,2"); });
  }
  ~ObituaryAlertTest() override {
    // Drops the model source, whether the constructor's or one a test put in its place, so that
    // later tests don't inherit it.
    UIDeviceHardware::setPlatformSource({});
    core::Paths::setShared(previousPaths);
  }

  // One launch's consideration with the defaults file of this test.
  bool launch() {
    // A new object for each launch, so a count that had stayed in memory would be lost here.
    core::UserDefaults defaults(home.file("defaults.plist"));
    return ObituaryAlert::considerShowing(&rootView(), defaults);
  }
  // Looks at direct children of the root view only. The pointer is borrowed from the view tree and
  // must not be used once the notice is removed.
  ObituaryAlertView* notice() {
    for (auto& v : rootView().subviews()) {
      if (auto* n = dynamic_cast<ObituaryAlertView*>(v.get())) return n;
    }
    return nullptr;
  }
  void closeNotice() {
    while (auto* n = notice()) n->removeFromSuperview();
  }

  TempDir home;
  core::Paths previousPaths;
};

TEST_F(ObituaryAlertTest, ShowsOnTheFirstLaunchAndEveryFourthAfter) {
  std::vector<int> shown;
  for (int launchNumber = 1; launchNumber <= 10; ++launchNumber) {
    if (launch()) shown.push_back(launchNumber);
    // The notice must be up exactly when this launch was the one just added. Closing it afterwards
    // matters: the notice of launch 1 would otherwise still be found at launch 2.
    EXPECT_EQ(notice() != nullptr, !shown.empty() && shown.back() == launchNumber);
    closeNotice();
    // Written through at once: a fresh reader sees the count.
    core::UserDefaults reread(home.file("defaults.plist"));
    EXPECT_EQ(reread.integer(kGeneralRunCountToShowObituaryAlert), launchNumber);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 5, 9}));
}

TEST_F(ObituaryAlertTest, StoredCountersDecide) {
  // Stored multiples of four show the notice. The largest value leaves remainder 3, so it doesn't,
  // and the check for a count above 0 proves that adding one did not wrap to a negative number.
  const struct {
    long long stored;
    bool shown;
  } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}, {9223372036854775807LL, false}};
  for (const auto& c : cases) {
    {
      core::UserDefaults d(home.file("defaults.plist"));
      d.setInteger(kGeneralRunCountToShowObituaryAlert, c.stored);
      // Written out before launch() opens the same file through an object of its own.
      d.synchronize();
    }
    EXPECT_EQ(launch(), c.shown) << c.stored;
    closeNotice();
    core::UserDefaults reread(home.file("defaults.plist"));
    EXPECT_GT(reread.integer(kGeneralRunCountToShowObituaryAlert), 0) << c.stored;
  }
}

TEST_F(ObituaryAlertTest, TheCountIsNotAnUnreadableValue) {
  {
    core::UserDefaults d(home.file("defaults.plist"));
    d.setValue(kGeneralRunCountToShowObituaryAlert, core::Value("not a number"));
    d.synchronize();
  }
  EXPECT_TRUE(launch());  // reads as 0
  core::UserDefaults reread(home.file("defaults.plist"));
  EXPECT_EQ(reread.integer(kGeneralRunCountToShowObituaryAlert), 1);
}

TEST_F(ObituaryAlertTest, ThePanelIsCentredWithTheButtonsUnderTheText) {
  ASSERT_TRUE(launch());
  ObituaryAlertView& n = *notice();
  EXPECT_EQ(n.frame(), gfx::Rect(0, 0, 375, 667));
  EXPECT_EQ(n.backgroundColor().a, 0.4f);
  const float sp = static_cast<float>(dimenInt("OBITUARY_VIEW_SPACE"));
  const gfx::Rect led = n.ledScreen().frame(), get = n.getButton().frame(), close = n.closeButton().frame();
  EXPECT_EQ(led.size.width, static_cast<float>(dimenInt("OBITUARY_VIEW_LED_SCREEN_WIDTH")));
  // A half point is cut off: a screen 300 wide would leave 75, and 37.5 becomes 37.
  EXPECT_EQ(led.origin.x, std::trunc((375 - led.size.width) / 2));
  EXPECT_EQ(get.origin.x, led.origin.x);
  EXPECT_EQ(get.size.width, led.size.width);
  // Two spaces part the text screen from GET, but only one parts GET from CLOSE.
  EXPECT_EQ(get.origin.y, led.maxY() + 2 * sp);
  EXPECT_EQ(close.origin.y, get.maxY() + sp);
  EXPECT_EQ(get.size.height, loadImageWithName("ad_button_rs.png").size().height / 2);
  // The text fits its screen, whose height follows the text.
  const gfx::Rect text = n.noticeLabel().frame();
  EXPECT_GT(text.size.height, 100);
  EXPECT_LE(text.maxY(), led.size.height);
  EXPECT_EQ(n.noticeLabel().text(), ObituaryAlertView::kNoticeText);
  EXPECT_EQ(n.getButton().titleForState(ui::ControlStates::Normal), "GET 'ORVANTA 2' FREE");
  EXPECT_EQ(n.closeButton().titleForState(ui::ControlStates::Normal), "CLOSE");
  // The panel frames both with sp all round, and the whole sits in the middle of the screen.
  EXPECT_EQ(n.panelFrame(), led.unionWith(close).inset(-sp, -sp));
  // The middle of 667 is 333.5; the panel may be off by up to 6 points.
  EXPECT_NEAR(n.panelFrame().origin.y + n.panelFrame().size.height / 2, 667 / 2.0, 6);
  EXPECT_GE(n.panelFrame().origin.y, 0);
  ASSERT_FALSE(dev::Devices::current().usageReporter->events().empty());
  EXPECT_EQ(dev::Devices::current().usageReporter->events().back().screenName, "ObituaryAlertView");
}

TEST_F(ObituaryAlertTest, SmallScreensUseTheSmallFont) {
  // Replaces the constructor's model, and must do so before launch() builds the notice.
  UIDeviceHardware::setPlatformSource([] { return std::string("iPhone3,1"); });
  ASSERT_TRUE(launch());
  EXPECT_EQ(notice()->noticeLabel().font().pointSize(),
            static_cast<float>(dimenInt("OBITUARY_VIEW_IPHONE4_NOTICE_FONT_SIZE")));
}

TEST_F(ObituaryAlertTest, GetClicksSavesTheSettingsOpensTheStoreAndStays) {
  ASSERT_TRUE(launch());
  ObituaryAlertView& n = *notice();
  // A null target view gives window coordinates, which tap() expects.
  tap(n.getButton().convertPointToView({10, 10}, nullptr));
  EXPECT_EQ(soundTimes(kClick).size(), 1u);
  // The flag must be set in memory and also be in the settings file already, without a separate
  // save by the test.
  EXPECT_TRUE(gGlobalInfo[kGeneralDontShowNewAd2].boolValue());
  auto saved = core::PropertyList::parseFile(getSettingsFilePath());
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE((*saved)[kGeneralDontShowNewAd2].boolValue());
  ASSERT_EQ(fakes.urls->opened().size(), 1u);
  EXPECT_NE(fakes.urls->opened()[0].find("/wa/viewContentsUserReviews?type=Purple+Software&id="), std::string::npos);
  // The same object is still in the tree: GET, unlike CLOSE, leaves the notice up.
  EXPECT_EQ(notice(), &n);
  EXPECT_EQ(dev::Devices::current().usageReporter->events().back().screenName, "Get it for free");
}

TEST_F(ObituaryAlertTest, CloseClicksAndRemovesTheNotice) {
  ASSERT_TRUE(launch());
  tap(notice()->closeButton().convertPointToView({10, 10}, nullptr));
  // The notice is looked up afresh after this, since a reference taken before the tap could
  // dangle.
  settle();
  EXPECT_EQ(notice(), nullptr);
  EXPECT_EQ(soundTimes(kClick).size(), 1u);
}

TEST_F(ObituaryAlertTest, WithSoundOffTheButtonsAreSilent) {
  gGlobalInfo.set(kGeneralSoundEnable, core::Value(false));
  ASSERT_TRUE(launch());
  tap(notice()->closeButton().convertPointToView({10, 10}, nullptr));
  // The same tap gives one click in the test above, where sound is left on.
  EXPECT_TRUE(soundTimes(kClick).empty());
}

}  // namespace
}  // namespace menutest
