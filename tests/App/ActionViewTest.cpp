// The action panel: a box under the anchor with a column of buttons, each reporting its index,
// the veil reporting the last one, and an owner that takes the panel away from inside the report.
#include <memory>
#include <vector>

#include "Common/ActionView.h"
#include "Platform/UI/Button.h"
#include "PopupTestSupport.h"

namespace {

// Records the reports; can take the panel away as the owners do.
class Owner : public ActionViewDelegate {
 public:
  std::vector<int> ids;
  std::shared_ptr<ActionView> panel;
  bool removeOnReport = false;
  void actionView(ActionView& view, std::int32_t id) override {
    ids.push_back(id);
    if (removeOnReport) {
      view.removeFromSuperview();
      panel.reset();
    }
  }
};

class ActionViewTest : public kittest::PopupTest {
 protected:
  std::shared_ptr<ActionView> makePanel(std::vector<std::string> titles, gfx::Rect frame = {0, 0, 320, 568},
                                        gfx::Point anchor = {160, 50}) {
    auto panel = ui::allocate<ActionView>();
    panel->initWithFrame(frame, 10, 10, anchor, std::move(titles));
    rootView().addSubview(panel);
    return panel;
  }
  ui::Button& button(ActionView& panel, int i) {
    return dynamic_cast<ui::Button&>(*panel.borderView().viewWithTag(i + 1));
  }

  std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(ActionViewTest, BoxAndButtonColumn) {
  auto panel = makePanel(ActionView::getStandardActionTitles());
  EXPECT_EQ(panel->backgroundColor(), gfx::Color(0, 0, 0, 0.4f));
  const UIBorderView& box = panel->borderView();
  EXPECT_EQ(box.getAnchorType(), kBorderAnchorTop);
  EXPECT_TRUE(box.isUserInteractionEnabled());
  // Corner 10, picture 40 high, space 6: 10, 56, 102; box 10 + 3 x 40 + 2 x 6 + 10 high.
  const char* titles[] = {"Export Data via Email", "Clear Graph", "Close"};
  const float tops[] = {10, 56, 102};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(button(*panel, i).frame(), gfx::Rect(10, tops[i], 280, 40)) << i;
    EXPECT_EQ(button(*panel, i).titleForState(ui::ControlStates::Normal), titles[i]);
  }
  EXPECT_EQ(box.frame(), gfx::Rect(10, 50, 300, 152));
  EXPECT_EQ(panel->getMaxYOfChildren(), 142);
}

TEST_F(ActionViewTest, ButtonsAndVeilReport) {
  auto panel = makePanel(ActionView::getStandardActionTitles());
  panel->setDelegate(owner);
  for (int i = 0; i < 3; ++i) tap(middleOf(button(*panel, i)));
  tap({160, 400});                                      // the veil
  tap(inWindow(panel->borderView(), {5, 80}));          // the box, beside the buttons
  tap(inWindow(panel->borderView(), {150, 53}));        // the box, between two buttons
  EXPECT_EQ(owner->ids, (std::vector<int>{0, 1, 2, 2}));
}

TEST_F(ActionViewTest, WithoutDelegateOrTitlesNothingIsReported) {
  auto silent = makePanel(ActionView::getStandardActionTitles());
  tap(middleOf(button(*silent, 0)));
  tap({160, 400});
  EXPECT_EQ(silent->superview(), &rootView());
  silent->removeFromSuperview();

  // No titles: no last action to report on a veil tap.
  auto empty = makePanel({});
  empty->setDelegate(owner);
  tap({160, 400});
  EXPECT_TRUE(owner->ids.empty());
  EXPECT_EQ(empty->borderView().bounds().size.height, 10);
}

TEST_F(ActionViewTest, OwnerTakesThePanelAwayInsideTheReport) {
  owner->removeOnReport = true;
  owner->panel = makePanel(ActionView::getStandardActionTitles());
  owner->panel->setDelegate(owner);
  std::weak_ptr<ActionView> weak = owner->panel;
  const gfx::Point clear = middleOf(button(*owner->panel, 1));
  tap(clear);
  EXPECT_EQ(owner->ids, std::vector<int>{1});
  EXPECT_TRUE(weak.expired());

  owner->panel = makePanel(ActionView::getStandardActionTitles());
  owner->panel->setDelegate(owner);
  weak = owner->panel;
  tap({160, 400});
  EXPECT_EQ(owner->ids, (std::vector<int>{1, 2}));
  EXPECT_TRUE(weak.expired());
}

TEST_F(ActionViewTest, BoxHangsBelowAnyAnchor) {
  // The anchor's share of the box width places the arrow; its tip lies on the anchor's height.
  auto panel = makePanel(ActionView::getStandardActionTitles(), {0, 0, 375, 667}, {310, 120});
  EXPECT_EQ(panel->borderView().frame().origin, gfx::Point(10, 120));
  EXPECT_FLOAT_EQ(panel->borderView().frame().width(), 355);
}

}  // namespace
