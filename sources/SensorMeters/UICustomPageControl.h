// The camera mode's page dots: a page control 20 points high and 20 wide per page, which can
// draw its dots with two pictures (neither set: the platform's own dots stay).
#pragma once

#include "Platform/UI/PageControl.h"

class UICustomPageControl : public ui::PageControl {
 public:
  static constexpr float kDotCell = 20;

  void setNumberOfPages(int pages) override;
  void setCurrentPage(int page) override;
  void updateCurrentPageDisplay() override;
  void endTracking(const ui::Touch* touch, const ui::Event* event) override;
  // Keeps the platform's fitted origin and width, 20 high.
  void sizeToFitHeight();

  const gfx::Image& imageNormal() const { return mImageNormal; }
  const gfx::Image& imageCurrent() const { return mImageCurrent; }
  void setImageNormal(const gfx::Image& image);
  void setImageCurrent(const gfx::Image& image);

 protected:
  void updateDots() override;

 private:
  gfx::Image mImageNormal, mImageCurrent;
};
