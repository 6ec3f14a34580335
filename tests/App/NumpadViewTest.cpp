// The number pad: its keys, the slides with their refusals, key presses with the beep, and taps on
// the margins.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/NumpadView.h"
#include "Platform/UI/Button.h"
#include "PopupTestSupport.h"

namespace {

// Records the pad's callbacks. When it also holds the pad, it gives it up from inside the close
// callback, as a real owner may.
class PadOwner : public NumpadViewDelegate {
 public:
  std::vector<std::string> keys;
  int closed = 0;
  // Left null by tests that just count closings; the close callback then leaves the view where it
  // is.
  std::shared_ptr<NumpadView> pad;
  void numpad(NumpadView&, const std::string& key) override { keys.push_back(key); }
  void numpadDidClosed() override {
    ++closed;
    if (pad) {
      // Both references have to go: this drops the superview's, the reset drops the owner's.
      pad->removeFromSuperview();
      pad.reset();
    }
  }
};

// Puts pads into the test window's root view and finds their keys by title, so that touches travel
// through the real view tree.
class NumpadViewTest : public kittest::PopupTest {
 protected:
  // The keys' picture is 61 x 41 points inside its ring (62 x 42 with it): keys of 60 x 40.
  std::shared_ptr<NumpadView> makePad(std::int32_t mode, gfx::Rect rect, int top = 0, int bottom = 0) {
    auto pad = ui::allocate<NumpadView>();
    pad->initWithMode(mode, rect, top, bottom);
    pad->setDelegate(owner);
    rootView().addSubview(pad);
    return pad;
  }
  // The pad still owns the returned button. Subviews that are not buttons are skipped, and a title
  // that no key has gives null.
  ui::Button* key(NumpadView& pad, const std::string& title) {
    for (const auto& v : pad.subviews()) {
      auto* b = dynamic_cast<ui::Button*>(v.get());
      if (b && b->titleForState(ui::ControlStates::Normal) == title) return b;
    }
    return nullptr;
  }

  // Held by the fixture, so the recorded keys and closings can still be read after a pad is gone.
  std::shared_ptr<PadOwner> owner = std::make_shared<PadOwner>();
};

TEST_F(NumpadViewTest, KeysFillTheAreaBetweenTheMargins) {
  // 290 points less the top margin of 40 leave a key area 250 high, starting at y = 40.
  auto pad = makePad(0, {0, 0, 300, 290}, 40, 0);
  EXPECT_TRUE(pad->isHidden());
  EXPECT_EQ(pad->clientFrame(), gfx::Rect(0, 40, 300, 250));
  std::set<std::string> titles;
  for (const auto& v : pad->subviews()) {
    if (auto* b = dynamic_cast<ui::Button*>(v.get())) titles.insert(b->titleForState(ui::ControlStates::Normal));
  }
  EXPECT_EQ(titles, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "Done"}));
  // vgap 8, hgap 30, x0 30, y0 40 + 8.
  EXPECT_EQ(key(*pad, "1")->frame(), gfx::Rect(30, 48, 60, 40));
  // "C" spans two rows and the gap between them: 40 + 8 + 40 = 88.
  EXPECT_EQ(key(*pad, "C")->frame(), gfx::Rect(210, 48, 60, 88));
  // "0" spans two columns, 60 + 30 + 60 = 150, in the fifth row: 48 + 4 * 48 = 240.
  EXPECT_EQ(key(*pad, "0")->frame(), gfx::Rect(120, 240, 150, 40));
  EXPECT_EQ(key(*pad, "0")->titleForState(ui::ControlStates::Highlighted), "0");
  // Pressed keys show the see-through copy of their own picture.
  EXPECT_FALSE(key(*pad, "C")->backgroundImageForState(ui::ControlStates::Highlighted).isNull());
  EXPECT_EQ(key(*pad, "C")->backgroundImageForState(ui::ControlStates::Normal).size(), gfx::Size(60, 88));

  auto point = makePad(1, {0, 0, 375, 220});
  EXPECT_NE(key(*point, "."), nullptr);
  EXPECT_EQ(key(*point, "."), key(*point, "."));
  // Here the gap across equals the vertical one: (220 - 4 * 40) / 5 = 12.
  EXPECT_EQ(key(*point, "0")->frame().width(), 2 * 60 + 12);
}

// The results of show() and hide() tell whether a slide has started; a refused call leaves the
// running slide and its target alone.
TEST_F(NumpadViewTest, SlidesUpAndRefusesWhileMovingOrAlreadyThere) {
  auto pad = makePad(1, {0, 0, 375, 220});
  EXPECT_FALSE(pad->hide());  // hidden already
  EXPECT_TRUE(pad->show());
  EXPECT_FALSE(pad->isHidden());
  // The layer's position is its centre, so the slide starts with the pad just below the 667 point
  // window: 667 + 220 / 2. The frame, in contrast, holds the final place at once.
  EXPECT_FLOAT_EQ(pad->layer().presentationState().position.y, 667 + 110);
  const gfx::Rect target = pad->frame();
  EXPECT_EQ(target, gfx::Rect(0, 667 - 220, 375, 220));
  advance(0.1);
  EXPECT_FALSE(pad->show());
  EXPECT_FALSE(pad->hide());
  EXPECT_EQ(pad->frame(), target);
  advance(0.25);
  EXPECT_FALSE(pad->isAnimating());
  EXPECT_FALSE(pad->show());  // visible already

  EXPECT_TRUE(pad->hide());
  // At 0.3 s the pad is still sliding out: a second hide() is refused and the owner has not been
  // told. By 0.5 s the slide is over and the closing is reported once.
  advance(0.3);
  EXPECT_FALSE(pad->hide());
  EXPECT_EQ(owner->closed, 0);
  advance(0.2);
  EXPECT_TRUE(pad->isHidden());
  EXPECT_EQ(pad->frame(), gfx::Rect(0, 667, 375, 220));
  EXPECT_EQ(owner->closed, 1);
  EXPECT_FALSE(pad->hide());
  // A refused hide() must not report a second closing later on.
  advance(1);
  EXPECT_EQ(owner->closed, 1);

  // And again: each show starts below the superview.
  EXPECT_TRUE(pad->show());
  advance(0.4);
  EXPECT_EQ(pad->frame(), target);
}

