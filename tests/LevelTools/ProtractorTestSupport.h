// The protractor booted headless, chosen as the menu chooses it, with helpers that touch it in
// its own landscape points wherever its turn has put it on the portrait window.
#pragma once

#include <cmath>
#include <string>

#include "App/SettingsKeys.h"
#include "Common/NumpadView.h"
#include "LevelTestSupport.h"
#include "LevelTools/ProtractorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace leveltest {

class ProtractorScreenTest : public LevelScreenTest {
 protected:
  void SetUp() override {
    boot();
    chooseProtractor();
    ASSERT_NE(protractor(), nullptr);
  }

  void chooseProtractor() {
    host->clock().advance(2.0);
    gAppDelegate->menuView()->onOK(core::Value(static_cast<int>(kToolProtractor)));
    host->clock().advance(2.0);
  }

  ProtractorView* protractor() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolProtractor) : nullptr;
    return c ? dynamic_cast<ProtractorView*>(c->view().get()) : nullptr;
  }

  // A point of the protractor's layout view in window points.
  gfx::Point window(gfx::Point layout) const {
    return protractor()->layoutView()->convertPointToView(layout, nullptr);
  }
  static std::string pt(gfx::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  void tapAt(gfx::Point layout) { run("tap " + pt(window(layout))); }
  void dragFrom(gfx::Point from, gfx::Point to, double seconds = 0.5) {
    run("drag " + pt(window(from)) + " " + pt(window(to)) + " " + std::to_string(seconds));
  }

  // "value unit" of a read-out row.
  std::string row(int r) const { return protractor()->label(r, 1)->text() + " " + protractor()->label(r, 0)->text(); }

  // The pivot and a point straight above it.
  gfx::Point pivot() const {
    const gfx::Rect b = protractor()->layoutView()->bounds();
    return {b.size.width / 2, b.size.height};
  }
  // The middle of a value or unit label, in layout points.
  gfx::Point labelCentre(int r, int column) const {
    ui::Label* l = protractor()->label(r, column);
    return l->convertPointToView({l->bounds().midX(), l->bounds().midY()}, protractor()->layoutView());
  }

  // Taps the pad's key with this title.
  void key(const std::string& title) {
    NumpadView* pad = protractor()->numpadView();
    ASSERT_NE(pad, nullptr);
    for (const auto& v : pad->subviews()) {
      auto* b = dynamic_cast<ui::Button*>(v.get());
      if (b && b->titleForState(ui::ControlStates::Normal) == title) {
        const gfx::Point p = b->convertPointToView({b->bounds().midX(), b->bounds().midY()}, nullptr);
        run("tap " + pt(p) + "\nwait 0.05");
        return;
      }
    }
    FAIL() << "no key " << title;
  }
};

}  // namespace leveltest
