// A one-line text input: a tap gives it the keyboard, typed text goes in at the end, the return
// key ends editing; a long press offers the edit menu's actions that canPerformAction allows.
#pragma once

#include <functional>
#include <string>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/TextInput.h"

namespace ui {

namespace ControlEvent {
inline constexpr ControlEvents EditingDidBegin = 1u << 16;
inline constexpr ControlEvents EditingChanged = 1u << 17;
inline constexpr ControlEvents EditingDidEnd = 1u << 18;
inline constexpr ControlEvents EditingDidEndOnExit = 1u << 19;
}  // namespace ControlEvent

extern template class TextInput<Control>;

class TextField : public TextInput<Control> {
 public:
  void initWithFrame(const gfx::Rect& frame) override;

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

  bool becomeFirstResponder() override;

  // Asked before typed text changes the field (the whole new text); no answer allows it.
  std::function<bool(TextField&, const std::string& newText)> shouldChangeText;
  // Asked when the return key is pressed; true (or no answer) ends editing.
  std::function<bool(TextField&)> shouldReturn;

  // Keyboard.
  void insertNewline() override;
  void keyboardFocusLost() override;

  bool beginTracking(const Touch& touch, const Event& event) override;
  void endTracking(const Touch* touch, const Event* event) override;
  void cancelTracking(const Event* event) override;

  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

 private:
  void change(std::string newText) override;

  std::string mPlaceholder;
  gfx::Font mFont = gfx::Font::systemFont(17);
  gfx::Paint mTextColor{gfx::Color::black()};
  gfx::TextAlignment mAlignment = gfx::TextAlignment::Left;
};

}  // namespace ui
