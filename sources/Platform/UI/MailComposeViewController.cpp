// The compose sheet's layout and its ways out.
#include "Platform/UI/MailComposeViewController.h"

#include <cmath>

#include "Platform/Core/Format.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Screen.h"

namespace ui {

namespace {

// Builds the compose sheet from a prefilled message, reads the edited fields back when sending,
// and reports one result to the delegate. The host's functions live in a single static shared by
// every sheet, so setService has to run before canSendMail or send can reach a real service.
// Setters fill mMessage, loadView copies it into the fields, and from then on message() takes
// recipients, subject and body from the fields. Cancel, a delivery answer and the OK button all
// end in finish, which lets only the first of them through.
MailComposeViewController::Service& service() {
  static MailComposeViewController::Service s;
  return s;
}

constexpr float kMargin = 10;
constexpr float kRow = 32;
constexpr float kButtonHeight = 40;

// Cuts at commas and semicolons, trims spaces from both ends of each piece and drops pieces with
// nothing else in them: "ann, ;bob " gives "ann" and "bob". Spaces inside a piece stay.
std::vector<std::string> splitAddresses(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  auto flush = [&] {
    const auto b = cur.find_first_not_of(' ');
    const auto e = cur.find_last_not_of(' ');
    if (b != std::string::npos) out.push_back(cur.substr(b, e - b + 1));
    cur.clear();
  };
  for (char c : text) {
    if (c == ',' || c == ';') {
      flush();
    } else {
      cur += c;
    }
  }
  // The last piece has no separator after it, so it is flushed here.
  flush();
  return out;
}

// Writes the form splitAddresses reads back, so recipients that are left unedited survive the trip
// through the text field.
std::string joinAddresses(const std::vector<std::string>& to) {
  std::string s;
  for (const auto& a : to) s += (s.empty() ? "" : ", ") + a;
  return s;
}

}  // namespace

void MailComposeViewController::setService(Service s) { service() = std::move(s); }

// An unset function counts as being unable to send; the first test also keeps an empty
// std::function from being called, which would throw.
bool MailComposeViewController::canSendMail() { return service().canSendMail && service().canSendMail(); }

void MailComposeViewController::setMessageBody(std::string body, bool isHtml) {
  mMessage.body = std::move(body);
  mMessage.bodyIsHtml = isHtml;
}

void MailComposeViewController::addAttachmentData(core::Data data, std::string mimeType, std::string fileName) {
  mMessage.attachments.push_back({std::move(fileName), std::move(mimeType), std::move(data)});
}

// Units step by 1024, and the floating-point divisor keeps the decimal: 3482 bytes / 1024.0 prints
// as "3.4 KB".
std::string MailComposeViewController::sizeText(std::size_t bytes) {
  if (bytes < 1024) return core::format("%zu bytes", bytes);
  if (bytes < 1024 * 1024) return core::format("%.1f KB", bytes / 1024.0);
  return core::format("%.1f MB", bytes / (1024.0 * 1024.0));
}

// Works on a copy, so mMessage keeps the prefilled values. Each field pointer is null until
// loadView has run, and the prefilled value then stands. Attachments and the HTML flag come from
// mMessage in either case.
core::MailMessage MailComposeViewController::message() const {
  core::MailMessage m = mMessage;
  if (mTo) m.to = splitAddresses(mTo->text());
  if (mSubjectField) m.subject = mSubjectField->text();
  if (mBody) m.body = mBody->text();
  return m;
}

// Lays out from the top with a running y: buttons at 20, To at 64, Subject at 98, then 24 points
// per attachment. The values are read from mMessage once, here, so a later setter call does not
// reach the fields.
void MailComposeViewController::loadView() {
  const gfx::Rect screen = Screen::main().bounds();
  auto root = make<View>(screen);
  root->setBackgroundColor(gfx::Color::fromRGBA8(240, 240, 244));
  const float w = screen.size.width;
  const float inner = w - 2 * kMargin;
  const gfx::Color grey = gfx::Color::fromRGBA8(110, 110, 115);

  auto makeButton = [&](const gfx::Rect& r, const char* title, void (MailComposeViewController::*action)()) {
    auto b = make<Button>(r);
    b->setTitle(title, ControlStates::Normal);
    b->setTitleColor(gfx::Color::fromRGBA8(0, 122, 255), ControlStates::Normal);
    b->setTitleColor(gfx::Color::fromRGBA8(0, 122, 255, 110), ControlStates::Highlighted);
    b->titleLabel().setFont(gfx::Font::boldSystemFont(17));
    b->addTarget(this, action, ControlEvent::TouchUpInside);
    root->addSubview(b);
    return b;
  };
  float y = 20;
  mCancelButton = makeButton({0, y, 90, kButtonHeight}, "Cancel", &MailComposeViewController::cancel);
  mSendButton = makeButton({w - 90, y, 90, kButtonHeight}, "Send", &MailComposeViewController::send);
  auto title = make<Label>(gfx::Rect{90, y, w - 180, kButtonHeight});
  title->setText("New Message");
  title->setFont(gfx::Font::boldSystemFont(17));
  title->setTextAlignment(gfx::TextAlignment::Center);
  root->addSubview(title);
  y += kButtonHeight + 4;

  // Captures y by reference and moves it on by 34, so the order of the calls is the order of the
  // rows.
  auto row = [&](const char* caption, const std::string& text) {
    auto label = make<Label>(gfx::Rect{kMargin, y, 70, kRow});
    label->setText(caption);
    label->setFont(gfx::Font::systemFont(15));
    label->setTextColor(grey);
    root->addSubview(label);
    auto field = make<TextField>(gfx::Rect{kMargin + 72, y + 2, inner - 72, kRow - 4});
    field->setText(text);
    field->setFont(gfx::Font::systemFont(15));
    field->setBackgroundColor(gfx::Color::white());
    root->addSubview(field);
    y += kRow + 2;
    return field;
  };
  mTo = row("To:", joinAddresses(mMessage.to));
  mSubjectField = row("Subject:", mMessage.subject);

  for (const auto& a : mMessage.attachments) {
    auto label = make<Label>(gfx::Rect{kMargin, y, inner, 22});
    label->setText("Attached: " + a.fileName + " (" + sizeText(a.bytes.size()) + ")");
    label->setFont(gfx::Font::systemFont(14));
    label->setTextColor(grey);
    root->addSubview(label);
    y += 24;
  }

  mStatus = make<Label>(gfx::Rect{kMargin, screen.size.height - 80, inner, 24});
  mStatus->setFont(gfx::Font::boldSystemFont(16));
  mStatus->setTextColor(gfx::Color::fromRGBA8(200, 30, 30));
  mStatus->setTextAlignment(gfx::TextAlignment::Center);
  // The status line and the OK button start hidden; only a failed delivery in delivered shows
  // them.
  mStatus->setHidden(true);
  root->addSubview(mStatus);
  mOkButton = makeButton({(w - 120) / 2, screen.size.height - 52, 120, kButtonHeight}, "OK",
                         &MailComposeViewController::acknowledgeFailure);
  mOkButton->setHidden(true);

  // The body takes the height that is left, ending 6 points above the status line. On a 480-point
  // screen without attachments y is 132, so it starts at 136 and is 258 high. The minimum of 40
  // keeps the height positive when many attachments push y down.
  mBody = make<TextView>(gfx::Rect{kMargin, y + 4, inner, std::max(40.0f, screen.size.height - 90 - y)});
  mBody->setText(mMessage.body);
  mBody->setFont(gfx::Font::systemFont(15));
  mBody->setBackgroundColor(gfx::Color::white());
  root->addSubview(mBody);
  setView(root);
}

// Does nothing while a send is under way or once a result has been reported, so a second tap
// cannot hand the message over twice.
void MailComposeViewController::send() {
  if (mSending || mFinished) return;
  if (!service().send) {
    delivered(core::MailDelivery::Failed);
    return;
  }
  // Set before the service is called, since delivered clears it and the answer could arrive within
  // the call.
  mSending = true;
  if (mSendButton) mSendButton->setEnabled(false);
  // The callback holds the sheet weakly: a pending send does not keep it alive, and an answer that
  // comes after it is gone is dropped.
  std::weak_ptr<ViewController> weak = weak_from_this();
  const double now = core::RunLoop::main() ? core::RunLoop::main()->clock().wallTime() : 0;
  service().send(message(), now, [weak](core::MailDelivery d) {
    if (auto self = std::static_pointer_cast<MailComposeViewController>(weak.lock())) self->delivered(d);
  });
}

// Sent and Saved finish at once. A failure keeps the sheet open with OK as its only visible
// button, and the Failed result waits for acknowledgeFailure.
void MailComposeViewController::delivered(core::MailDelivery delivery) {
  mSending = false;
  switch (delivery) {
    case core::MailDelivery::Sent: finish(MailComposeResult::Sent); return;
    case core::MailDelivery::Saved: finish(MailComposeResult::Saved); return;
    case core::MailDelivery::Failed: break;
  }
  // The saved message stays in the outbox; the user learns that it did not go.
  if (mStatus) {
    mStatus->setText(kFailureMessage);
    mStatus->setHidden(false);
  }
  if (mOkButton) mOkButton->setHidden(false);
  if (mSendButton) mSendButton->setHidden(true);
  if (mCancelButton) mCancelButton->setHidden(true);
  // Without a loaded view there is no OK button to press, so the failure is reported right away.
  if (!isViewLoaded()) finish(MailComposeResult::Failed);
}

void MailComposeViewController::acknowledgeFailure() { finish(MailComposeResult::Failed); }

// Ignored during a send, whose outcome then decides the result.
void MailComposeViewController::cancel() {
  if (mSending) return;
  finish(MailComposeResult::Cancelled);
}

// The flag is set before the delegate is called, so a call back into the sheet from there cannot
// report again. If the delegate is gone, the sheet still counts as finished.
void MailComposeViewController::finish(MailComposeResult result) {
  if (mFinished) return;
  mFinished = true;
  // The delegate may release the last other reference to the sheet; this one keeps it alive until
  // the call returns.
  auto keep = shared_from_this();
  if (auto d = mDelegate.lock()) d->mailComposeController(*this, result);
}

}  // namespace ui