TEST_F(NumpadViewTest, SlidesInFromTheLeftOrShowsInPlace) {
  auto pad = makePad(2, {0, 60, 667, 255});
  // Direction 1 comes in from the left: the centre starts one width before its final 333.5, while
  // y stays at 60.
  pad->setTransitionDirection(1);
  EXPECT_TRUE(pad->show());
  EXPECT_FLOAT_EQ(pad->frame().x(), 0);
  EXPECT_FLOAT_EQ(pad->frame().y(), 60);
  EXPECT_NEAR(pad->layer().presentationState().position.x, -667 + 333.5f, 1e-3);
  advance(0.4);
  EXPECT_TRUE(pad->hide());
  advance(0.5);
  EXPECT_EQ(pad->frame(), gfx::Rect(-667, 60, 667, 255));
  EXPECT_EQ(owner->closed, 1);

  auto still = makePad(1, {10, 20, 375, 220});
  // With this direction the pad keeps its frame while it shows, yet hiding it still ends in the
  // close callback.
  still->setTransitionDirection(7);
  EXPECT_TRUE(still->show());
  advance(0.4);
  EXPECT_EQ(still->frame(), gfx::Rect(10, 20, 375, 220));
  EXPECT_TRUE(still->hide());
  advance(0.5);
  EXPECT_TRUE(still->isHidden());
  // Both pads report to the same owner, so this count includes the first pad's closing.
  EXPECT_EQ(owner->closed, 2);
}

TEST_F(NumpadViewTest, KeysReportTheirTitleWithABeepWhenTheFingerLands) {
  auto pad = makePad(0, {0, 0, 300, 290}, 40, 0);
  pad->show();
  advance(0.4);
  fakes.audio->clearEvents();
  // The key reports on touch down; lifting the finger from "7" adds no second entry.
  touch(ui::TouchPhase::Began, middleOf(*key(*pad, "7")));
  loop.runUntilIdle();
  EXPECT_EQ(owner->keys, std::vector<std::string>{"7"});
  touch(ui::TouchPhase::Ended, middleOf(*key(*pad, "7")));
  tap(middleOf(*key(*pad, "Done")));
  EXPECT_EQ(owner->keys, (std::vector<std::string>{"7", "Done"}));
  EXPECT_EQ(effectCount("soundfx/beep.wav"), 2);

  // The top margin counts as "Done", without a beep; between keys nothing happens.
  tap(inWindow(*pad, {150, 20}));
  // x = 105 falls in the gap between "1", which ends at 90, and "2", which starts at 120.
  tap(inWindow(*pad, {105, 60}));
  EXPECT_EQ(owner->keys, (std::vector<std::string>{"7", "Done", "Done"}));
  EXPECT_EQ(effectCount("soundfx/beep.wav"), 2);
}

TEST_F(NumpadViewTest, SoundSettingIsTakenAtCreation) {
  gGlobalInfo = core::Value(core::Dictionary{{kGeneralSoundEnable, core::Value(false)}});
  auto pad = makePad(0, {0, 0, 300, 290});
  // Switched on after the pad was made, which must not matter: its slides and key presses stay
  // silent.
  gGlobalInfo = core::Value(core::Dictionary{{kGeneralSoundEnable, core::Value(true)}});
  fakes.audio->clearEvents();
  pad->show();
  advance(0.4);
  tap(middleOf(*key(*pad, "1")));
  pad->hide();
  advance(0.5);
  EXPECT_EQ(owner->keys, std::vector<std::string>{"1"});
  EXPECT_TRUE(fakes.audio->events().empty());

  auto loud = makePad(0, {0, 0, 300, 290});
  loud->show();
  // Checked before time advances: the slide sound is played as show() starts.
  EXPECT_EQ(effectCount("soundfx/slide.wav"), 1);
  advance(0.4);
}

TEST_F(NumpadViewTest, OwnerTakesThePadAwayWhenItHasClosed) {
  owner->pad = makePad(1, {0, 0, 375, 220});
  // Watches the pad without keeping it alive, so expiry proves that neither the view tree nor the
  // finished animation still holds it.
  std::weak_ptr<NumpadView> weak = owner->pad;
  owner->pad->show();
  advance(0.4);
  owner->pad->hide();
  advance(0.5);
  EXPECT_EQ(owner->closed, 1);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
