// The meters' tests: the application booted headless in a private home on a virtual clock, with
// ways to find and tap what a user sees (buttons by title, alerts' buttons).
#pragma once

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Common/CustomAlertView.h"
#include "Core/TempDir.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Paths.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/FakeUrlOpener.h"
#include "Platform/Devices/MailService.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Devices/RecordingMailLauncher.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Window.h"
#include "Support/HeadlessApp.h"

namespace metertest {

// Finds views, taps them and reads what the application leaves behind. A test calls boot first,
// because it creates the host that run, tap and the accessors of the fake devices dereference
// unchecked. A tap by title searches the view tree depth first, turns the button's centre into a
// window point and ends as a script command, the same route that wait takes. Since the application
// leans on process-wide state, boot clears it before the launch and TearDown clears it again.
inline ui::Button* findButton(ui::View& root, const std::string& title) {
  if (auto* b = dynamic_cast<ui::Button*>(&root)) {
    if (!b->isHidden() && b->titleForState(ui::ControlStates::Normal) == title) return b;
  }
  for (const auto& v : root.subviews()) {
    // A hidden view hides its whole subtree, so a button under a hidden panel isn't found. Among
    // several visible buttons with one title, the first in subview order wins.
    if (v->isHidden()) continue;
    if (auto* found = findButton(*v, title)) return found;
  }
  return nullptr;
}

// Looks at the root first, then depth first through the subviews. Unlike findButton it also
// returns hidden views.
template <class T>
T* findView(ui::View& root) {
  if (auto* t = dynamic_cast<T*>(&root)) return t;
  for (const auto& v : root.subviews()) {
    if (auto* found = findView<T>(*v)) return found;
  }
  return nullptr;
}

inline std::vector<std::string> filesIn(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code a missing folder gives an empty list instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().string();
    // The length is tested first because the unsigned subtraction would wrap for a name shorter
    // than the suffix.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(name);
  }
  // Directory order is unspecified; sorting lets tests rely on positions.
  std::sort(out.begin(), out.end());
  return out;
}

// The first entry of a zip archive, and its name; empty when there is none.
inline std::string unzipFirst(const std::string& zipPath, std::string* name = nullptr) {
  std::string out;
  unzFile z = unzOpen64(zipPath.c_str());
  if (!z) return out;
  if (unzGoToFirstFile(z) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
    char entry[256] = {};
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(z, &info, entry, sizeof entry, nullptr, 0, nullptr, 0);
    if (name) *name = entry;
    char buf[4096];
    // The read returns 0 at the end of the entry and a negative number on an error, so both end
    // the loop, and what was read until then is returned.
    for (int n; (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    unzCloseCurrentFile(z);
  }
  unzClose(z);
  return out;
}

class MeterAppTest : public ::testing::Test {
 protected:
  void boot(bool mailAccount = true) {
    // Observers and tools left by an earlier test in the same process must go before the built-in
    // tools are registered and the application starts.
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    host = std::make_unique<testsupport::HeadlessApp>(home.path());
    // A failed ASSERT leaves boot alone, not the calling test, which therefore goes on unless it
    // checks for itself.
    ASSERT_TRUE(host->launchPastNotice());
    if (!mailAccount) host->session().fakes().mail->setAccountDisabledForRun(true);
    host->clock().advance(2.0);
  }

  void TearDown() override {
    // The application is destroyed first, while the settings, registry and notification centre it
    // was built on still stand.
    host.reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }

  void run(const std::string& script) { host->runScript(script); }
  void wait(double seconds) { run("wait " + std::to_string(seconds)); }
  ui::Window& window() const { return *host->session().window(); }

  void tap(const ui::View& v) {
    const gfx::Rect b = v.bounds();
    // The script knows nothing of views, only window points: the centre is taken in the view's own
    // coordinates and then converted, so a 100 by 40 view at (10, 200) in the window is tapped at
    // (60, 220).
    const gfx::Point p = v.convertPointToView({b.midX(), b.midY()}, nullptr);
    run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
  }
  // Taps the visible button with this title anywhere on the screen; fails when there is none.
  void tapButton(const std::string& title) {
    ui::Button* b = findButton(window(), title);
    ASSERT_NE(b, nullptr) << "no button \"" << title << "\"";
    tap(*b);
  }
  bool hasButton(const std::string& title) const { return findButton(window(), title) != nullptr; }

  std::string tmp(const std::string& name) const { return core::Paths::shared().temporaryFolder() + "/" + name; }
  std::string outbox() const { return core::Paths::shared().outboxFolder(); }
  dev::RecordingMailLauncher& mailClient() const { return *host->session().fakes().mailLauncher; }
  dev::FakeUrlOpener& urls() const { return *host->session().fakes().urls; }
  dev::MotionSimulator& motion() const { return *host->session().fakes().motion; }
  dev::FakeAudioOutput& audio() const { return *host->session().fakes().audio; }

  // Declared before host, so the folder is built before the application that lives in it and
  // removed after it.
  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> host;
};

}  // namespace metertest
