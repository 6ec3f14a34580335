// The program's own message box: a dark veil over the whole window, a bubble box with a bold
// white message and one button per choice. It keeps itself alive from show until it has faded
// out, then tells its delegate which button was pressed and goes away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/UIBorderView.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

class CustomAlertView;

class CustomAlertViewDelegate {
 public:
  virtual ~CustomAlertViewDelegate() = default;
  // The index of the pressed button, counted from 0 in the order of the titles.
  virtual void alertView(CustomAlertView& alert, std::int32_t didDismissWithButtonIndex) = 0;
};

class CustomAlertView : public ui::ViewController, public ui::AnimationDelegate {
 public:
  // Buttons carry these tags, in the order of their titles.
  static constexpr int kFirstButtonTag = 1000;

  // Builds the alert hidden over the main window's root view, where it stays until shown.
  void initWithMessage(const std::string& message, const std::vector<std::string>& buttonTitles);
  // Not owned.
  void setDelegate(std::weak_ptr<CustomAlertViewDelegate> delegate) { mDelegate = std::move(delegate); }
  void show();
  // The buttons' action. Only the first press counts: the alert is already on its way out.
  void dismiss(ui::Control& button);

  void animationDidStop(const std::string& identifier, bool finished, void* context) override;
  void alertDidFadeOut();
  // Takes down every alert still up, answering nobody: the application is ending, and an alert's
  // hold on itself would otherwise outlive the window it was shown in.
  static void closeAllWithoutAnswer();

  // The veil takes every touch that misses the box's buttons.
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override {}

  UIBorderView& box() const { return *mAlertView; }
  const ui::Label& messageLabel() const { return *mMessageLabel; }

 private:
  void initSubviews();
  void layoutSubviews();

  std::shared_ptr<UIBorderView> mAlertView;
  std::shared_ptr<ui::Label> mMessageLabel;
  std::int32_t mClickedIndex = 0;
  std::weak_ptr<CustomAlertViewDelegate> mDelegate;
  // The alert's hold on itself from show until it has faded out.
  std::shared_ptr<CustomAlertView> mSelf;
  bool mDismissing = false;
  bool mFadedOut = false;
  std::vector<std::string> mTitles;
};
