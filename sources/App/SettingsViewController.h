// The settings screen: a flat dark navigation bar over a stack of settings pages. Pages post
// events; the screen makes and pushes the page they ask for, keeps the bar's items in step with
// the pages, and hands control back to the application delegate on Done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ViewController.h"

class SettingsView;
class UIViewStackManager;
class UINavigationBar_CustomBackground;

class SettingsViewController : public ui::ViewController {
 public:
  static constexpr double kPageDuration = 0.35;
  static constexpr double kPickerDuration = 0.3;
  static constexpr const char* kRootTitle = "Settings";

  // Observes the opening and closing events; the presenter is the controller itself until set.
  SettingsViewController();
  // Announces that the settings screen is gone (kNotifyUpdateSettingsChanged).
  ~SettingsViewController() override;

  void loadView() override;

  void openSettings(const core::Notification& notification);
  void openUnitPicker(const core::Notification& notification);
  void openTimerCellSetting(const core::Notification& notification);
  void pushNavigationItem(const std::string& title);
  void onBack();
  void onDone();
  void stopPreviewSound();

  // The presenter of the about page's share sheet; not owned.
  ui::ViewController* rootViewController() const;
  void setRootViewController(ui::ViewController* controller);

  // What the screen asks of the application delegate (set to the delegate's operations at
  // creation): the tool whose page opens first, and the flip back after Done (queued).
  std::function<int()> currentToolProvider;
  std::function<void()> switchFromSettingsToTool;

  UIViewStackManager* viewStack() const { return mViewStack.get(); }
  UINavigationBar_CustomBackground* navigationBar() const { return mNavigationBar.get(); }
  SettingsView* settingsView() const { return mSettingsView; }
  const std::vector<std::string>& titleStack() const { return mTitleStack; }

 private:
  std::shared_ptr<ui::Button> makeDoneButton();
  std::shared_ptr<ui::View> makeTitleLabel(const std::string& title) const;
  // After a push was taken: the bar's item when there is a title.
  void pagePushed(const std::string* title);

  std::shared_ptr<UIViewStackManager> mViewStack;
  std::shared_ptr<UINavigationBar_CustomBackground> mNavigationBar;
  SettingsView* mSettingsView = nullptr;  // owned by the stack
  std::vector<std::string> mTitleStack;
  // One entry per page above the root list: whether it brought a navigation item.
  std::vector<bool> mPageHasItem;
  bool mRootIsSelf = true;
  std::weak_ptr<ui::ViewController> mRootViewController;
  // Done was pressed: the flip back is on its way.
  bool mLeaving = false;
  std::vector<core::Subscription> mObservers;
};
