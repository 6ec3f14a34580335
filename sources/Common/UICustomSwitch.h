// The settings pages' on/off switch: a picture strip slid behind the switch's mask. A tap flips
// the state at once; the targets hear of it when the slide has ended, then the click sounds.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/ImageView.h"

class UICustomSwitch : public ui::Control, public ui::AnimationDelegate {
 public:
  static constexpr double kSlideDuration = 0.2;
  static constexpr const char* kSlideAnimation = "UICustomSwitch";

  // Only the frame's origin is used: the size is that of "settings_switch_mask.png".
  void initWithFrame(const gfx::Rect& frame) override;
  virtual void initInfo();
  virtual void initImages() {}
  virtual void initSubviews();
  // Without animation, without event, without sound.
  virtual void setOn(bool on);
  virtual void setOn(bool on, bool animated);
  virtual void transitionDidStop(const std::string& identifier, bool finished, void* context);
  // The touch-up-inside action: the other state, animated.
  virtual void touchUp();
  virtual bool isOn() const { return mIsOn; }

  void animationDidStop(const std::string& identifier, bool finished, void* context) override;

  ui::ImageView* stripView() const { return switchView.get(); }
  // The strip's x for a state: 0 when on (its left part shows), the overhang to the left when off.
  float stripXForState(bool on) const;

 private:
  void moveStrip();

  bool mIsOn = false;
  std::shared_ptr<ui::ImageView> switchView;
};
