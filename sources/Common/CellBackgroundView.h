// A row background of the popup lists that draws slices of "settings_list_item.png" itself: a
// rounded box, the top, middle or bottom of a group, or a plain list row, by its position.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/View.h"

class CellBackgroundView : public ui::View {
 public:
  // The nine slices of the picture's half and the separator picture.
  enum class Piece { TL, TM, TR, ML, C, MR, BL, BM, BR, Separator };
  struct Placement {
    Piece piece;
    gfx::Rect rect;
  };

  void initWithFrame(const gfx::Rect& frame) override;
  void initWithFrame(const gfx::Rect& frame, bool isSelected);

  std::int32_t position() const { return mPosition; }
  // A new position redraws; the same one does nothing.
  void setPosition(std::int32_t position);
  bool isSelect() const { return mIsSelect; }

  // What a position draws in a view of size `view`, in drawing order, for slices of size `piece`
  // and a separator picture `separatorHeight` high. Nothing for a position outside 0 to 5.
  static std::vector<Placement> placements(std::int32_t position, gfx::Size view, gfx::Size piece,
                                           float separatorHeight);

  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

 private:
  bool mIsSelect = false;
  std::int32_t mPosition = 0;
};
