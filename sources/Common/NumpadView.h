// The slide-in number pad: a dark pad of keys in a grid that fits the space given; each key press
// goes to the delegate as the key's title, a tap on the transparent margins counts as "Done".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Common/BaseView.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/Control.h"

class NumpadView;

class NumpadViewDelegate {
 public:
  virtual ~NumpadViewDelegate() = default;
  virtual void numpad(NumpadView& pad, const std::string& keycode) = 0;
  // The pad has slid out and hidden itself; the owner takes it away.
  virtual void numpadDidClosed() = 0;
};

class NumpadView : public BaseView, public ui::AnimationDelegate {
 public:
  // Mode 0: 5 x 3 keys without a point; other modes 4 x 4 with ".". The keys fill the rectangle
  // less the top and bottom margins. The pad starts hidden.
  void initWithMode(std::int32_t mode, const gfx::Rect& rect, int topMargin, int bottomMargin);
  void initWithMode(std::int32_t mode, int width, int height, int topMargin, int bottomMargin);

  // 0 slides up from below the superview, 1 in from the left, others show and hide in place.
  void setTransitionDirection(std::int32_t direction) { mTransitionDirection = direction; }
  // Not owned.
  void setDelegate(std::weak_ptr<NumpadViewDelegate> delegate) { mDelegate = std::move(delegate); }

  // Both refuse (false) while a slide runs, and when the pad already is in the state asked for.
  bool show();
  bool hide();
  bool isAnimating() const { return mAnimating; }

  void onButton(ui::Control& key);
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void animationDidStop(const std::string& identifier, bool finished, void* context) override;
  // The keys' area dark and see-through; the margins clear.
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  void initSubviews() override;
  const gfx::Rect& clientFrame() const { return mClientFrame; }

 private:
  void slide(const char* name, double duration, float dx, float dy);

  std::weak_ptr<NumpadViewDelegate> mDelegate;
  std::int32_t mTransitionDirection = 0;
  bool mSoundEnable = false;
  std::int32_t mNumpadMode = 0;
  gfx::Rect mClientFrame;
  bool mAnimating = false;
};
