// The window's microphone question: the platform alert over the window the first time, the
// answer from another thread, kept in the user defaults and given from there the next time; a
// kept value that is not a yes or no is asked again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Devices/MicrophonePermission.h"
#include "Platform/Host/MicrophoneQuestion.h"
#include "Platform/UI/AlertView.h"
#include "Support/HeadlessApp.h"

namespace {

struct Answer {
  std::atomic<int> value{-1};  // -1 none yet, 0 no, 1 yes
  std::atomic<bool> offMainThread{false};
};

class MicrophoneQuestionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    app = std::make_unique<testsupport::HeadlessApp>(home.path());
    ASSERT_TRUE(app->launchPastNotice());
    dev::MicrophonePermission::reset();
    dev::MicrophonePermission::setAsker(host::MicrophoneQuestion::ask);
  }
  void TearDown() override {
    dev::MicrophonePermission::reset();
    app.reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }
  std::shared_ptr<Answer> request() {
    auto answer = std::make_shared<Answer>();
    const auto main = std::this_thread::get_id();
    dev::MicrophonePermission::request([answer, main](bool granted) {
      answer->offMainThread = std::this_thread::get_id() != main;
      answer->value = granted ? 1 : 0;
    });
    return answer;
  }
  static int await(const Answer& a) {
    for (int i = 0; i < 1000 && a.value < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return a.value;
  }
  static ui::AlertView* question() {
    auto alerts = ui::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> app;
};

TEST_F(MicrophoneQuestionTest, AskedOnceInTheWindowAndKept) {
  auto first = request();
  ui::AlertView* alert = question();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), host::MicrophoneQuestion::kTitle);
  EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"Don't Allow", "OK"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(first->value, -1);  // nothing is decided until the user answers
  alert->clickButton(1);
  EXPECT_EQ(await(*first), 1);
  EXPECT_TRUE(first->offMainThread);
  EXPECT_TRUE(core::UserDefaults::standard().boolean(host::MicrophoneQuestion::kAnswerKey));

  // Asked again: the kept answer, no alert.
  auto second = request();
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(await(*second), 1);
}

TEST_F(MicrophoneQuestionTest, ARefusalIsKeptAndADamagedAnswerAskedAgain) {
  core::UserDefaults::standard().setString(host::MicrophoneQuestion::kAnswerKey, "maybe");
  auto first = request();
  ASSERT_NE(question(), nullptr);
  question()->clickButton(0);
  EXPECT_EQ(await(*first), 0);
  auto second = request();
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(await(*second), 0);
  // An answer fixed on the command line is never asked.
  dev::MicrophonePermission::setFixedAnswer(true);
  core::UserDefaults::standard().remove(host::MicrophoneQuestion::kAnswerKey);
  auto third = request();
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(await(*third), 1);
}

}  // namespace
