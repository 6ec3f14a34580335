// The share sheet's panel and its two ways out.
#include "Platform/UI/ShareSheet.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/Screen.h"

namespace ui {

// Lays out a dimmed full-screen view with a panel at its bottom, and ends the sheet by copying or
// by cancelling. loadView reads the items, subject, picture and exclusions once, so they must be
// set before it runs; copying reads the items and picture again when tapped. Both buttons end in
// finish, which lets the first one through and hands the result to completionHandler in the
// dismissal's callback.
void ShareSheet::initWithActivityItems(std::vector<std::string> items) { mItems = std::move(items); }

bool ShareSheet::isExcluded(const std::string& type) const {
  return std::find(mExcluded.begin(), mExcluded.end(), type) != mExcluded.end();
}

// A newline goes in only where the text so far is not empty and does not already end in one, so
// "a\n" and "b" join as two lines with no blank one between.
std::string ShareSheet::sharedText() const {
  std::string out;
  for (const std::string& item : mItems) {
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += item;
  }
  return out;
}

void ShareSheet::loadView() {
  const gfx::Rect screen = Screen::main().bounds();
  auto root = make<View>(screen);
  root->setBackgroundColor(gfx::Color::gray(0, 0.4f));
  const float w = screen.size.width - 2 * kPanelMargin;
  const float inner = w - 2 * kPanelMargin;

  auto panel = make<View>();
  panel->setBackgroundColor(gfx::Color::fromRGBA8(248, 248, 248, 245));
  panel->layer().setCornerRadius(12);

  float y = kPanelMargin;
  mSubjectLabel = make<Label>(gfx::Rect{kPanelMargin, y, inner, 22});
  mSubjectLabel->setFont(gfx::Font::boldSystemFont(15));
  mSubjectLabel->setTextColor(gfx::Color::fromRGBA8(60, 60, 60));
  mSubjectLabel->setText(mSubject);
  mSubjectLabel->setTextAlignment(gfx::TextAlignment::Center);
  panel->addSubview(mSubjectLabel);
  y += 26;

  mTextLabel = make<Label>(gfx::Rect{kPanelMargin, y, inner, 0});
  mTextLabel->setFont(gfx::Font::systemFont(14));
  mTextLabel->setTextColor(gfx::Color::black());
  mTextLabel->setNumberOfLines(0);
  mTextLabel->setLineBreakMode(gfx::LineBreakMode::CharWrap);
  mTextLabel->setText(sharedText());
  const gfx::Size textSize = mTextLabel->sizeThatFits({inner, 0});
  mTextLabel->setFrame({kPanelMargin, y, inner, std::ceil(textSize.height)});
  panel->addSubview(mTextLabel);
  y += std::ceil(textSize.height) + kPanelMargin;
  if (mImage) {
    constexpr float kPicture = 120;
    auto picture = make<ImageView>(gfx::Rect{(w - kPicture) / 2, y, kPicture, kPicture});
    picture->setContentMode(ContentMode::ScaleAspectFit);
    picture->setImage(mImage);
    panel->addSubview(picture);
    y += kPicture + kPanelMargin;
  }

  // Each call places its button at y and moves y on, so the order of the calls is the order on
  // screen.
  auto makeButton = [&](const char* title, void (ShareSheet::*action)()) {
    auto b = make<Button>(gfx::Rect{kPanelMargin, y, inner, kButtonHeight});
    b->setTitle(title, ControlStates::Normal);
    b->setTitleColor(gfx::Color::fromRGBA8(0, 122, 255), ControlStates::Normal);
    b->setTitleColor(gfx::Color::fromRGBA8(0, 122, 255, 110), ControlStates::Highlighted);
    b->titleLabel().setFont(gfx::Font::boldSystemFont(17));
    b->setBackgroundColor(gfx::Color::white());
    b->layer().setCornerRadius(8);
    b->addTarget(this, action, ControlEvent::TouchUpInside);
    panel->addSubview(b);
    y += kButtonHeight + kPanelMargin;
    return b;
  };
  if (!isExcluded(ActivityType::CopyToPasteboard)) mCopyButton = makeButton("Copy", &ShareSheet::copyToPasteboard);
  mCancelButton = makeButton("Cancel", &ShareSheet::cancel);

  // By now y includes the bottom margin and is the panel's height: on a 568-point screen with y at
  // 200 the panel starts at 358 and ends 10 above the bottom.
  panel->setFrame({kPanelMargin, screen.size.height - kPanelMargin - y, w, y});
  root->addSubview(panel);
  setView(root);
}

void ShareSheet::finish(const std::string& activity, bool completed) {
  if (mFinished) return;
  mFinished = true;
  // keep holds the sheet until this method returns; the callback carries its own copy of the
  // handler and does not touch the sheet.
  auto keep = shared_from_this();
  auto done = completionHandler;
  dismissViewController(true, [done, activity, completed] {
    if (done) done(activity, completed);
  });
}

void ShareSheet::copyToPasteboard() {
  // Checked here as well, because finish would refuse a second run only after the clipboard had
  // been overwritten.
  if (mFinished) return;
  if (mImage) {
    Pasteboard::general().setImage(mImage);
  } else {
    Pasteboard::general().setString(sharedText());
  }
  finish(ActivityType::CopyToPasteboard, true);
}

void ShareSheet::cancel() { finish({}, false); }

}  // namespace ui
