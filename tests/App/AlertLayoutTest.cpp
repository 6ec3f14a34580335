// The alert box's message, button column and place in the veil.
#include <gtest/gtest.h>

#include "Common/AlertLayout.h"

namespace {

const AlertLayout::Metrics kMetrics{280, 22, 18, 8};

TEST(AlertLayout, ButtonsStackBelowTheCentredMessage) {
  struct Case {
    gfx::Size message;
    int buttons;
    gfx::Size veil;
    gfx::Rect messageFrame;
    std::vector<float> buttonTops;
    gfx::Rect box;
  };
  const gfx::Size button{252, 38};
  const Case cases[] = {
      // "OK" / "Cancel": Cancel lies a button height plus the space below OK.
      {{200, 19}, 2, {375, 667}, {40, 22, 200, 19}, {59, 105}, {48, 253, 280, 161}},
      // One button; an odd free width rounds the message's x half away from zero.
      {{201, 19}, 1, {375, 667}, {40, 22, 201, 19}, {59}, {48, 276, 280, 115}},
      // A two-line message grows the box by its height and the box stays centred.
      {{230, 38}, 2, {375, 667}, {25, 22, 230, 38}, {78, 124}, {48, 244, 280, 180}},
      // A fitted height with a fraction: the first button's top is truncated.
      {{100, 19.5f}, 1, {320, 480}, {90, 22, 100, 19.5f}, {59}, {20, 182, 280, 115.5f}},
  };
  for (const auto& c : cases) {
    AlertLayout l = AlertLayout::make(kMetrics, c.message, button, c.buttons, c.veil);
    EXPECT_EQ(l.messageFrame, c.messageFrame);
    ASSERT_EQ(l.buttonFrames.size(), c.buttonTops.size());
    for (size_t i = 0; i < c.buttonTops.size(); ++i) {
      EXPECT_EQ(l.buttonFrames[i], gfx::Rect(14, c.buttonTops[i], 252, 38)) << i;
    }
    EXPECT_EQ(l.boxFrame, c.box);
    // The bottom margin equals the space between message and buttons.
    if (!l.buttonFrames.empty()) {
      EXPECT_NEAR(l.boxFrame.height() - l.buttonFrames.back().maxY(), 18, 0.5f);
    }
  }
}

TEST(AlertLayout, ButtonSizeAndFitWidth) {
  EXPECT_EQ(AlertLayout::buttonSize(280, 14, 40), gfx::Size(252, 38));
  EXPECT_EQ(AlertLayout::buttonSize(281, 14.5f, 40.5f), gfx::Size(252, 38));
  EXPECT_FLOAT_EQ(AlertLayout::messageFitWidth(kMetrics), 244);
}

}  // namespace
