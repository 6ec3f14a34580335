// The discontinuation notice: a dimmed full-screen layer with a centred panel holding the notice
// text on an LED screen, a button to the successor's store page and a button that closes it.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

class DotHoleScreenView;

// Stored YES in the settings when the user followed the offer; nothing reads it.
inline constexpr const char* kGeneralDontShowNewAd2 = "kGeneralDontShowNewAd2";

class ObituaryAlertView : public ui::View {
 public:
  static const char* const kNoticeText;
  static constexpr const char* kGetTitle = "GET 'ORVANTA 2' FREE";
  static constexpr const char* kCloseTitle = "CLOSE";

  // Dims the screen, builds the panel and reports the screen view.
  void initWithFrame(const gfx::Rect& frame) override;

  void onGet();
  void onClose();

  DotHoleScreenView& ledScreen() const { return *mLedScreen; }
  ui::Label& noticeLabel() const { return *mTextLabel; }
  ui::Button& getButton() const { return *mGetButton; }
  ui::Button& closeButton() const { return *mCloseButton; }
  // The panel's frame (the gradient layer under everything).
  gfx::Rect panelFrame() const;

 private:
  std::shared_ptr<ui::Button> makeButton(const std::string& picture, const std::string& title);

  std::shared_ptr<DotHoleScreenView> mLedScreen;
  std::shared_ptr<ui::Label> mTextLabel;
  std::shared_ptr<ui::Button> mGetButton;
  std::shared_ptr<ui::Button> mCloseButton;
  std::shared_ptr<ui::Layer> mPanel;
};
