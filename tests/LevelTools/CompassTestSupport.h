// The compass's screen tests: the application booted headless in a private home, the compass
// made the way the menu makes it, and ways to read what the screen shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "App/EventNames.h"
#include "App/SharedFunctions.h"
#include "Common/CustomAlertView.h"
#include "LevelTestSupport.h"
#include "LevelTools/CompassView.h"
#include "Platform/Devices/FakeUrlOpener.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/UI/Label.h"

namespace compasstest {

class CompassScreenTest : public leveltest::LevelScreenTest {
 protected:
  // Boots on the given phone (the default one when empty).
  void bootOn(const std::string& device) {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    host = std::make_unique<testsupport::HeadlessApp>(home.path(), ORVANTA_TEST_BUNDLE, device);
    ASSERT_TRUE(host->launchPastNotice());
  }

  // Confirms the compass on the menu (the one it offers first) and waits until the menu has gone.
  void chooseCompass() {
    host->clock().advance(2.0);
    gAppDelegate->menuView()->onOK(core::Value(static_cast<int>(kToolCompass)));
    host->clock().advance(2.0);
  }

  void TearDown() override {
    if (host) closeBoxes();
    LevelScreenTest::TearDown();
    gIsHeadingAvailable = true;
  }

  // Presses the first button of every message box on the screen and lets each fade out.
  void closeBoxes() {
    ui::Window* window = host->session().window();
    for (int i = 0; window && i < 10; ++i) {
      ui::View* button = window->viewWithTag(CustomAlertView::kFirstButtonTag);
      if (!button || button->isHidden() || button->superview()->isHidden()) break;
      tap(*button);
      wait(1.5);
    }
  }

  CompassView* compass() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolCompass) : nullptr;
    return c ? dynamic_cast<CompassView*>(c->view().get()) : nullptr;
  }
  dev::LocationSimulator& location() const { return *host->session().fakes().location; }
  dev::FakeUrlOpener& urls() const { return *host->session().fakes().urls; }

  // The heading screen as a user reads it: "<degrees><sign> <sector>".
  std::string heading() const {
    return compass()->rawDataLabel()->text() + compass()->degreeLabel()->text() + " " +
           compass()->nominalLabel()->text();
  }
  std::string position() const {
    return compass()->latLabel()->text() + " / " + compass()->longLabel()->text();
  }

  // Texts of every label on the window that is not hidden itself or under a hidden view.
  std::vector<std::string> visibleTexts() const {
    std::vector<std::string> out;
    std::function<void(const ui::View&)> walk = [&](const ui::View& v) {
      if (v.isHidden()) return;
      if (auto* label = dynamic_cast<const ui::Label*>(&v)) out.push_back(label->text());
      for (const auto& sub : v.subviews()) walk(*sub);
    };
    if (ui::Window* w = host->session().window()) walk(*w);
    return out;
  }
  bool shows(const std::string& text) const {
    for (const auto& t : visibleTexts()) {
      if (t == text) return true;
    }
    return false;
  }
};

}  // namespace compasstest
