// Button state tables, layout of image and title, and pressed/disabled looks.
#include "Platform/UI/Button.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Screen.h"

namespace ui {

namespace {
// Pressed pictures are darkened by this much black; disabled ones faded to this alpha.
constexpr float kHighlightDarkening = 0.3f;
constexpr float kDisabledAlpha = 0.4f;
}  // namespace

// Subviews are added back to front: background, image, title. The closing update() needs all
// three, so it comes last.
void Button::initWithFrame(const gfx::Rect& frame) {
  Control::initWithFrame(frame);
  mBackgroundView = make<ImageView>(bounds());
  mImageView = make<ImageView>();
  mTitleLabel = make<Label>();
  mTitleLabel->setFont(gfx::Font::systemFont(15));
  mTitleLabel->setTextAlignment(gfx::TextAlignment::Center);
  mTitleLabel->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
  mTitleLabel->setShadowOffset({0, 0});
  addSubview(mBackgroundView);
  addSubview(mImageView);
  addSubview(mTitleLabel);
  mTitleColors[ControlStates::Normal] = gfx::Paint(gfx::Color::white());
  update();
}

// Tries the exact state, then its parts in the order disabled, highlighted, selected, then normal.
// Highlighted and selected together, with entries only for selected and normal, finds the selected
// one. Returns null when not even normal is set; otherwise the pointer refers into the table.
template <class T>
const T* Button::lookup(const std::map<ControlState, T>& table, ControlState state) {
  if (auto it = table.find(state); it != table.end()) return &it->second;
  // Combined states fall back to their parts, then to normal.
  for (ControlState part : {ControlStates::Disabled, ControlStates::Highlighted, ControlStates::Selected}) {
    if ((state & part) && state != part) {
      if (auto it = table.find(part); it != table.end()) return &it->second;
    }
  }
  if (auto it = table.find(ControlStates::Normal); it != table.end()) return &it->second;
  return nullptr;
}

void Button::setTitle(const std::string& title, ControlState state) {
  mTitles[state] = title;
  update();
}
std::string Button::titleForState(ControlState state) const {
  auto* t = lookup(mTitles, state);
  return t ? *t : std::string();
}
void Button::setTitleColor(const gfx::Paint& color, ControlState state) {
  mTitleColors[state] = color;
  update();
}
gfx::Paint Button::titleColorForState(ControlState state) const {
  auto* c = lookup(mTitleColors, state);
  return c ? *c : gfx::Paint(gfx::Color::white());
}
void Button::setTitleShadowColor(gfx::Color color, ControlState state) {
  mTitleShadowColors[state] = color;
  update();
}
std::optional<gfx::Color> Button::titleShadowColorForState(ControlState state) const {
  auto* c = lookup(mTitleShadowColors, state);
  return c ? std::optional<gfx::Color>(*c) : std::nullopt;
}
// A null image is still an entry: it blanks the picture in that state instead of falling back to
// the normal one.
void Button::setImage(const gfx::Image& image, ControlState state) {
  mImages[state] = image;
  update();
}
gfx::Image Button::imageForState(ControlState state) const {
  auto* i = lookup(mImages, state);
  return i ? *i : gfx::Image();
}
void Button::setBackgroundImage(const StretchableImage& image, ControlState state) {
  mBackgrounds[state] = image;
  update();
}
StretchableImage Button::backgroundImageForState(ControlState state) const {
  auto* i = lookup(mBackgrounds, state);
  return i ? *i : StretchableImage();
}

// Insets and alignments only move things, so a new layout is enough and the pictures need no
// update().
void Button::setContentEdgeInsets(EdgeInsets insets) {
  mContentInsets = insets;
  setNeedsLayout();
}
void Button::setTitleEdgeInsets(EdgeInsets insets) {
  mTitleInsets = insets;
  setNeedsLayout();
}
void Button::setImageEdgeInsets(EdgeInsets insets) {
  mImageInsets = insets;
  setNeedsLayout();
}
void Button::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
  mHorizontal = a;
  setNeedsLayout();
}
void Button::setContentVerticalAlignment(ContentVerticalAlignment a) {
  mVertical = a;
  setNeedsLayout();
}
void Button::setAdjustsImageWhenHighlighted(bool adjusts) {
  mAdjustsWhenHighlighted = adjusts;
  update();
}
void Button::setAdjustsImageWhenDisabled(bool adjusts) {
  mAdjustsWhenDisabled = adjusts;
  update();
}
void Button::setShowsTouchWhenHighlighted(bool shows) {
  mShowsTouch = shows;
  update();
}

