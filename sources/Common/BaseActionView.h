// The frame of every action panel: a dark veil over the owner's view and a speech-bubble box
// hanging below an anchor point, its arrow pointing up at it. Subclasses fill the box.
#pragma once

#include <memory>

#include "Common/BaseView.h"
#include "Common/UIBorderView.h"

class BaseActionView : public BaseView {
 public:
  // Margins: free space left and right of the box; anchor: the point the arrow points at.
  virtual void initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint);
  // Builds the box.
  void initSubviews() override;
  // Fills the box; the default only fits the box's height to what it holds.
  virtual void initSubviewsOfBorderView();
  // The lowest bottom edge among the box's subviews, whole points; 0 for an empty box.
  virtual int getMaxYOfChildren() const;

  // The veil is the background colour alone: the tools' background picture must not cover the
  // owner's view.
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override {}

  UIBorderView& borderView() const { return *mBorderView; }

 protected:
  gfx::Point mArrowPosition;
  std::shared_ptr<UIBorderView> mBorderView;
  int mWidth = 0;
  int mLeftMargin = 0;
  int mRightMargin = 0;
};
