// One page of the ruler's strip: the base, the groove, two bands of holes, the primary unit's
// scale along the top and the secondary unit's along the bottom, drawn at true size.
#pragma once

#include <cstdint>

#include "LevelTools/RulerPagePlan.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/View.h"

class RulerImageView : public ui::View {
 public:
  static constexpr const char* kNumberFont = "EurostileLT";
  static constexpr const char* kUnitFont = "EurostileLT-Demi";
  static constexpr float kFontSize = 15;

  void initWithFrame(const gfx::Rect& frame, const gfx::Image& background);
  void setRulerPage(std::int32_t page);
  std::int32_t rulerPage() const { return mRulerPage; }
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  // Sizes of label texts in the faces the pages use.
  static gfx::Size textSize(const std::string& text, bool unitText);
  static void drawScale(gfx::Canvas& canvas, const RulerScale& scale, float width);

 private:
  gfx::Image mBackgroundImage;
  std::int32_t mRulerPage = 0;
  core::Subscription mRefreshObserver;
};
