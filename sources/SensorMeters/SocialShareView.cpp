// The sheet's rows, its white backing and its way out.
#include "SensorMeters/SocialShareView.h"

#include <cmath>

#include "App/Dimens.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Touch.h"

// Lays out a sheet from the bottom up and turns one tap into one notification. Both rows come from
// makeRow, and their taps meet in choose, which finds the caption belonging to the button, posts
// its text and calls close. Cancel and taps above the icons go straight to close, which slides the
// view down and posts a second notification once the slide ends. The mClosing flag ties these
// paths together: once set it stays set, so a sheet closes once and takes no choice after that.
void SocialShareView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  initSubviews();
}

// Places icon i at p + i * (p + width), so the spacing is even when the icons of a row share one
// size. With p = 15 and icons 60 wide, the third starts at 15 + 2 * 75 = 165.
std::shared_ptr<ui::ScrollView> SocialShareView::makeRow(
    const std::vector<std::pair<const char*, const char*>>& targets, int captionLines,
    void (SocialShareView::*action)(ui::Control&)) {
  const float p = dimenFloat("SONOFRAME_SHARE_BUTTON_SPACE");
  const gfx::Font font = gfx::Font::systemFont(dimenFloat("SONOFRAME_SHARE_TITLE_FONT_SIZE"));
  auto row = ui::make<ui::ScrollView>();
  row->setBackgroundColor(gfx::Color::clear());
  float buttonW = 0, buttonH = 0, captionH = 0;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const gfx::Image icon = loadImageWithName(targets[i].first);
    const gfx::Size is = icon.size();
    auto b = ui::make<ui::Button>(gfx::Rect{p + i * (p + is.width), p, is.width, is.height});
    b->setImage(icon, ui::ControlStates::Normal);
    // Button tags start at 1 and caption tags at 11, the fixed distance of 10 that choose relies
    // on. A row can hold ten targets before the two ranges meet.
    b->setTag(static_cast<int>(i) + 1);
    b->addTarget(this, action, ui::ControlEvent::TouchUpInside);
    row->addSubview(b);
    auto caption = ui::make<ui::Label>();
    caption->setFont(font);
    caption->setTextColor(gfx::Color::gray(0.45f));
    caption->setTextAlignment(gfx::TextAlignment::Center);
    caption->setNumberOfLines(captionLines);
    caption->setText(targets[i].second);
    caption->setTag(static_cast<int>(i) + 11);
    const gfx::Size cs = caption->sizeThatFits({0, 0});
    const float cw = std::ceil(cs.width), ch = std::ceil(cs.height);
    caption->setFrame({b->frame().midX() - cw / 2, b->frame().maxY() + std::floor(p / 2), cw, ch});
    row->addSubview(caption);
    if (i == 0) {
      buttonW = is.width;
      buttonH = is.height;
      captionH = ch;
    }
  }
  // Gap, icon, half gap, caption, gap: with p = 15, an icon of 60 and a caption of 14 this gives
  // 30 + 60 + 14 + 7 = 111. The origin set next is provisional, as initSubviews moves the row.
  const float height = std::trunc(2 * p + buttonH + captionH + std::floor(p / 2));
  row->setFrame({0, 0, bounds().size.width, height});
  // The content is lower than the row's frame, which also holds the captions, so there is only
  // width to scroll.
  row->setContentSize({(targets.size() + 1) * p + targets.size() * buttonW, 2 * p + buttonH});
  return row;
}

