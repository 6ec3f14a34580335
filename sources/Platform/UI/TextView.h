// A scrolling multi-line text input: a tap gives it the keyboard, typed text and line breaks go
// in at the end; a long press offers the edit menu's actions that canPerformAction allows.
#pragma once

#include <functional>
#include <string>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"

namespace ui {

extern template class TextInput<ScrollView>;

class TextView : public TextInput<ScrollView> {
 public:
  // Between the bounds and the text.
  static constexpr float kInset = 8;

  void initWithFrame(const gfx::Rect& frame) override;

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

  bool becomeFirstResponder() override;

  // As TextField's, but read-only text is not cut.
  bool canPerformAction(EditAction action, const void* sender) const override;

  // Asked before typing changes the text (the whole new text); no answer allows it.
  std::function<bool(TextView&, const std::string& newText)> shouldChangeText;
  std::function<void(TextView&)> onBeginEditing;
  std::function<void(TextView&)> onTextChanged;
  std::function<void(TextView&)> onEndEditing;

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
  void change(std::string newText) override;
  void textChanged();

  gfx::Font mFont = gfx::Font::systemFont(17);
  gfx::Paint mTextColor{gfx::Color::black()};
  gfx::TextAlignment mAlignment = gfx::TextAlignment::Left;
  bool mEditable = true;
  gfx::TextLayout mLayout;
};

}  // namespace ui
