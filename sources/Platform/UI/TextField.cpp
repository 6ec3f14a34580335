// Editing, the long-press edit menu and drawing of the one-line input.
#include "Platform/UI/TextField.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/TextEditing.h"

namespace ui {

namespace {
const gfx::Color kCaretColor = gfx::Color::fromRGBA8(0, 122, 255);
const gfx::Color kSelectionColor = gfx::Color::fromRGBA8(0, 122, 255, 70);
const gfx::Color kPlaceholderColor = gfx::Color::fromRGBA8(199, 199, 205);
}  // namespace

void TextField::initWithFrame(const gfx::Rect& frame) {
  Control::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
}

TextField::~TextField() {
  if (mEditMenu) mEditMenu->dismiss();
}

void TextField::setText(std::string text) {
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
  auto keep = weak_from_this().lock();
  mEditing = true;
  Keyboard::shared().setFocus(weakAs<TextInputClient>());
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingDidBegin);
  return true;
}

void TextField::resignFirstResponder() {
  if (!mEditing) return;
  Keyboard::shared().resignFocus(this);
}

void TextField::keyboardFocusLost() {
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
  if (shouldChangeText && !shouldChangeText(*this, newText)) return;
  auto keep = weak_from_this().lock();
  mText = std::move(newText);
  mAllSelected = false;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::EditingChanged);
}

void TextField::insertText(std::string_view text) {
  if (!mEditing || text.empty()) return;
  change(mAllSelected ? std::string(text) : mText + std::string(text));
}

void TextField::deleteBackward() {
  if (!mEditing) return;
  change(mAllSelected ? std::string() : withoutLastCharacter(mText));
}

void TextField::insertNewline() {
  if (!mEditing) return;
  auto keep = weak_from_this().lock();
  if (shouldReturn && !shouldReturn(*this)) return;
  sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
  resignFirstResponder();
}

bool TextField::canPerformAction(EditAction action, const void*) const {
  switch (action) {
    case EditAction::Cut:
    case EditAction::Copy: return !mText.empty() && mAllSelected;
    case EditAction::Select:
    case EditAction::SelectAll: return !mText.empty() && !mAllSelected;
    case EditAction::Paste: return mEditing && Pasteboard::general().hasStrings();
  }
  return false;
}

void TextField::performEditAction(EditAction action) {
  if (!canPerformAction(action, this)) return;
  switch (action) {
    case EditAction::Cut:
      Pasteboard::general().setString(mText);
      change(std::string());
      break;
    case EditAction::Copy: Pasteboard::general().setString(mText); break;
    case EditAction::Select:
    case EditAction::SelectAll:
      mAllSelected = true;
      setNeedsDisplay();
      break;
    case EditAction::Paste: insertText(Pasteboard::general().string()); break;
  }
}

void TextField::closeEditMenu() {
  if (mEditMenu) mEditMenu->dismiss();
  mEditMenu.reset();
}

void TextField::longPressed() {
  mLongPressed = true;
  becomeFirstResponder();
  std::vector<EditAction> offered;
  for (EditAction a : EditMenu::allActions()) {
    if (canPerformAction(a, this)) offered.push_back(a);
  }
  closeEditMenu();
  std::weak_ptr<View> self = weak_from_this();
  mEditMenu = EditMenu::showFor(*this, offered, [self](EditAction a) {
    if (auto field = std::static_pointer_cast<TextField>(self.lock())) field->performEditAction(a);
  });
}

bool TextField::beginTracking(const Touch&, const Event&) {
  mLongPressed = false;
  closeEditMenu();
  if (auto* loop = core::RunLoop::main()) mLongPress = loop->callAfter(kLongPressDelay, [this] { longPressed(); });
  return true;
}

void TextField::endTracking(const Touch* touch, const Event*) {
  mLongPress.cancel();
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
  const float y = std::round((b.size.height - lineH) / 2);
  float x = 0;
  if (mAlignment == gfx::TextAlignment::Center) x = (b.size.width - size.width) / 2;
  if (mAlignment == gfx::TextAlignment::Right) x = b.size.width - size.width;
  // While typing, a text wider than the field shows its end, where the caret is.
  if (mEditing && !placeholder && size.width + 2 > b.size.width) x = b.size.width - 2 - size.width;
  canvas.save();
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
    const float caretX = placeholder ? (mAlignment == gfx::TextAlignment::Left ? 0 : x) : x + size.width;
    canvas.setFillColor(kCaretColor);
    canvas.fillRect({std::round(caretX), y, 2, lineH});
  }
  canvas.restore();
}

}  // namespace ui