// The order matters: each row is placed from the frame of the piece below it. With H = 600, a bar
// of 50 and rows of 120 and 110, they start at 430 and 320.
void SocialShareView::initSubviews() {
  const float W = bounds().size.width, H = bounds().size.height;
  const float c = dimenFloat("SONOFRAME_SHARE_BUTTON_CANCEL_HEIGHT");
  mCancel = ui::make<ui::Button>(gfx::Rect{0, H - c, W, c});
  mCancel->setTag(1);
  mCancel->setTitle("Cancel", ui::ControlStates::Normal);
  mCancel->setTitleColor(gfx::Color::gray(0.45f), ui::ControlStates::Normal);
  mCancel->titleLabel().setFont(gfx::Font::systemFont(dimenFloat("SONOFRAME_SHARE_BUTTON_CANCEL_FONT_SIZE")));
  mCancel->addTarget(this, &SocialShareView::close, ui::ControlEvent::TouchUpInside);
  addSubview(mCancel);

  mScrollView = makeRow({{"sonoframe_button_share_save.png", "Save image\nto Photos"},
                         {"sonoframe_button_share_other_apps.png", "Send to\nother apps..."}},
                        2, &SocialShareView::onClick);
  gfx::Rect r = mScrollView->frame();
  mScrollView->setFrame({0, H - c - r.size.height, W, r.size.height});
  addSubview(mScrollView);

  mScrollView2 = makeRow({{"sonoframe_button_share_instagram.png", "Instagram"},
                          {"sonoframe_button_share_facebook.png", "Facebook"},
                          {"sonoframe_button_share_twitter.png", "Twitter"},
                          {"sonoframe_button_share_mail.png", "Mail"},
                          {"sonoframe_button_share_message.png", "Message"},
                          {"sonoframe_button_share_more.png", "More..."}},
                         1, &SocialShareView::onClick2);
  r = mScrollView2->frame();
  mScrollView2->setFrame({0, mScrollView->frame().minY() - r.size.height, W, r.size.height});
  addSubview(mScrollView2);
}

void SocialShareView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  // mScrollView2 is created last, so when it exists the other row does too.
  if (!mScrollView2 || !mCancel) return;
  canvas.setFillColor(gfx::Color::white());
  canvas.fillRect(mScrollView2->frame().unionWith(mScrollView->frame()).unionWith(mCancel->frame()));
}

// The caption's text is what observers receive, line break included, so rewording a caption
// changes the message. A button without a caption leaves the sheet open.
void SocialShareView::choose(ui::ScrollView& row, const ui::Control& button) {
  if (mClosing) return;
  auto* caption = dynamic_cast<ui::Label*>(row.viewWithTag(button.tag() + 10));
  if (!caption) return;
  core::NotificationCenter::defaultCenter().post(kNotifySocialShareSelection, caption->text(), this);
  close();
}

void SocialShareView::onClick(ui::Control& sender) { choose(*mScrollView, sender); }
void SocialShareView::onClick2(ui::Control& sender) { choose(*mScrollView2, sender); }

// Where the finger lifts decides, not where it landed; the limit must match the one in hitTest.
void SocialShareView::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* t = touches.anyObject();
  if (!t || !mScrollView2) return;
  const float p = dimenFloat("SONOFRAME_SHARE_BUTTON_SPACE");
  if (t->locationInView(this).y < mScrollView2->frame().minY() + p) close();
}

// Without this the row's scroll view would take touches in its top gap, and touchesEnded here
// would miss them.
ui::View* SocialShareView::hitTest(gfx::Point point, const ui::Event* event) {
  ui::View* hit = ui::View::hitTest(point, event);
  if (!hit || !mScrollView2) return hit;
  if (point.y < mScrollView2->frame().minY() + dimenFloat("SONOFRAME_SHARE_BUTTON_SPACE")) return this;
  return hit;
}

void SocialShareView::close() {
  if (mClosing) return;
  mClosing = true;
  // The weak pointer keeps the animation from prolonging the sheet's life; if the sheet is gone by
  // then, no closing notice is posted.
  std::weak_ptr<ui::View> weak = shared_from_this();
  const gfx::Point to{center().x, center().y + bounds().size.height};
  ui::View::animate(kCloseDuration, [this, to] { setCenter(to); }, [weak](bool) {
    if (auto self = weak.lock()) core::NotificationCenter::defaultCenter().post(kNotifyCloseSocialShareView, {}, self.get());
  });
}
