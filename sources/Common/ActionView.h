// An action panel with a column of buttons; it reports the chosen one to its delegate and never
// removes itself (the owner does, usually from inside the report).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/BaseActionView.h"
#include "Platform/UI/Control.h"

class ActionView;

class ActionViewDelegate {
 public:
  virtual ~ActionViewDelegate() = default;
  // The index of the chosen title; a tap on the veil reports the last one.
  virtual void actionView(ActionView& view, std::int32_t actionId) = 0;
};

class ActionView : public BaseActionView {
 public:
  void initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint,
                     std::vector<std::string> titles);
  void initSubviewsOfBorderView() override;

  // "Export Data via Email", "Clear Graph", "Close".
  static std::vector<std::string> getStandardActionTitles();

  // Not owned.
  void setDelegate(std::weak_ptr<ActionViewDelegate> delegate) { mDelegate = std::move(delegate); }
  void onClick(ui::Control& button);
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

 private:
  using BaseActionView::initWithFrame;
  void report(std::int32_t actionId);

  std::vector<std::string> mTitleList;
  std::weak_ptr<ActionViewDelegate> mDelegate;
};
