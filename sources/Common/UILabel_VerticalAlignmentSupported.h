// A label that puts its text at the top, the middle or the bottom of its bounds, with a margin
// before left-aligned text and below bottom-aligned text.
#pragma once

#include <cstdint>

#include "Platform/UI/Label.h"

class UILabel_VerticalAlignmentSupported : public ui::Label {
 public:
  enum : std::int32_t { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };

  std::int32_t verticalAlignment() const { return _verticalAlignment; }
  void setVerticalAlignment(std::int32_t alignment);
  std::int32_t bottomMargin() const { return _bottomMargin; }
  void setBottomMargin(std::int32_t margin);
  std::int32_t leftMargin() const { return _leftMargin; }
  void setLeftMargin(std::int32_t margin);

  gfx::Rect textRectForBounds(const gfx::Rect& bounds, int numberOfLines) const override;

 private:
  std::int32_t _verticalAlignment = kAlignTop;
  std::int32_t _bottomMargin = 0;
  std::int32_t _leftMargin = 0;
};
