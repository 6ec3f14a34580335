// The platform's alert: a title, a message and buttons in a box over a dimmed window. It carries a
// tag so one handler can tell several alerts apart; a button tap takes it away and reports the index.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace ui {

class AlertView : public View {
 public:
  static constexpr float kBoxWidth = 270;
  static constexpr float kButtonHeight = 44;

  // Builds it hidden; show() puts it over the key window.
  ~AlertView() override;
  static std::shared_ptr<AlertView> make(std::string title, std::string message, std::vector<std::string> buttons);

  const std::string& title() const { return mTitle; }
  const std::string& message() const { return mMessage; }
  const std::vector<std::string>& buttonTitles() const { return mButtonTitles; }

  // Runs after the alert has gone, with the tapped button's index from 0.
  std::function<void(AlertView& alert, int buttonIndex)> onClickedButton;

  void show();
  bool isVisible() const { return superview() != nullptr; }
  // What a button tap does (also for scripts and tests).
  void clickButton(int index);
  // The alerts on show, oldest first.
  static std::vector<AlertView*> visibleAlerts();

  Button* button(int index) const;

 private:
  void layout();
  std::string mTitle, mMessage;
  std::vector<std::string> mButtonTitles;
  std::shared_ptr<View> mBox;
  std::vector<std::shared_ptr<Button>> mButtons;
  bool mDone = false;
};

}  // namespace ui
