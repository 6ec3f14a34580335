// Editing callbacks, scrolling to the caret and drawing of the multi-line input.
#include "Platform/UI/TextView.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Keyboard.h"

namespace ui {

namespace {
// Runs the multi-line input on top of a scroll view. Whatever alters the text, font, alignment or
// size goes through textChanged, which rebuilds mLayout and the content size that scrolling and
// drawRect rely on. User edits arrive in change, which can be refused and scrolls to the end,
// while setText does neither. A touch that was neither a drag nor a long press starts editing, and
// keyboardFocusLost ends it.
const gfx::Color kCaretColor = gfx::Color::fromRGBA8(0, 122, 255);
const gfx::Color kSelectionColor = gfx::Color::fromRGBA8(0, 122, 255, 70);
}  // namespace

void TextView::initWithFrame(const gfx::Rect& frame) {
  ScrollView::initWithFrame(frame);
  setBackgroundColor(gfx::Color::white());
  // Gives even an empty view a layout and a content size from the start.
  textChanged();
}

void TextView::setText(std::string text) {
  if (text == mText) return;
  mText = std::move(text);
  mAllSelected = false;
  textChanged();
}

void TextView::setFont(const gfx::Font& font) {
  mFont = font;
  textChanged();
}

void TextView::setTextColor(const gfx::Paint& color) {
  mTextColor = color;
  setNeedsDisplay();
}

void TextView::setTextAlignment(gfx::TextAlignment alignment) {
  mAlignment = alignment;
  textChanged();
}

void TextView::setEditable(bool editable) {
  mEditable = editable;
  // Read-only text cannot keep the keyboard. Turning editing back on does not take the focus
  // again.
  if (!editable) resignFirstResponder();
}

void TextView::textChanged() {
  // The floor of 1 keeps the wrap width positive in a tiny view: a width of 10 less two insets of
  // 8 would give -6. A width of 320 gives 304.
  const float width = std::max(1.0f, bounds().size.width - 2 * kInset);
  // A trailing line break still starts a line the caret sits on.
  std::string laidOut = mText;
  if (!laidOut.empty() && laidOut.back() == '\n') laidOut += ' ';
  mLayout = gfx::TextLayout(laidOut, mFont, width, 0, gfx::LineBreakMode::WordWrap);
  mLayout.setAlignment(mAlignment);
  // Empty text still takes one line, so a line height of 20 gives a content height of 36 with both
  // insets.
  const float h = std::max(mLayout.size().height, mFont.lineHeight());
  setContentSize({bounds().size.width, h + 2 * kInset});
  setNeedsDisplay();
}

// The wrap width follows the bounds, so a layout pass has to wrap the text again.
void TextView::layoutSubviews() { textChanged(); }

bool TextView::becomeFirstResponder() {
  if (mEditing) return true;
  if (!mEditable) return false;
  // Set before the focus request, so a nested call returns true without asking again.
  mEditing = true;
  Keyboard::shared().setFocus(weakAs<TextInputClient>());
  setNeedsDisplay();
  if (onBeginEditing) onBeginEditing(*this);
  return true;
}

void TextView::keyboardFocusLost() {
  // Keeps onEndEditing to one call for each editing session.
  if (!mEditing) return;
  mEditing = false;
  mAllSelected = false;
  closeEditMenu();
  setNeedsDisplay();
  if (onEndEditing) onEndEditing(*this);
}

void TextView::change(std::string newText) {
  if (newText == mText) return;
  // Asked before anything is stored, so a refusal leaves text, layout and scroll position alone.
  if (shouldChangeText && !shouldChangeText(*this, newText)) return;
  mText = std::move(newText);
  mAllSelected = false;
  // Has to run before the scroll below, which needs the content size of the new text.
  textChanged();
  // The caret is at the end: keep it in sight.
  setContentOffset(maxContentOffset());
  if (onTextChanged) onTextChanged(*this);
}

// Goes the way of typed text, so a line break also replaces a whole selection and can be refused
// by shouldChangeText.
void TextView::insertNewline() { insertText("\n"); }

bool TextView::canPerformAction(EditAction action, const void* sender) const {
  // Paste needs no such test, because the base class allows it only while editing.
  if (action == EditAction::Cut && !mEditable) return false;
  return TextInput::canPerformAction(action, sender);
}

void TextView::touchesBegan(const TouchSet& touches, const Event& event) {
  ScrollView::touchesBegan(touches, event);
  startLongPress();
}

void TextView::touchesMoved(const TouchSet& touches, const Event& event) { ScrollView::touchesMoved(touches, event); }

void TextView::touchesEnded(const TouchSet& touches, const Event& event) {
  // Read before the base class handles the lift, which may end the drag and clear this.
  const bool dragged = isDragging();
  ScrollView::touchesEnded(touches, event);
  mLongPress.cancel();
  // A drag was a scroll, and a long press has already asked for focus, so neither counts as a tap.
  if (!dragged && !mLongPressed) becomeFirstResponder();
}

void TextView::touchesCancelled(const TouchSet& touches, const Event& event) {
  ScrollView::touchesCancelled(touches, event);
  mLongPress.cancel();
}

void TextView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Point origin{kInset, kInset};
  const gfx::Size size = mLayout.size();
  if (mAllSelected && !mText.empty()) {
    canvas.setFillColor(kSelectionColor);
    // One box covers the whole layout, since a selection is never a part of the text.
    canvas.fillRect({origin.x, origin.y, size.width, size.height});
  }
  canvas.setFillPaint(mTextColor);
  if (!mText.empty()) canvas.drawLayout(mLayout, origin);
  if (mEditing && !mAllSelected) {
    // At the end of the last line.
    const float lineH = mFont.lineHeight();
    std::string lastLine;
    const std::size_t nl = mText.rfind('\n');
    lastLine = nl == std::string::npos ? mText : mText.substr(nl + 1);
    const float lastW = mLayout.lineCount() > 1 || nl != std::string::npos
                            ? std::fmod(mFont.measure(lastLine).width, std::max(1.0f, mLayout.width()))
                            : size.width;
    // The top of the last line: a layout 60 high with lines of 20 gives 8 + 40 = 48. Empty text
    // leaves the caret at the top inset.
    const float y = origin.y + std::max(0.0f, std::max(size.height, lineH) - lineH);
    canvas.setFillColor(kCaretColor);
    canvas.fillRect({std::round(origin.x + lastW), y, 2, lineH});
  }
}

}  // namespace ui
