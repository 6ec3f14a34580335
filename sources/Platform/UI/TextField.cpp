// Editing events, the return key and drawing of the one-line input.
#include "Platform/UI/TextField.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Keyboard.h"

namespace ui {

namespace {
// Runs the one-line input from touch to pixels. A touch that ends inside the bounds takes the
// keyboard focus, typed text and edit actions then arrive in change, and drawRect paints what
// mText and the flags say. User edits pass shouldChangeText and send EditingChanged, while setText
// writes mText directly. Editing ends in keyboardFocusLost, where mEditing is cleared.
const gfx::Color kCaretColor = gfx::Color::fromRGBA8(0, 122, 255);
const gfx::Color kSelectionColor = gfx::Color::fromRGBA8(0, 122, 255, 70);
const gfx::Color kPlaceholderColor = gfx::Color::fromRGBA8(199, 199, 205);
}  // namespace

void TextField::initWithFrame(const gfx::Rect& frame) {
  Control::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
}

void TextField::setText(std::string text) {
  // Setting the same text again returns here, so it leaves a whole-text selection as it is.
  if (text == mText) return;
  mText = std::move(text);
  mAllSelected = false;
  setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
  mPlaceholder = std::move(placeholder);
  setNeedsDisplay();
}

void TextField::setFont(const gfx::Font& font) {
  mFont = font;
  setNeedsDisplay();
}

void TextField::setTextColor(const gfx::Paint& color) {
  mTextColor = color;
  setNeedsDisplay();
}

void TextField::setTextAlignment(gfx::TextAlignment alignment) {
  mAlignment = alignment;
  setNeedsDisplay();
}

bool TextField::becomeFirstResponder() {
  if (mEditing) return true;
  if (!isEnabled()) return false;
  // Holds a reference so the field outlives the action handlers, which may release the last other
  // one.
  auto keep = weak_from_this().lock();
  // Set before the focus request, so a nested call made during it returns true at once.
  mEditing = true;
  Keyboard::shared().setFocus(weakAs<TextInputClient>());
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingDidBegin);
  return true;
}

void TextField::keyboardFocusLost() {
  // A second call finds mEditing false, so EditingDidEnd is sent once for each editing session.
  if (!mEditing) return;
  auto keep = weak_from_this().lock();
  mEditing = false;
  mAllSelected = false;
  closeEditMenu();
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingDidEnd);
}

void TextField::change(std::string newText) {
  if (newText == mText) return;
  // A refusal comes before anything is changed, so text, selection and display stay as they were.
  if (shouldChangeText && !shouldChangeText(*this, newText)) return;
  auto keep = weak_from_this().lock();
  mText = std::move(newText);
  mAllSelected = false;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingChanged);
}

void TextField::insertNewline() {
  if (!mEditing) return;
  auto keep = weak_from_this().lock();
  // A false answer leaves the field editing and sends no event.
  if (shouldReturn && !shouldReturn(*this)) return;
  // Sent before the focus is given up, so its handlers run before the request that ends editing.
  sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
  resignFirstResponder();
}

bool TextField::beginTracking(const Touch&, const Event&) {
  startLongPress();
  return true;
}

void TextField::endTracking(const Touch* touch, const Event*) {
  mLongPress.cancel();
  // After a long press the field has already asked for focus and shown its menu, so lifting the
  // finger is not a tap. A null touch only stops the timer.
  if (mLongPressed || !touch) return;
  if (bounds().contains(touch->locationInView(this))) becomeFirstResponder();
}

void TextField::cancelTracking(const Event*) { mLongPress.cancel(); }

void TextField::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Rect b = bounds();
  const bool placeholder = mText.empty();
  const std::string& shown = placeholder ? mPlaceholder : mText;
  const gfx::Size size = mFont.measure(shown);
  const float lineH = mFont.lineHeight();
  // Rounded to a whole coordinate: a height of 31 and a line height of 20 give 5.5, drawn at 6.
  const float y = std::round((b.size.height - lineH) / 2);
  float x = 0;
  if (mAlignment == gfx::TextAlignment::Center) x = (b.size.width - size.width) / 2;
  if (mAlignment == gfx::TextAlignment::Right) x = b.size.width - size.width;
  // While typing, a text wider than the field shows its end, where the caret is.
  if (mEditing && !placeholder && size.width + 2 > b.size.width) x = b.size.width - 2 - size.width;
  canvas.save();
  // Needed because x goes negative when the text is wider than the field.
  canvas.clipToRect(b);
  if (mAllSelected && !placeholder) {
    canvas.setFillColor(kSelectionColor);
    canvas.fillRect({x, y, size.width, lineH});
  }
  if (!shown.empty()) {
    canvas.setFillPaint(placeholder ? gfx::Paint(kPlaceholderColor) : mTextColor);
    canvas.drawText(shown, gfx::Point{x, y}, mFont);
  }
  if (mEditing && !mAllSelected) {
    // With a width of 200 and text 300 wide, x is -102 and the caret starts at 198, so its 2 units
    // just fit. In an empty field the caret stands where the placeholder starts.
    const float caretX = placeholder ? (mAlignment == gfx::TextAlignment::Left ? 0 : x) : x + size.width;
    canvas.setFillColor(kCaretColor);
    canvas.fillRect({std::round(caretX), y, 2, lineH});
  }
  canvas.restore();
}

}  // namespace ui
