// The editing and the long-press edit menu both text inputs share.
#include "Platform/UI/TextInput.h"

#include <vector>

#include "Platform/UI/Control.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextEditing.h"

namespace ui {

// Turns typing, deletion and menu actions into one whole new string handed to change, which the
// concrete input may refuse or store in mText. mAllSelected decides whether that string replaces
// the text or extends it. startLongPress sets a timer that leads to longPressed, which asks for
// focus and then shows a menu of the allowed actions. A chosen action returns through
// performEditAction.
template <class ViewBase>
TextInput<ViewBase>::~TextInput() {
  if (mEditMenu) mEditMenu->dismiss();
}

template <class ViewBase>
void TextInput<ViewBase>::resignFirstResponder() {
  if (!mEditing) return;
  // mEditing is not cleared here; the concrete input does that in keyboardFocusLost.
  Keyboard::shared().resignFocus(this);
}

template <class ViewBase>
void TextInput<ViewBase>::insertText(std::string_view text) {
  if (!mEditing || text.empty()) return;
  // Typing "c" after "ab" asks for "abc", or for just "c" when all is selected.
  change(mAllSelected ? std::string(text) : mText + std::string(text));
}

template <class ViewBase>
void TextInput<ViewBase>::deleteBackward() {
  if (!mEditing) return;
  // With empty text this asks for an empty string, which change ignores as equal.
  change(mAllSelected ? std::string() : withoutLastCharacter(mText));
}

template <class ViewBase>
bool TextInput<ViewBase>::canPerformAction(EditAction action, const void*) const {
  // Cut and copy need the selection that select and select all require to be absent, so the two
  // pairs are never offered together by this method.
  switch (action) {
    case EditAction::Cut:
    case EditAction::Copy: return !mText.empty() && mAllSelected;
    case EditAction::Select:
    case EditAction::SelectAll: return !mText.empty() && !mAllSelected;
    case EditAction::Paste: return mEditing && Pasteboard::general().hasStrings();
  }
  return false;
}

template <class ViewBase>
void TextInput<ViewBase>::performEditAction(EditAction action) {
  // Asked again because text, selection or pasteboard may have changed since the menu was shown.
  if (!canPerformAction(action, this)) return;
  switch (action) {
    case EditAction::Cut:
      // Must come before change, which replaces mText.
      Pasteboard::general().setString(mText);
      change(std::string());
      break;
    case EditAction::Copy: Pasteboard::general().setString(mText); break;
    case EditAction::Select:
    case EditAction::SelectAll:
      mAllSelected = true;
      this->setNeedsDisplay();
      break;
    case EditAction::Paste: insertText(Pasteboard::general().string()); break;
  }
}

template <class ViewBase>
void TextInput<ViewBase>::closeEditMenu() {
  if (mEditMenu) mEditMenu->dismiss();
  mEditMenu.reset();
}

template <class ViewBase>
void TextInput<ViewBase>::startLongPress() {
  mLongPressed = false;
  closeEditMenu();
  // Without a main run loop no timer starts, and the touch can still count as a tap.
  if (auto* loop = core::RunLoop::main()) mLongPress = loop->callAfter(kLongPressDelay, [this] { longPressed(); });
}

template <class ViewBase>
void TextInput<ViewBase>::longPressed() {
  mLongPressed = true;
  // Comes before the actions are collected, because paste is allowed only while editing.
  becomeFirstResponder();
  std::vector<EditAction> offered;
  for (EditAction a : EditMenu::allActions()) {
    if (canPerformAction(a, this)) offered.push_back(a);
  }
  closeEditMenu();
  // A weak reference keeps the open menu from holding the input alive; an action chosen after its
  // destruction does nothing.
  std::weak_ptr<View> self = this->weak_from_this();
  mEditMenu = EditMenu::showFor(*this, offered, [self](EditAction a) {
    if (auto input = std::static_pointer_cast<TextInput>(self.lock())) input->performEditAction(a);
  });
}

// The member definitions live in this file, so another ViewBase needs its own line here to link.
template class TextInput<Control>;
template class TextInput<ScrollView>;

}  // namespace ui
