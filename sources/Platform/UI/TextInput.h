// What the one-line and the multi-line text input share: typing goes in at the end, a selection
// is always the whole text, and a long press offers the edit menu's actions canPerformAction allows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Core/RunLoop.h"
#include "Platform/UI/EditMenu.h"
#include "Platform/UI/TextInputClient.h"

namespace ui {

// ViewBase is the kind of view the input is (a control, a scroll view); made for those two.
template <class ViewBase>
class TextInput : public ViewBase, public TextInputClient {
 public:
  static constexpr double kLongPressDelay = 0.5;

  ~TextInput() override;

  const std::string& text() const { return mText; }
  std::optional<std::string> shownText() const override { return mText; }
  std::optional<std::string> shownPicture() const override { return std::nullopt; }

  bool isEditing() const { return mEditing; }
  virtual bool becomeFirstResponder() = 0;
  void resignFirstResponder();

  // Which edit actions the long-press menu offers: by default cut, copy and select with text,
  // select all with text, paste while editing with text on the pasteboard.
  virtual bool canPerformAction(EditAction action, const void* sender) const;
  // The menu on show, or nullptr.
  EditMenu* editMenu() const { return mEditMenu.get(); }
  void performEditAction(EditAction action);

  // Typed text replaces a whole selection, else goes in at the end.
  void insertText(std::string_view text) override;
  void deleteBackward() override;

 protected:
  // Typing or an edit action asks for this whole new text; the input decides, keeps and tells.
  virtual void change(std::string newText) = 0;
  // A finger went down: a menu on show goes, and holding on brings one up.
  void startLongPress();
  void closeEditMenu();

  std::string mText;
  bool mEditing = false;
  bool mAllSelected = false;
  bool mLongPressed = false;
  core::Timer mLongPress;

 private:
  void longPressed();

  std::shared_ptr<EditMenu> mEditMenu;
};

}  // namespace ui
