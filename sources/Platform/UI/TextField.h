// A one-line text input: a tap gives it the keyboard, typed text goes in at the end, the return
// key ends editing; a long press offers the edit menu's actions that canPerformAction allows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/EditMenu.h"
#include "Platform/UI/TextInputClient.h"

namespace ui {

namespace ControlEvent {
inline constexpr ControlEvents EditingDidBegin = 1u << 16;
inline constexpr ControlEvents EditingChanged = 1u << 17;
inline constexpr ControlEvents EditingDidEnd = 1u << 18;
inline constexpr ControlEvents EditingDidEndOnExit = 1u << 19;
}  // namespace ControlEvent

class TextField : public Control, public TextInputClient {
 public:
  static constexpr double kLongPressDelay = 0.5;

  void initWithFrame(const gfx::Rect& frame) override;
  ~TextField() override;

  const std::string& text() const { return mText; }
  // Sends no event.
  void setText(std::string text);
  const std::string& placeholder() const { return mPlaceholder; }
  void setPlaceholder(std::string placeholder);
  const gfx::Font& font() const { return mFont; }
  void setFont(const gfx::Font& font);
  const gfx::Paint& textColor() const { return mTextColor; }
  void setTextColor(const gfx::Paint& color);
  gfx::TextAlignment textAlignment() const { return mAlignment; }
  void setTextAlignment(gfx::TextAlignment alignment);

  bool isEditing() const { return mEditing; }
  bool becomeFirstResponder();
  void resignFirstResponder();

  // Which edit actions the long-press menu offers: by default cut, copy and select with text,
  // select all with text, paste with text on the pasteboard.
  virtual bool canPerformAction(EditAction action, const void* sender) const;
  // The menu on show, or nullptr.
  EditMenu* editMenu() const { return mEditMenu.get(); }
  void performEditAction(EditAction action);

  // Asked before typed text changes the field (the whole new text); no answer allows it.
  std::function<bool(TextField&, const std::string& newText)> shouldChangeText;
  // Asked when the return key is pressed; true (or no answer) ends editing.
  std::function<bool(TextField&)> shouldReturn;

  // Keyboard.
  void insertText(std::string_view text) override;
  void deleteBackward() override;
  void insertNewline() override;
  void keyboardFocusLost() override;

  bool beginTracking(const Touch& touch, const Event& event) override;
  void endTracking(const Touch* touch, const Event* event) override;
  void cancelTracking(const Event* event) override;

  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

 private:
  void change(std::string newText);
  void longPressed();
  void closeEditMenu();

  std::string mText;
  std::string mPlaceholder;
  gfx::Font mFont = gfx::Font::systemFont(17);
  gfx::Paint mTextColor{gfx::Color::black()};
  gfx::TextAlignment mAlignment = gfx::TextAlignment::Left;
  bool mEditing = false;
  bool mAllSelected = false;
  bool mLongPressed = false;
  core::Timer mLongPress;
  std::shared_ptr<EditMenu> mEditMenu;
};

}  // namespace ui