void Button::stateChanged() { update(); }

// Returns the darkened or faded copy, made once and then served from the cache, as update() runs
// on every state change and setter of looks.
gfx::Image Button::adjusted(const gfx::Image& image, bool darken) const {
  if (image.isNull()) return image;
  auto key = std::make_pair(image.bytes(), darken);
  if (auto it = mAdjusted.find(key); it != mAdjusted.end()) return it->second.second;
  gfx::Image out;
  if (darken) {
    gfx::OffscreenCanvas c(image.size(), image.scale());
    c.drawImage(image, gfx::Point(0, 0));
    // Source-atop keeps the picture's own alpha, so the black falls only where there is something
    // drawn and clear corners stay clear. A white pixel goes from 1.0 to 0.7.
    c.setBlendMode(gfx::BlendMode::SourceAtop);
    c.setFillColor(gfx::Color(0, 0, 0, kHighlightDarkening));
    c.fillRect({0, 0, image.size().width, image.size().height});
    out = c.takeImage();
  } else {
    out = image.multipliedAlpha(kDisabledAlpha);
  }
  // Still the same picture, only pressed or faded.
  out = out.named(image.name());
  // Keeps the cache small: the insert that finds 33 entries empties it first, so the new copy is
  // the only one left.
  if (mAdjusted.size() > 32) mAdjusted.clear();
  mAdjusted[key] = {image, out};
  return out;
}

// Rebuilds the whole look from the current state and the tables, so setters store their value
// first and then call this.
void Button::update() {
  // Before initWithFrame has made the subviews there is nothing to show. A title set that early
  // stays in its table and appears with the update() that ends initWithFrame.
  if (!mTitleLabel) return;
  const ControlState s = state();
  const bool pressed = (s & ControlStates::Highlighted) != 0;
  const bool disabled = (s & ControlStates::Disabled) != 0;

  StretchableImage bg = backgroundImageForState(s);
  gfx::Image img = imageForState(s);
  // Pictures of their own for the state are shown as they are; borrowed ones are adjusted.
  if (pressed && mAdjustsWhenHighlighted) {
    // count() asks for the exact state, without the fallback of lookup(). Highlighted and selected
    // with only a selected picture therefore darkens that picture.
    if (!mBackgrounds.count(s)) bg.image = adjusted(bg.image, true);
    if (!mImages.count(s)) img = adjusted(img, true);
  }
  // A button both pressed and disabled without pictures of its own gets both treatments: the
  // darkened copy is faded in turn.
  if (disabled && mAdjustsWhenDisabled) {
    if (!mBackgrounds.count(s)) bg.image = adjusted(bg.image, false);
    if (!mImages.count(s)) img = adjusted(img, false);
  }
  mBackgroundView->setImage(bg);
  mImageView->setImage(img);
  mTitleLabel->setText(titleForState(s));
  mTitleLabel->setTextColor(titleColorForState(s));
  mTitleLabel->setShadowColor(titleShadowColorForState(s));

  if (mShowsTouch && pressed) {
    // The glow is made at the first press and afterwards only shown and hidden, so buttons that
    // never use it carry no extra view.
    if (!mTouchGlow) {
      const float d = 40;
      gfx::OffscreenCanvas c({d, d}, Screen::main().scale());
      // White at 0.9 alpha in the centre, fading to clear at a radius of 20, half the picture's
      // side.
      c.setFillPaint(gfx::Paint::radial(gfx::Gradient(gfx::Color(1, 1, 1, 0.9f), gfx::Color(1, 1, 1, 0)),
                                        {d / 2, d / 2}, 0, {d / 2, d / 2}, d / 2, gfx::ExtendNone));
      c.fillRect({0, 0, d, d});
      mTouchGlow = allocate<ImageView>();
      mTouchGlow->initWithImage(StretchableImage(c.takeImage()));
      addSubview(mTouchGlow);
    }
    mTouchGlow->setHidden(false);
    mTouchGlow->setCenter({bounds().midX(), bounds().midY()});
  } else if (mTouchGlow) {
    mTouchGlow->setHidden(true);
  }
  // The new image or title may have another size, which moves both.
  setNeedsLayout();
}

