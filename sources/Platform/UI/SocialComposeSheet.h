// A social service's compose sheet, as the desktop offers it: the service's name, the text, the
// link and the picture, with Post and Cancel. Posting is the presenter's (it saves the picture and
// opens the service's web share address); the sheet reports done or cancelled and goes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

namespace ui {

class SocialComposeSheet : public ViewController {
 public:
  enum class Service { Facebook, Twitter };
  enum class Result { Cancelled, Done };

  explicit SocialComposeSheet(Service service) : mService(service) {}
  Service service() const { return mService; }
  static std::string serviceName(Service service);
  // The service's web share page for a text and a link, every part percent-encoded.
  static std::string webShareAddress(Service service, const std::string& text, const std::string& url);

  void setInitialText(std::string text) { mText = std::move(text); }
  void addURL(std::string url) { mURL = std::move(url); }
  void addImage(const gfx::Image& image) { mImage = image; }
  const std::string& initialText() const { return mText; }
  const std::string& url() const { return mURL; }
  const gfx::Image& image() const { return mImage; }

  // The presenter's post: true when it was handed on. A sheet without one cannot post.
  std::function<bool(SocialComposeSheet&)> onPost;
  // After the sheet has gone.
  std::function<void(Result)> completionHandler;

  void loadView() override;
  void post();
  void cancel();
  Button* postButton() const { return mPost.get(); }
  Button* cancelButton() const { return mCancel.get(); }

 private:
  void finish(Result result);
  Service mService;
  std::string mText, mURL;
  gfx::Image mImage;
  std::shared_ptr<Button> mPost, mCancel;
  bool mDone = false;
};

}  // namespace ui
