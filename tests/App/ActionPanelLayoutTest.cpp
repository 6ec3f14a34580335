// The action panel's box under the anchor and its button column.
#include <gtest/gtest.h>

#include "Common/ActionPanelLayout.h"

namespace {

TEST(ActionPanelLayout, BoxHangsBelowTheAnchor) {
  struct Case {
    ActionPanelLayout layout;
    gfx::Rect box;
    float fraction;
  };
  const Case cases[] = {
      {{320, 10, 10, {160, 50}}, {10, 50, 300, 0}, 0.5f},
      {{375, 47, 48, {100, 120}}, {47, 120, 280, 0}, 53.0f / 280},
      // An anchor left of the box gives a negative fraction; the drawing keeps the arrow in the box.
      {{320, 10, 10, {0, 0}}, {10, 0, 300, 0}, -10.0f / 300},
      // Margins that leave no box: no division by zero.
      {{100, 50, 50, {60, 10}}, {50, 10, 0, 0}, 0},
      {{100, 80, 80, {60, 10}}, {80, 10, -60, 0}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.layout.boxFrame(), c.box);
    EXPECT_FLOAT_EQ(c.layout.arrowFraction(), c.fraction);
  }
}

TEST(ActionPanelLayout, ButtonColumn) {
  const ActionPanelLayout layout{320, 10, 10, {160, 50}};
  // Picture height 40, space 6, corner 12: tops at 12, 58 and 104, 300 - 24 wide.
  const float tops[] = {12, 58, 104};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.buttonFrame(i, 12, 40, 6), gfx::Rect(12, tops[i], 276, 40)) << i;
  }
  // The box is the last bottom plus the corner: 12 + 3 x 40 + 2 x 6 + 12.
  EXPECT_FLOAT_EQ(ActionPanelLayout::boxHeight(144, 12), 156);
  EXPECT_FLOAT_EQ(ActionPanelLayout::boxHeight(144, 12.9f), 156);
  EXPECT_FLOAT_EQ(ActionPanelLayout::boxHeight(0, 14), 14);
}

}  // namespace
