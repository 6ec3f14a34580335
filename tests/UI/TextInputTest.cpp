// The keyboard's focus, typing into text fields and text views, the return key, edits that are
// refused, and the long-press edit menu with the pasteboard.
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/TextEditing.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

// Two text fields and a text view in one window, all served by the shared keyboard. The fields'
// editing events go into one log, so a test can check their order across both fields.
class TextInputTest : public uitest::UiTest {
 protected:
  TextInputTest() {
    window = ui::make<ui::Window>(gfx::Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    field = ui::make<ui::TextField>(gfx::Rect(10, 100, 300, 30));
    other = ui::make<ui::TextField>(gfx::Rect(10, 150, 300, 30));
    view = ui::make<ui::TextView>(gfx::Rect(10, 200, 300, 60));
    window->addSubview(field);
    window->addSubview(other);
    window->addSubview(view);
    for (auto* f : {field.get(), other.get()}) {
      // The handler is registered with an empty owner and captures raw pointers, so the fixture
      // must outlive the events. The name is worked out when the event fires: whatever is not the
      // first field is logged as the other.
      f->addTarget(std::weak_ptr<const void>(), [this, f](ui::Control&) { log.push_back((f == field.get() ? "field " : "other ") + std::string("began")); }, ui::ControlEvent::EditingDidBegin);
      f->addTarget(std::weak_ptr<const void>(), [this, f](ui::Control&) { log.push_back((f == field.get() ? "field " : "other ") + std::string("changed")); }, ui::ControlEvent::EditingChanged);
      f->addTarget(std::weak_ptr<const void>(), [this, f](ui::Control&) { log.push_back((f == field.get() ? "field " : "other ") + std::string("ended")); }, ui::ControlEvent::EditingDidEnd);
      f->addTarget(std::weak_ptr<const void>(), [this, f](ui::Control&) { log.push_back((f == field.get() ? "field " : "other ") + std::string("exit")); }, ui::ControlEvent::EditingDidEndOnExit);
    }
  }
  // The keyboard is shared by all tests, so focus left behind would leak into the next one, where
  // the first typed text is expected to go nowhere.
  ~TextInputTest() override { ui::Keyboard::shared().setFocus({}); }
  void tap(ui::View& v) { fingerOn(*window).tap(v); }
  // Holds a finger on the middle of the view for 0.6 seconds of the test's clock. Time has to be
  // advanced between the two touches, so that the press is recognised while the finger is still
  // down.
  void longPress(ui::View& v) {
    const gfx::Point p = v.convertRectToView(v.bounds(), nullptr).center();
    window->sendTouches(ui::TouchPhase::Began, {{0, p}}, clock.now());
    advance(0.6);
    window->sendTouches(ui::TouchPhase::Ended, {{0, p}}, clock.now());
    settle();
  }
  ui::Keyboard& keys() { return ui::Keyboard::shared(); }

  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::TextField> field, other;
  std::shared_ptr<ui::TextView> view;
  std::vector<std::string> log;
};

TEST(TextEditingTest, BackspaceRemovesAWholeCharacter) {
  EXPECT_EQ(ui::withoutLastCharacter("Timer"), "Time");
  // The last character takes two bytes here, three and four in the next cases; removing a single
  // byte would leave broken UTF-8 behind.
  EXPECT_EQ(ui::withoutLastCharacter("caf\xC3\xA9"), "caf");
  EXPECT_EQ(ui::withoutLastCharacter("\xE2\x82\xAC"), "");
  EXPECT_EQ(ui::withoutLastCharacter("a\xF0\x9F\x98\x80"), "a");
  EXPECT_EQ(ui::withoutLastCharacter(""), "");
  // Five continuation bytes without a lead byte: the search backwards gives up after four, the
  // longest UTF-8 sequence, and one byte remains.
  EXPECT_EQ(ui::withoutLastCharacter("\x80\x80\x80\x80\x80"), "\x80");  // damaged text: at most one sequence
}

TEST_F(TextInputTest, ATapGivesTheFieldTheKeyboardAndTypingGoesIn) {
  keys().typeText("lost");
  EXPECT_EQ(field->text(), "");
  tap(*field);
  EXPECT_TRUE(field->isEditing());
  EXPECT_TRUE(keys().isShown());
  keys().typeText("Tea");
  keys().typeText("\xC3\xA9");
  keys().pressBackspace();
  // The first backspace takes the two-byte character as a whole, the second takes the "a" of
  // "Tea".
  keys().pressBackspace();
  EXPECT_EQ(field->text(), "Te");
  // The return key ends editing.
  keys().typeText("a\r\n");
  EXPECT_EQ(field->text(), "Tea");
  EXPECT_FALSE(field->isEditing());
  EXPECT_FALSE(keys().isShown());
  // Five changes: two typed strings, two backspaces and the final "a". A typed string counts as
  // one change however long it is, and the line break adds none. The exit event comes before the
  // end of editing.
  EXPECT_EQ(log, (std::vector<std::string>{"field began", "field changed", "field changed", "field changed",
                                           "field changed", "field changed", "field exit", "field ended"}));
}

TEST_F(TextInputTest, FocusMovesBetweenInputsAndRefusedEditsChangeNothing) {
  tap(*field);
  tap(*other);
  EXPECT_FALSE(field->isEditing());
  EXPECT_TRUE(other->isEditing());
  // The old field ends before the new one begins, and there is no exit event because the return
  // key was not used.
  EXPECT_EQ(log, (std::vector<std::string>{"field began", "field ended", "other began"}));
  // The hook is given the whole text as it would become, not just the addition. So "abcd" is
  // refused outright instead of being cut to three, and "d" is refused once "abc" is in.
  other->shouldChangeText = [](ui::TextField&, const std::string& next) { return next.size() <= 3; };
  other->shouldReturn = [](ui::TextField&) { return false; };
  keys().typeText("abcd");
  EXPECT_EQ(other->text(), "");
  keys().typeText("ab");
  keys().typeText("c");
  keys().typeText("d");
  EXPECT_EQ(other->text(), "abc");
  keys().pressReturn();
  EXPECT_TRUE(other->isEditing());
  // A field that goes away gives the keyboard up with it.
  other->removeFromSuperview();
  // With the superview's reference gone, this drops the fixture's own, so the keyboard must not be
  // left pointing at the field.
  other.reset();
  EXPECT_FALSE(keys().isShown());
  // Nothing is expected here beyond getting through: the key press has no field left to reach.
  keys().typeText("x");
}

TEST_F(TextInputTest, TheTextViewTakesLineBreaksAndGrows) {
  tap(*view);
  EXPECT_TRUE(view->isEditing());
  const float before = view->contentSize().height;
  keys().typeText("Timer done!");
  // In a text view the return key adds a line break and editing goes on, where a field would have
  // ended it. Line breaks inside typed text are treated the same way.
  keys().pressReturn();
  keys().typeText("Again\nand again\nand again");
  EXPECT_EQ(view->text(), "Timer done!\nAgain\nand again\nand again");
  EXPECT_GT(view->contentSize().height, before);
  // Four lines no longer fit the 60-point view, so it has scrolled to its end to keep the line
  // being typed in sight.
  EXPECT_EQ(view->contentOffset().y, view->maxContentOffset().y);
  tap(*field);
  EXPECT_FALSE(view->isEditing());
}

TEST_F(TextInputTest, TheEditMenuCopiesAndPastesThroughThePasteboard) {
  field->setText("Timer 1");
  // The pasteboard is shared as well, so it is put into a known state before the menu is built.
  ui::Pasteboard::general().setString("");
  longPress(*field);
  ASSERT_NE(field->editMenu(), nullptr);
  // Nothing is selected yet, so copying and cutting are not on offer.
  EXPECT_EQ(field->editMenu()->actions(), (std::vector<ui::EditAction>{ui::EditAction::Select, ui::EditAction::SelectAll}));
  field->performEditAction(ui::EditAction::SelectAll);
  field->performEditAction(ui::EditAction::Copy);
  EXPECT_EQ(ui::Pasteboard::general().string(), "Timer 1");
  // Typing over the selection replaces it; paste puts the pasteboard's text in.
  keys().typeText("X");
  EXPECT_EQ(field->text(), "X");
  field->performEditAction(ui::EditAction::Paste);
  // The paste goes in behind the "X", where typing left the insertion point.
  EXPECT_EQ(field->text(), "XTimer 1");
  // Nothing is offered that cannot be done.
  field->setText("");
  EXPECT_FALSE(field->canPerformAction(ui::EditAction::Copy, nullptr));
  // Asking for an action that is not available must do nothing; the text copied earlier is still
  // on the pasteboard.
  field->performEditAction(ui::EditAction::Cut);
  EXPECT_EQ(ui::Pasteboard::general().string(), "Timer 1");
}

}  // namespace