// An empty title counts as zero in both directions, so an image alone is centred by itself.
gfx::Size Button::titleSize() const {
  if (mTitleLabel->text().empty()) return {};
  return mTitleLabel->sizeThatFits({0, 0});
}

// Image and title side by side plus the content insets, but at least the background's size. An
// image of 20×20, a title of 50×18 and insets of 5 give 80×30; over a 100×24 background that
// becomes 100×30. Title and image insets do not count, and the offered size is ignored.
gfx::Size Button::sizeThatFits(gfx::Size) const {
  gfx::Size img = mImageView->image().isNull() ? gfx::Size{} : mImageView->image().size();
  gfx::Size title = titleSize();
  gfx::Size bg = mBackgroundView->image().isNull() ? gfx::Size{} : mBackgroundView->image().size();
  float w = img.width + title.width + mContentInsets.left + mContentInsets.right;
  float h = std::max(img.height, title.height) + mContentInsets.top + mContentInsets.bottom;
  return {std::max(w, bg.width), std::max(h, bg.height)};
}

void Button::layoutSubviews() {
  const gfx::Rect b = bounds();
  mBackgroundView->setFrame(b);
  const gfx::Rect content = mContentInsets.apply(b);
  gfx::Size img = mImageView->image().isNull() ? gfx::Size{} : mImageView->image().size();
  gfx::Size title = titleSize();
  // The image keeps its full width and the title gets the rest. With 100 of content, an image of
  // 30 and title insets of 5 on each side, 60 is left, so a title of 80 is cut to 60. The floor of
  // 0 covers an image wider than the content.
  const float titleRoom = std::max(0.0f, content.size.width - img.width - mTitleInsets.left - mTitleInsets.right);
  title.width = std::min(title.width, titleRoom);
  if (mHorizontal == ContentHorizontalAlignment::Fill) title.width = titleRoom;
  if (mVertical == ContentVerticalAlignment::Fill) title.height = content.size.height;

  const float total = img.width + title.width;
  // Image and title are placed as one block: widths of 30 and 40 in a content of 0 to 100 start at
  // 15.
  float x0 = content.midX() - total / 2;
  float shareH = 0.5f;
  if (mHorizontal == ContentHorizontalAlignment::Left || mHorizontal == ContentHorizontalAlignment::Fill) {
    x0 = content.minX();
    shareH = 1;
  } else if (mHorizontal == ContentHorizontalAlignment::Right) {
    x0 = content.maxX() - total;
    shareH = 1;
  }
  auto yFor = [&](float h) {
    switch (mVertical) {
      case ContentVerticalAlignment::Top:
      case ContentVerticalAlignment::Fill: return content.minY();
      case ContentVerticalAlignment::Bottom: return content.maxY() - h;
      case ContentVerticalAlignment::Center: break;
    }
    return content.midY() - h / 2;
  };
  const float shareV = mVertical == ContentVerticalAlignment::Center ? 0.5f : 1.0f;
  // Turns an inset into a move of the part. Centred, a left inset of 10 moves it by 5, as the
  // middle of the narrowed space does. Aligned to an edge, the inset on that edge counts in full
  // and the opposite one is ignored: right-aligned, a right inset of 10 moves it by -10.
  auto shift = [&](const EdgeInsets& in) {
    float dx = mHorizontal == ContentHorizontalAlignment::Right ? -in.right * shareH
                                                                  : (in.left - in.right) * shareH;
    if (mHorizontal == ContentHorizontalAlignment::Left || mHorizontal == ContentHorizontalAlignment::Fill) dx = in.left;
    float dy = mVertical == ContentVerticalAlignment::Bottom ? -in.bottom * shareV : (in.top - in.bottom) * shareV;
    if (mVertical == ContentVerticalAlignment::Top || mVertical == ContentVerticalAlignment::Fill) dy = in.top;
    return gfx::Point(dx, dy);
  };
  gfx::Point si = shift(mImageInsets), st = shift(mTitleInsets);
  // The image keeps its own size even under Fill; only the title's frame is stretched.
  mImageView->setFrame({x0 + si.x, yFor(img.height) + si.y, img.width, img.height});
  // Starts from the image's unshifted right edge, so image insets do not drag the title along.
  mTitleLabel->setFrame({x0 + img.width + st.x, yFor(title.height) + st.y, title.width, title.height});
  if (mTouchGlow) mTouchGlow->setCenter({b.midX(), b.midY()});
}

}  // namespace ui
