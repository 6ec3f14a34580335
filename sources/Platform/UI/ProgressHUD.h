// A progress overlay over a view: a dark rounded box with a spinner (or a custom view) and a label,
// shown and hidden with a fade, removable after a delay.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace ui {

class ProgressHUD : public View {
 public:
  enum class Mode { Indeterminate, CustomView };
  static constexpr double kFadeDuration = 0.3;
  static constexpr float kBoxMinimum = 100;
  static constexpr float kMargin = 16;

  // A new overlay over the view's whole bounds, added on top of it and shown.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(View& view, bool animated);
  // The topmost overlay of the view, or nullptr.
  static ProgressHUD* hudForView(const View& view);
  // Hides (and removes) the topmost overlay of the view; false when it has none.
  static bool hideHUDForView(View& view, bool animated);

  void initWithFrame(const gfx::Rect& frame) override;

  const std::string& labelText() const { return mLabel->text(); }
  void setLabelText(std::string text);
  Mode mode() const { return mMode; }
  void setMode(Mode mode);
  // Shown in place of the spinner in CustomView mode.
  void setCustomView(std::shared_ptr<View> view);
  View* customView() const { return mCustomView.get(); }

  void show(bool animated);
  // Fades out and removes itself.
  void hide(bool animated);
  void hide(bool animated, double afterDelay);
  bool isHiding() const { return mHiding; }

  void layoutSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  std::optional<std::string> shownText() const override { return labelText(); }

 private:
  gfx::Rect boxRect() const;
  void finishHiding();

  Mode mMode = Mode::Indeterminate;
  std::shared_ptr<Label> mLabel;
  std::shared_ptr<View> mCustomView;
  core::Timer mHideTimer;
  bool mHiding = false;
};

}  // namespace ui
