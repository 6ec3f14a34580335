// A recessed screen: a nine-patch frame picture over everything and a faint glare over the upper
// half of the screen; content added later stays below both.
#pragma once

#include <memory>
#include <string>

#include "Common/HoleScreenLayout.h"
#include "Common/NinePatchImageView.h"
#include "Platform/UI/View.h"

class HoleScreenView : public ui::View {
 public:
  // The default frame, "led_screen_hole_ninepatch.png".
  void initWithFrame(const gfx::Rect& frame) override;
  void initWithFrame(const gfx::Rect& frame, const std::string& frameImage);

  void didAddSubview(ui::View& subview) override;
  void layoutSubviews() override;

  // Puts the view directly below the frame picture.
  void addSubviewBelowHoleFrame(std::shared_ptr<ui::View> view);
  // The frame picture's insets [left, top, right, bottom] in points; empty without a picture.
  HoleScreenLayout::Insets getContentSizes() const;
  HoleScreenLayout::Insets getCapSizes() const;

 protected:
  // Runs the base's layer rule: glare, then frame to the front.
  void raiseGlareAndFrame();

  std::shared_ptr<NinePatchImageView> mFrameView;
  std::shared_ptr<ui::View> mLightEffectView;
};
