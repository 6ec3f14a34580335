// A button whose states are frames of one sprite strip, cut from the top down.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"

class KXMultiStateButton : public ui::Button {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void setBackgroundImage(const gfx::Image& strip, std::int32_t stateCount);
  void setState(std::int32_t state);
  std::int32_t shownState() const { return mState; }
  std::int32_t stateCount() const { return mStateCount; }
  const std::vector<gfx::Image>& stateImages() const { return mStateImages; }

 private:
  void showState();

  std::int32_t mState = 0;
  std::int32_t mStateCount = 1;
  std::vector<gfx::Image> mStateImages;
};
