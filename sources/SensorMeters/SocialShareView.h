// The camera mode's share sheet: two targets above the Cancel bar and six above them, each a large
// icon with its caption. It shares nothing itself: it posts the chosen caption and slides away.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

inline constexpr const char* kNotifySocialShareSelection = "kNotifySocialShareSelection";
inline constexpr const char* kNotifyCloseSocialShareView = "kNotifyCloseSocialShareView";

class SocialShareView : public ui::View {
 public:
  static constexpr double kCloseDuration = 0.3;

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews();

  void onClick(ui::Control& sender);
  void onClick2(ui::Control& sender);
  void close();

  ui::ScrollView* scrollView() const { return mScrollView.get(); }    // the row of two
  ui::ScrollView* scrollView2() const { return mScrollView2.get(); }  // the row of six
  ui::Button* cancelButton() const { return mCancel.get(); }

  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  // Above the row of six and in its top band the sheet itself takes the tap (and closes).
  ui::View* hitTest(gfx::Point point, const ui::Event* event) override;

 private:
  std::shared_ptr<ui::ScrollView> makeRow(const std::vector<std::pair<const char*, const char*>>& targets,
                                          int captionLines, void (SocialShareView::*action)(ui::Control&));
  void choose(ui::ScrollView& row, const ui::Control& button);

  std::shared_ptr<ui::ScrollView> mScrollView, mScrollView2;
  std::shared_ptr<ui::Button> mCancel;
  bool mClosing = false;
};
