// The time tools' screen tests: the application booted headless in a private home on a virtual
// clock, with a tool chosen on the menu as the user chooses it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/FakeUrlOpener.h"
#include "Platform/Devices/MailService.h"
#include "Platform/Devices/RecordingMailLauncher.h"
#include "Platform/UI/View.h"
#include "Support/HeadlessApp.h"
#include "TimeTools/StopWatchView.h"

namespace timetest {

class TimeToolsScreenTest : public ::testing::Test {
 protected:
  void boot(bool mailAccount = true) {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    host = std::make_unique<testsupport::HeadlessApp>(home.path());
    ASSERT_TRUE(host->launchPastNotice());
    if (!mailAccount) host->session().fakes().mail->setAccountDisabledForRun(true);
    host->clock().advance(2.0);
  }

  // Ends the running program as a quit does (sessions and settings saved).
  void quit() {
    if (!host) return;
    host->session().terminate();
    host.reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }

  void TearDown() override { quit(); }

  // Brings the menu up over the current tool (or finds it up) and confirms the tool.
  void choose(int tool) {
    if (MenuView* menu = gAppDelegate->menuView(); menu && !menu->superview()) gAppDelegate->showMenu();
    host->clock().advance(2.0);
    gAppDelegate->menuView()->onOK(core::Value(tool));
    host->clock().advance(2.0);
  }

  void run(const std::string& script) { host->runScript(script); }
  void wait(double seconds) { run("wait " + std::to_string(seconds)); }

  // Taps the middle of a view, wherever a turn has put it on the screen.
  void tap(const ui::View& v) {
    const gfx::Rect b = v.bounds();
    const gfx::Point p = v.convertPointToView({b.midX(), b.midY()}, nullptr);
    run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
  }

  StopWatchView* stopWatchView() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolStopWatch) : nullptr;
    return c && c->isViewLoaded() ? dynamic_cast<StopWatchView*>(c->view().get()) : nullptr;
  }

  dev::FakeAudioOutput& audio() const { return *host->session().fakes().audio; }
  dev::RecordingMailLauncher& mailClient() const { return *host->session().fakes().mailLauncher; }
  dev::FakeUrlOpener& urls() const { return *host->session().fakes().urls; }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> host;
};

}  // namespace timetest
