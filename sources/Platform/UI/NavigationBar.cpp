// Item stack, cross-fades between items and the bar's default look.
#include "Platform/UI/NavigationBar.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Label.h"

namespace ui {

// Shows the top item of a stack as up to three subviews (left, title, right) and swaps them when
// an item is pushed or popped. Both operations change mItems first and then call show, which
// resolves the item's views into mCurrent, attaches them and either switches at once or
// cross-fades. mCurrent is the shared record of what belongs on the bar: layout places it, and the
// end of a fade checks it before removing anything.
void NavigationBar::initWithFrame(const gfx::Rect& frame) {
  View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
}

// A title view wins over title text, and an item with neither leaves the title null. Text labels
// are cached by item address, so the same item yields the same label each time; belongsToCurrent
// compares pointers and relies on that.
NavigationBar::Shown NavigationBar::viewsFor(const std::shared_ptr<NavigationItem>& item) const {
  Shown s;
  s.item = item;
  if (!item) return s;
  if (item->leftBarButtonItem()) s.left = item->leftBarButtonItem()->customView();
  if (item->rightBarButtonItem()) s.right = item->rightBarButtonItem()->customView();
  if (item->titleView()) {
    s.title = item->titleView();
  } else if (!item->title().empty()) {
    auto it = std::find_if(mTitleLabels.begin(), mTitleLabels.end(), [&](auto& e) { return e.first == item.get(); });
    if (it == mTitleLabels.end()) {
      auto label = make<Label>();
      label->setFont(gfx::Font::boldSystemFont(17));
      label->setText(item->title());
      label->sizeToFit();
      mTitleLabels.emplace_back(item.get(), label);
      s.title = label;
    } else {
      s.title = it->second;
    }
  }
  return s;
}

bool NavigationBar::belongsToCurrent(const View* v) const {
  return v && (v == mCurrent.left.get() || v == mCurrent.title.get() || v == mCurrent.right.get());
}

// Buttons keep their size and the title gets what is left. For example, with a margin of 5 on a
// 320-point bar, a 60-point left button puts leftEdge at 70; a 200-point title would centre at x =
// 60 and is moved to 70.
void NavigationBar::place(const Shown& s, float titleOffset) {
  const gfx::Rect b = bounds();
  float leftEdge = kSideMargin, rightEdge = b.size.width - kSideMargin;
  auto centreY = [&](const gfx::Size& sz) { return std::round((b.size.height - sz.height) / 2); };
  if (s.left) {
    const gfx::Size sz = s.left->bounds().size;
    s.left->setFrame({kSideMargin, centreY(sz), sz.width, sz.height});
    leftEdge = kSideMargin + sz.width + kSideMargin;
  }
  if (s.right) {
    const gfx::Size sz = s.right->bounds().size;
    s.right->setFrame({b.size.width - kSideMargin - sz.width, centreY(sz), sz.width, sz.height});
    rightEdge = b.size.width - kSideMargin - sz.width - kSideMargin;
  }
  if (s.title) {
    gfx::Size sz = s.title->bounds().size;
    const float room = std::max(0.0f, rightEdge - leftEdge);
    sz.width = std::min(sz.width, room);
    // Centred on the bar, pushed aside by the buttons when they are in the way.
    float x = std::round((b.size.width - sz.width) / 2);
    // std::clamp needs its upper bound to be no less than its lower one; the inner max ensures
    // that when the buttons leave no room.
    x = std::clamp(x, leftEdge, std::max(leftEdge, rightEdge - sz.width));
    // The offset is added after the clamp, so a sliding title may pass the edges that bind it at
    // rest.
    s.title->setFrame({x + titleOffset, centreY(sz), sz.width, sz.height});
  }
}

void NavigationBar::show(const std::shared_ptr<NavigationItem>& item, bool animated, bool forward) {
  // The copy keeps the outgoing views alive and known after mCurrent is replaced.
  const Shown old = mCurrent;
  mCurrent = viewsFor(item);
  // Drops the labels of items no longer on the stack, except those on show or about to fade out.
  std::erase_if(mTitleLabels, [&](auto& e) {
    return std::none_of(mItems.begin(), mItems.end(), [&](auto& i) { return i.get() == e.first; }) &&
           e.second != mCurrent.title && e.second != old.title;
  });
  for (const auto& v : {mCurrent.left, mCurrent.title, mCurrent.right}) {
    if (v && v->superview() != this) addSubview(v);
  }
  std::vector<std::shared_ptr<View>> leaving;
  // A view that both items use is not leaving and stays attached.
  for (const auto& v : {old.left, old.title, old.right}) {
    if (v && !belongsToCurrent(v.get())) leaving.push_back(v);
  }
  // On a push the new title comes in from +kTitleSlide and the old one moves off by the same
  // distance to the left; a pop mirrors both.
  const float slide = forward ? kTitleSlide : -kTitleSlide;
  if (!animated) {
    for (auto& v : leaving) v->removeFromSuperview();
    View::performWithoutAnimation([&] {
      for (const auto& v : {mCurrent.left, mCurrent.title, mCurrent.right}) {
        if (v) v->setAlpha(1);
      }
      place(mCurrent, 0);
    });
    return;
  }
  // Sets the starting point of the fade, transparent and with the title offset. It must take
  // effect without animation, before the block below animates to the final state.
  View::performWithoutAnimation([&] {
    for (const auto& v : {mCurrent.left, mCurrent.title, mCurrent.right}) {
      if (v && v->superview() == this && std::find(leaving.begin(), leaving.end(), v) == leaving.end()) v->setAlpha(0);
    }
    place(mCurrent, slide);
  });
  std::weak_ptr<View> self = weak_from_this();
  // Weak: the animation that runs the completion lives on these views' own layers.
  std::vector<std::weak_ptr<View>> weakLeaving(leaving.begin(), leaving.end());
  View::animate(kTransitionDuration, 0, AnimationOption::BeginFromCurrentState, [&] {
    for (const auto& v : {mCurrent.left, mCurrent.title, mCurrent.right}) {
      if (v) v->setAlpha(1);
    }
    place(mCurrent, 0);
    for (auto& v : leaving) {
      v->setAlpha(0);
      if (v == old.title) {
        gfx::Rect f = v->frame();
        v->setFrame(f.offset(-slide, 0));
      }
    }
  }, [self, weakLeaving](bool) {
    auto bar = std::static_pointer_cast<NavigationBar>(self.lock());
    for (auto& weak : weakLeaving) {
      auto v = weak.lock();
      if (!v) continue;
      // A view that belongs to the top item again (a quick push and pop) stays.
      if (bar && bar->belongsToCurrent(v.get())) continue;
      // Another view may have taken this one in the meantime, so it is removed only if it still
      // sits in this bar.
      if (bar && v->superview() == bar.get()) v->removeFromSuperview();
      // The fade left the view at alpha 0; restoring it lets an item's custom view be seen when it
      // is used again.
      View::performWithoutAnimation([&] { v->setAlpha(1); });
    }
  });
}

// Null and items already on the stack are ignored, so an item appears at most once.
void NavigationBar::pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated) {
  if (!item || std::find(mItems.begin(), mItems.end(), item) != mItems.end()) return;
  mItems.push_back(item);
  show(item, animated, true);
}

// The last item cannot be popped; null is returned instead. The item leaves mItems before show
// runs, so its label no longer counts as in use by the stack.
std::shared_ptr<NavigationItem> NavigationBar::popNavigationItem(bool animated) {
  if (mItems.size() < 2) return nullptr;
  std::shared_ptr<NavigationItem> top = mItems.back();
  mItems.pop_back();
  show(mItems.back(), animated, false);
  return top;
}

void NavigationBar::layoutSubviews() { place(mCurrent, 0); }

void NavigationBar::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Rect b = bounds();
  canvas.setFillColor(gfx::Color::fromRGBA8(247, 247, 247));
  canvas.fillRect(b);
  canvas.setFillColor(gfx::Color::fromRGBA8(178, 178, 178));
  // Drawn after the fill, which would cover it: a half-point line along the bottom edge, at y =
  // 43.5 on a 44-point bar.
  canvas.fillRect({0, b.size.height - 0.5f, b.size.width, 0.5f});
}

}  // namespace ui
