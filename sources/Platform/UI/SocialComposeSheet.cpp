// The compose panel, and the services' share addresses.
#include "Platform/UI/SocialComposeSheet.h"

#include <cstdio>

#include "Platform/UI/Screen.h"

namespace ui {

namespace {
// Builds the compose panel, forms the services' web share addresses and reports how the sheet
// ended. Letters, digits and four punctuation marks pass into an address as they are, and other
// bytes become a percent sign and two hex digits. loadView copies the text, link and picture into
// its views, so they must be set before it runs. Post and Cancel both end in finish, which acts
// once.
std::string percentEncoded(const std::string& s) {
  std::string out;
  // Unsigned, so that a byte above 127 prints as two digits: "é" in UTF-8 gives %C3%A9. A negative
  // char would be widened to eight digits and cut off by the buffer.
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}
}  // namespace

std::string SocialComposeSheet::serviceName(Service s) { return s == Service::Facebook ? "Facebook" : "Twitter"; }

// Encoding the parts one by one keeps the address's own separators apart from the text: "a b&c"
// becomes a%20b%26c, and its ampersand starts no new parameter.
std::string SocialComposeSheet::webShareAddress(Service s, const std::string& text, const std::string& url) {
  if (s == Service::Facebook) {
    return "https://www.facebook.com/sharer/sharer.php?u=" + percentEncoded(url) + "&quote=" + percentEncoded(text);
  }
  return "https://twitter.com/intent/tweet?text=" + percentEncoded(text) + "&url=" + percentEncoded(url);
}

void SocialComposeSheet::loadView() {
  const gfx::Rect screen = Screen::main().bounds();
  auto root = make<View>(screen);
  root->setBackgroundColor(gfx::Color::gray(0, 0.4f));
  const float w = screen.size.width - 20;
  auto panel = make<View>(gfx::Rect{10, 60, w, 0});
  panel->setBackgroundColor(gfx::Color::fromRGBA8(248, 248, 248, 250));
  panel->layer().setCornerRadius(12);
  panel->setClipsToBounds(true);
  auto bar = [&](const char* title, float x, void (SocialComposeSheet::*action)(), bool bold) {
    auto b = make<Button>(gfx::Rect{x, 0, 80, 44});
    b->setTitle(title, ControlStates::Normal);
    b->setTitleColor(gfx::Color::fromRGBA8(0, 122, 255), ControlStates::Normal);
    b->titleLabel().setFont(bold ? gfx::Font::boldSystemFont(17) : gfx::Font::systemFont(17));
    b->addTarget(this, action, ControlEvent::TouchUpInside);
    panel->addSubview(b);
    return b;
  };
  mCancel = bar("Cancel", 0, &SocialComposeSheet::cancel, false);
  mPost = bar("Post", w - 80, &SocialComposeSheet::post, true);
  auto name = make<Label>(gfx::Rect{80, 0, w - 160, 44});
  name->setFont(gfx::Font::boldSystemFont(17));
  name->setTextAlignment(gfx::TextAlignment::Center);
  name->setText(serviceName(mService));
  panel->addSubview(name);
  // The 90 is the picture's 80 and a gap of 10. On a panel 300 wide the text runs from 12 to 198
  // and the picture from 208 to 288.
  auto text = make<Label>(gfx::Rect{12, 52, w - 24 - 90, 80});
  text->setFont(gfx::Font::systemFont(15));
  text->setNumberOfLines(0);
  text->setText(mText + (mURL.empty() ? "" : "\n" + mURL));
  panel->addSubview(text);
  auto picture = make<ImageView>(gfx::Rect{w - 12 - 80, 52, 80, 80});
  picture->setContentMode(ContentMode::ScaleAspectFit);
  picture->setImage(mImage);
  panel->addSubview(picture);
  panel->setFrame({10, 60, w, 144});
  root->addSubview(panel);
  setView(root);
}

void SocialComposeSheet::finish(Result result) {
  if (mDone) return;
  // Set before the dismissal starts, so a second tap meanwhile cannot report another result.
  mDone = true;
  auto keep = shared_from_this();
  auto done = completionHandler;
  dismissViewController(true, [done, result] {
    if (done) done(result);
  });
}

void SocialComposeSheet::post() {
  if (mDone || !onPost) return;
  // When onPost returns false the sheet stays open and mDone stays unset, so Post can be tapped
  // again.
  if (onPost(*this)) finish(Result::Done);
}

void SocialComposeSheet::cancel() { finish(Result::Cancelled); }

}  // namespace ui
