// The about page: the maker's logo and three wide buttons to rate the application, share it and
// follow the maker on the social network.
#pragma once

#include <memory>
#include <string>

#include "App/AppSharing.h"
#include "Common/BaseView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

namespace ui {
class ViewController;
}

class AboutView : public BaseView {
 public:
  static constexpr float kButtonMargin = 20;
  static constexpr float kButtonSpacing = 20;
  static constexpr const char* kShareText = kAppShareText;

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;

  // The presenter of the share sheet; not owned.
  void setMailController(ui::ViewController* controller);
  ui::ViewController* mailController() const { return mMailController.lock().get(); }

  void reviewOnStore();
  void shareWithFriends();
  void followOnTwitter();

  // The share sheet's subject: the bundle's display name and short version.
  static std::string shareSubject();
  // This application's page in the store.
  static std::string storePageAddress();

  ui::ImageView* logoView() const { return mLogo.get(); }
  ui::Button* button(int index) const;

 private:
  std::weak_ptr<ui::ViewController> mMailController;
  std::shared_ptr<ui::ImageView> mLogo;
  std::shared_ptr<ui::Button> mButtons[3];
};
