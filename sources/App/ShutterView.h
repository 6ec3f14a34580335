// The six-blade iris over the menu wheel, with the face plate that frames the wheel and the fake
// rim shown in place of the blades while the shutter is open. Takes no touches; its animations
// report their ends to its superview (the menu).
#pragma once

#include <array>
#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

class ShutterView : public ui::View {
 public:
  static constexpr const char* kShutterDidOpen = "shutterDidOpen";
  static constexpr const char* kShutterDidClose = "shutterDidClose";
  static constexpr double kDuration = 0.5;

  // The blades closed, shown; the fake rim hidden.
  void initWithFrame(const gfx::Rect& frame) override;

  void openShutter();
  void closeShutter();
  void showIrises();
  void hideIrises();
  void showFakeRim();
  void hideFakeRim();

  // Blade k's turn about its pivot corner, in radians: k × 60° closed, 60° less open.
  static double bladeAngle(int k, bool open);

  ui::ImageView& iris(int k) const { return *mIrisViews[static_cast<size_t>(k)]; }
  ui::ImageView& fakeRim() const { return *mFakeRimView; }

 private:
  void moveBlades(bool open);

  std::array<std::shared_ptr<ui::ImageView>, 6> mIrisViews;
  std::shared_ptr<ui::ImageView> mFakeRimView;
};
