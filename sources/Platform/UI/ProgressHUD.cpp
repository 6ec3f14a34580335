// The overlay's box, spinner and fades.
#include "Platform/UI/ProgressHUD.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/Graphics/Canvas.h"

namespace ui {

namespace {
// Lays a transparent view over its host and paints a dark box in it, sized round a label and
// either a spinner or a custom view. boxRect does the measuring for both layoutSubviews and
// drawRect, so whatever changes its inputs must ask for layout and display together. Hiding runs
// from an optional timer through a fade to removal from the superview. mHiding marks an overlay on
// its way out, which lookups then pass over.
constexpr float kSpinnerSize = 37;
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(View& view, bool animated) {
  auto hud = make<ProgressHUD>(view.bounds());
  view.addSubview(hud);
  hud->show(animated);
  return hud;
}

ProgressHUD* ProgressHUD::hudForView(const View& view) {
  const auto& subs = view.subviews();
  // Searched from the back, since later subviews lie on top. One that is fading out is skipped, so
  // a new overlay can be told from the old.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    if (auto* hud = dynamic_cast<ProgressHUD*>(it->get()); hud && !hud->isHiding()) return hud;
  }
  return nullptr;
}

bool ProgressHUD::hideHUDForView(View& view, bool animated) {
  ProgressHUD* hud = hudForView(view);
  if (!hud) return false;
  hud->hide(animated);
  return true;
}

void ProgressHUD::initWithFrame(const gfx::Rect& frame) {
  View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  mLabel = make<Label>();
  mLabel->setFont(gfx::Font::boldSystemFont(16));
  mLabel->setTextColor(gfx::Color::white());
  mLabel->setTextAlignment(gfx::TextAlignment::Center);
  mLabel->setBackgroundColor(gfx::Color::clear());
  addSubview(mLabel);
}

void ProgressHUD::setLabelText(std::string text) {
  mLabel->setText(std::move(text));
  setNeedsLayout();
  setNeedsDisplay();
}

void ProgressHUD::setMode(Mode mode) {
  mMode = mode;
  // The custom view stays a subview in either mode and is only hidden, so switching back needs no
  // new view.
  if (mCustomView) mCustomView->setHidden(mode != Mode::CustomView);
  setNeedsLayout();
  setNeedsDisplay();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> view) {
  if (mCustomView) mCustomView->removeFromSuperview();
  mCustomView = std::move(view);
  if (mCustomView) {
    addSubview(mCustomView);
    mCustomView->setHidden(mMode != Mode::CustomView);
  }
  setNeedsLayout();
  setNeedsDisplay();
}

gfx::Rect ProgressHUD::boxRect() const {
  // An empty label counts as no size at all, which also drops the gap below.
  const gfx::Size text = mLabel->text().empty() ? gfx::Size{0, 0} : mLabel->sizeThatFits({bounds().size.width, 0});
  const gfx::Size inner = mMode == Mode::CustomView
                              ? (mCustomView ? mCustomView->bounds().size : gfx::Size{0, 0})
                              : gfx::Size{kSpinnerSize, kSpinnerSize};
  const float gap = text.height > 0 && inner.height > 0 ? 6 : 0;
  float w = std::max(text.width, inner.width) + 2 * kMargin;
  float h = inner.height + gap + text.height + 2 * kMargin;
  // The cap to the view's width comes last and so wins over the minimum in a narrow view.
  w = std::min(std::max(w, kBoxMinimum), bounds().size.width);
  // A spinner without text needs 37 + 2 * 16 = 69 each way and is raised to 100 by 100; in bounds
  // of 320 by 480 the box then starts at (110, 190). A custom view keeps its own height plus
  // margins, with no minimum.
  h = std::max(h, mMode == Mode::CustomView ? 0.f : kBoxMinimum);
  return {std::round((bounds().size.width - w) / 2), std::round((bounds().size.height - h) / 2), w, h};
}

void ProgressHUD::layoutSubviews() {
  const gfx::Rect box = boxRect();
  const gfx::Size text = mLabel->text().empty() ? gfx::Size{0, 0} : mLabel->sizeThatFits({box.size.width, 0});
  float y = box.origin.y + kMargin;
  if (mMode == Mode::CustomView && mCustomView) {
    const gfx::Size s = mCustomView->bounds().size;
    mCustomView->setFrame({box.origin.x + (box.size.width - s.width) / 2, y, s.width, s.height});
    y += s.height + (text.height > 0 && s.height > 0 ? 6 : 0);
  } else if (mMode == Mode::Indeterminate) {
    // The spinner is drawn, not a subview, so only its room is kept free here.
    y += kSpinnerSize + (text.height > 0 ? 6 : 0);
  }
  mLabel->setFrame({box.origin.x, y, box.size.width, std::ceil(text.height)});
}

void ProgressHUD::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Rect box = boxRect();
  canvas.setFillColor(gfx::Color::gray(0, 0.8f));
  canvas.beginPath();
  canvas.addRoundedRect(box, 10);
  canvas.fill();
  if (mMode != Mode::Indeterminate) return;
  // Twelve spokes fading round, as a resting spinner.
  const gfx::Point c{box.origin.x + box.size.width / 2, box.origin.y + kMargin + kSpinnerSize / 2};
  canvas.setLineWidth(3);
  // The spokes stand 30 degrees apart and run from radius 9 to 17. Their opacity climbs from 0.25
  // for the first to 1 for the twelfth.
  for (int i = 0; i < 12; ++i) {
    const double a = i * std::numbers::pi / 6;
    canvas.setStrokeColor(gfx::Color::gray(1, 0.25f + 0.75f * i / 11.f));
    canvas.strokeLine({c.x + float(std::cos(a)) * 9, c.y + float(std::sin(a)) * 9},
                      {c.x + float(std::cos(a)) * 17, c.y + float(std::sin(a)) * 17});
  }
}

void ProgressHUD::show(bool animated) {
  mHiding = false;
  // A delayed hide still waiting would otherwise take down the overlay just shown again.
  mHideTimer.cancel();
  if (!animated) {
    setAlpha(1);
    return;
  }
  // Set outside the animation, so the fade starts from fully transparent.
  setAlpha(0);
  View::animate(kFadeDuration, [this] { setAlpha(1); });
}

void ProgressHUD::hide(bool animated) {
  // A second call during the fade is ignored, so the fade is not started again.
  if (mHiding) return;
  mHiding = true;
  mHideTimer.cancel();
  if (!animated) {
    finishHiding();
    return;
  }
  // Held weakly: the fade's completion lives in this view's own layer.
  std::weak_ptr<ProgressHUD> weak = std::static_pointer_cast<ProgressHUD>(shared_from_this());
  View::animate(kFadeDuration, [this] { setAlpha(0); }, [weak](bool) {
    // The locked pointer also keeps the overlay alive while it leaves its superview, which may
    // have been its last owner.
    if (auto self = weak.lock()) self->finishHiding();
  });
}

void ProgressHUD::hide(bool animated, double afterDelay) {
  auto* loop = core::RunLoop::main();
  // Without a main run loop nothing could fire the timer, so the overlay hides at once, as it does
  // for a delay of zero or less.
  if (!loop || afterDelay <= 0) {
    hide(animated);
    return;
  }
  // mHiding stays false until the timer fires, so hudForView still finds the overlay during the
  // delay.
  mHideTimer = loop->callAfter(afterDelay, [this, animated] { hide(animated); });
}

void ProgressHUD::finishHiding() { removeFromSuperview(); }

}  // namespace ui
