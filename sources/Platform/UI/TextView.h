// A scrolling multi-line text input: a tap gives it the keyboard, typed text and line breaks go
// in at the end; a long press offers the edit menu's actions that canPerformAction allows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/EditMenu.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInputClient.h"

namespace ui {

class TextView : public ScrollView, public TextInputClient {
 public:
  static constexpr double kLongPressDelay = 0.5;
  // Between the bounds and the text.
  static constexpr float kInset = 8;

  void initWithFrame(const gfx::Rect& frame) override;
  ~TextView() override;

  const std::string& text() const { return mText; }
  // Tells no one.
  void setText(std::string text);
  const gfx::Font& font() const { return mFont; }
  void setFont(const gfx::Font& font);
  const gfx::Paint& textColor() const { return mTextColor; }
  void setTextColor(const gfx::Paint& color);
  gfx::TextAlignment textAlignment() const { return mAlignment; }
  void setTextAlignment(gfx::TextAlignment alignment);
  bool isEditable() const { return mEditable; }
  void setEditable(bool editable);

  bool isEditing() const { return mEditing; }
  bool becomeFirstResponder();
  void resignFirstResponder();

  // As TextField's.
  virtual bool canPerformAction(EditAction action, const void* sender) const;
  EditMenu* editMenu() const { return mEditMenu.get(); }
  void performEditAction(EditAction action);

  // Asked before typing changes the text (the whole new text); no answer allows it.
  std::function<bool(TextView&, const std::string& newText)> shouldChangeText;
  std::function<void(TextView&)> onBeginEditing;
  std::function<void(TextView&)> onTextChanged;
  std::function<void(TextView&)> onEndEditing;

  void insertText(std::string_view text) override;
  void deleteBackward() override;
  void insertNewline() override;
  void keyboardFocusLost() override;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

  void layoutSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

 protected:
  void contentOffsetDidChange() override { setNeedsDisplay(); }
  void willBeginDragging() override { mLongPress.cancel(); }

 private:
  void change(std::string newText);
  void textChanged();
  void longPressed();
  void closeEditMenu();

  std::string mText;
  gfx::Font mFont = gfx::Font::systemFont(17);
  gfx::Paint mTextColor{gfx::Color::black()};
  gfx::TextAlignment mAlignment = gfx::TextAlignment::Left;
  bool mEditable = true;
  bool mEditing = false;
  bool mAllSelected = false;
  bool mLongPressed = false;
  core::Timer mLongPress;
  std::shared_ptr<EditMenu> mEditMenu;
  gfx::TextLayout mLayout;
};

}  // namespace ui
