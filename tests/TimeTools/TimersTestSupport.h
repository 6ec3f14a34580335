// The timers' screen tests: the application booted headless, the timers chosen on the menu, and
// a finger that works in the points of a timer's row wherever the screen is turned.
#pragma once

#include <string>

#include "App/SettingsDefaults.h"
#include "Common/NinePatchImageView.h"
#include "Platform/Core/Format.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/NotificationScheduler.h"
#include "TimeToolsTestSupport.h"
#include "TimeTools/CTimer.h"
#include "TimeTools/TimerAlertView.h"
#include "TimeTools/TimerCell.h"
#include "TimeTools/TimerLEDView.h"
#include "TimeTools/TimerView.h"

namespace timetest {

class TimersScreenTest : public TimeToolsScreenTest {
 protected:
  // Boots on the default phone, with `timers` rows when given (their dictionaries made as the
  // shell makes them), and opens the timers.
  void openTimers(int timers = 0) {
    boot();
    if (timers > 0) useTimerCount(timers);
    choose(kToolTimers);
    ASSERT_NE(tv(), nullptr);
  }
  static void useTimerCount(int timers) {
    gTimerCellCount = timers;
    for (int i = 0; i < kMaxTimerCellCount; ++i) {
      gTimerCellInfos[static_cast<std::size_t>(i)] = i < timers ? makeDefaultTimerCellInfo(i) : core::Value();
    }
  }
  TimerView* tv() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolTimers) : nullptr;
    return c && c->isViewLoaded() ? dynamic_cast<TimerView*>(c->view().get()) : nullptr;
  }
  TimerCell& cell(int i) const { return *tv()->timerCell(i); }
  std::string led(int i) const { return cell(i).ledView().shownText().value_or("?"); }
  core::Value& info(int i) const { return gTimerCellInfos[static_cast<std::size_t>(i)]; }
  // A point of row i (its own coordinates) in the window.
  gfx::Point inWindow(int i, gfx::Point p) const { return cell(i).convertPointToView(p, nullptr); }
  // The centre of the separator after a unit, and the row's middle height, in the row.
  gfx::Point unitPoint(int i, int unit) const {
    const TimerLEDView& v = cell(i).ledView();
    return {v.frame().minX() + static_cast<float>(v.getRightOfUnit(unit)) - 6, cell(i).bounds().midY()};
  }
  // A finger down on row i at p, moved by (dx, dy) in the row's points (in steps), and lifted.
  void dragInRow(int i, gfx::Point p, float dx, float dy, bool lift = true) {
    const gfx::Point a = inWindow(i, p), b = inWindow(i, {p.x + dx, p.y + dy});
    std::string s = core::format("down %.4f %.4f\n", a.x, a.y);
    for (int k = 1; k <= 4; ++k) {
      const float f = static_cast<float>(k) / 4;
      s += core::format("move %.4f %.4f\n", a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
    }
    if (lift) s += core::format("up %.4f %.4f\n", b.x, b.y);
    run(s);
  }
  void tapInRow(int i, gfx::Point p) {
    const gfx::Point a = inWindow(i, p);
    run(core::format("tap %.4f %.4f", a.x, a.y));
  }
  void startStop(int i) { tap(*cell(i).startStopButton()); }
  const std::vector<dev::LocalNotification>& pending() const {
    return dev::Devices::current().notifications->pending();
  }
  // The alarm tracks' play and stop events for timer i's sound, in order ("play -1", "stop").
  std::vector<std::string> alarmEvents(const std::string& sound) const {
    std::vector<std::string> out;
    for (const auto& e : audio().events()) {
      if (e.path.find("timer_alarm/" + sound) == std::string::npos) continue;
      if (e.kind == dev::AudioEvent::Kind::Play) out.push_back("play " + std::to_string(e.loops));
      if (e.kind == dev::AudioEvent::Kind::Stop) out.push_back("stop");
    }
    return out;
  }
  // The balloons on the tray, bottom first.
  std::vector<TimerAlertView*> balloons() const {
    std::vector<TimerAlertView*> out;
    for (const auto& v : tv()->frameView().subviews()) {
      if (auto* b = dynamic_cast<TimerAlertView*>(v.get())) out.push_back(b);
    }
    return out;
  }
};

}  // namespace timetest
