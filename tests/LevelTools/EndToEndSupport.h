// The whole program headless from its first launch, for tests that go through the notice and the
// wheel menu as a user does: script steps, taps on views wherever they are, number-pad keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/ObituaryAlertView.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Common/NumpadView.h"
#include "Core/TempDir.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Support/HeadlessApp.h"

namespace leveltest {

class EndToEndTest : public ::testing::Test {
 protected:
  EndToEndTest() {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    app = std::make_unique<testsupport::HeadlessApp>(home.path());
  }
  ~EndToEndTest() override {
    app.reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }
  static std::string pt(gfx::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  void run(const std::string& s) { app->runScript(s); }
  void tapView(const ui::View& v) {
    run("tap " + pt(v.convertPointToView({v.bounds().midX(), v.bounds().midY()}, nullptr)) + "\nwait 0.1");
  }
  // Launches and closes the first launch's notice over the menu.
  void launchAndCloseNotice() {
    ASSERT_TRUE(app->session().launch());
    MenuView* menu = gAppDelegate->menuView();
    ASSERT_NE(menu, nullptr);
    for (auto& v : menu->superview()->subviews()) {
      if (auto* notice = dynamic_cast<ObituaryAlertView*>(v.get())) tapView(notice->closeButton());
    }
  }
  void key(NumpadView* pad, const std::string& title) {
    ASSERT_NE(pad, nullptr);
    for (const auto& v : pad->subviews()) {
      auto* b = dynamic_cast<ui::Button*>(v.get());
      if (b && b->titleForState(ui::ControlStates::Normal) == title) return tapView(*b);
    }
    FAIL() << title;
  }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> app;
};

}  // namespace leveltest
