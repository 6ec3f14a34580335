// The profile and review pages: the addresses built from the configured bases, handed to the
// address opener once, and its answer passed back.
#include <gtest/gtest.h>

#include "App/SharedFunctions.h"
#include "AppTestSupport.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Devices/FakeUrlOpener.h"

namespace {

// Runs the page-opening functions inside an app started on a temporary home, with a fake opener
// that records each address and returns a settable answer. The tests check the recorded addresses
// and that the functions return false when the opener refuses or is absent.
class OpenPage : public ::testing::Test {
 protected:
  // Must come before the app, which takes its path on construction.
  apptest::TempHome home;
  apptest::AppHarness app{home.path()};
  dev::FakeUrlOpener& urls() { return *app.host().session().fakes().urls; }
};

TEST_F(OpenPage, AddressesComeFromTheConfiguredBases) {
  auto& defaults = core::UserDefaults::standard();
  defaults.setString("kConfigSocialProfileBase", "https://m.social.example/");
  defaults.setString("kConfigStoreWebBase", "https://store.example/app");
  EXPECT_TRUE(openTwitterPage("orvanta_kit"));
  EXPECT_TRUE(openStoreReviewPage(284815942));
  // The profile name follows its base directly, so that base ends in a slash; the store base has
  // none.
  EXPECT_EQ(urls().opened(), (std::vector<std::string>{
                                 "https://m.social.example/orvanta_kit",
                                 "https://store.example/app/wa/viewContentsUserReviews?type=Purple+Software&id=284815942"}));
}

TEST_F(OpenPage, ARefusalIsReported) {
  urls().setAnswer(false);
  EXPECT_FALSE(openTwitterPage("orvanta"));
  EXPECT_FALSE(openStoreReviewPage(1));
}

TEST_F(OpenPage, WithoutAnOpenerNothingOpens) {
  // This copy keeps the opener so it can be put back before the fixture is torn down.
  auto saved = dev::Devices::current().urls;
  dev::Devices::current().urls.reset();
  EXPECT_FALSE(openTwitterPage("orvanta"));
  EXPECT_FALSE(openStoreReviewPage(1));
  dev::Devices::current().urls = saved;
}

}  // namespace
