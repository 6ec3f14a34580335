// Boots the application headless in a temporary home on a manual clock, with recording tools.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Common/BaseView.h"
#include "Core/TempDir.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/UI/ViewController.h"
#include "Support/HeadlessApp.h"
#include "Support/ToolPolicyTable.h"

namespace apptest {

// What the shell told the recording tools, as "index:message".
inline std::vector<std::string>& toolLog() {
  static std::vector<std::string> log;
  return log;
}

template <int Index>
class RecordingToolView : public BaseView, public ToolTimerOwner, public ToolSessionOwner {
 public:
  void initWithFrame(const gfx::Rect& frame) override {
    BaseView::initWithFrame(frame);
    setTag(kToolViewTag);
    toolLog().push_back(std::to_string(Index) + ":create");
  }
  ~RecordingToolView() override { toolLog().push_back(std::to_string(Index) + ":release"); }
  void pause() override { toolLog().push_back(std::to_string(Index) + ":pause"); }
  void resume() override { toolLog().push_back(std::to_string(Index) + ":resume"); }
  void stopTimer() override { toolLog().push_back(std::to_string(Index) + ":stopTimer"); }
  void saveSession() override { toolLog().push_back(std::to_string(Index) + ":saveSession"); }
};

template <int Index>
class RecordingToolController : public ui::ViewController {
 public:
  void loadView() override {
    auto v = ui::make<RecordingToolView<Index>>(gfx::Rect{0, 0, 375, 667});
    v->setController(this);
    setView(v);
  }
};

// Registers recording tools for the given indexes, each with its row of the policy table (the
// registry is emptied first).
template <int... Indexes>
void registerRecordingTools() {
  ToolRegistry::shared().clear();
  (ToolRegistry::shared().add(Indexes, makeToolEntry<RecordingToolController<Indexes>, RecordingToolView<Indexes>>(
                                           "Tool" + std::to_string(Indexes),
                                           testsupport::kToolPolicyTable[Indexes].policy)),
   ...);
}

// A temporary home; the application keeps its files in Documents inside it.
class TempHome : public TempDir {
 public:
  std::filesystem::path documents() const { return std::filesystem::path(path()) / "Documents"; }
};

// A launched application in a temporary home.
class AppHarness {
 public:
  explicit AppHarness(const std::string& home) : mHost(home) { mHost.launchPastNotice(); }
  ~AppHarness() { mHost.session().terminate(); }
  OrvantaAppDelegate& delegate() { return *static_cast<OrvantaAppDelegate*>(mHost.session().application().delegate()); }
  host::HeadlessHost& host() { return mHost; }
  void advance(double seconds) { mHost.clock().advance(seconds); }
  void settle() { mHost.session().loop().runUntilIdle(); }

 private:
  testsupport::HeadlessApp mHost;
};

}  // namespace apptest
