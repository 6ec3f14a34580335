// The application delegate: brings the application up in a fixed order, owns the window, the
// root container, the menu, the settings screen and the controller of the one living tool, and
// switches between them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/SettingsDefaults.h"
#include "App/ToolRegistry.h"
#include "App/ToolShell.h"
#include "App/TransitionViewController.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/ApplicationDelegate.h"
#include "Platform/UI/Window.h"

class MenuView;
class SettingsViewController;

class OrvantaAppDelegate : public ui::ApplicationDelegate,
                           public ui::AnimationDelegate,
                           public ToolShell,
                           public std::enable_shared_from_this<OrvantaAppDelegate> {
 public:
  OrvantaAppDelegate();
  ~OrvantaAppDelegate() override;

  // ---- lifecycle ----
  bool didFinishLaunching(ui::Application& application, const ui::LaunchOptions& options) override;
  void didEnterBackground(ui::Application& application) override;
  void willEnterForeground(ui::Application& application) override;
  void willTerminate(ui::Application& application) override;
  void didReceiveLocalNotification(ui::Application& application, const ui::LocalNotification& n) override;

  // The start-up sequence; `notification` is the one the application was launched from.
  void workAfterLaunching(const std::optional<ui::LocalNotification>& notification);
  void loadDimens();
  void initSubviews();
  // The tool a first run starts on: the compass.
  static std::int32_t getDefaultLastTool() { return kDefaultLastTool; }
  ui::Window* getMainWindow() const { return mainWindow.get(); }
  ui::Window* window() const override { return mainWindow.get(); }
  TransitionViewController* getTransitionViewController() const { return mTransitionViewController.get(); }

  // ---- tool switching ----
  // Builds (or keeps) the chosen tool beneath the menu; an index out of range builds nothing.
  void precreateTool(int index);
  void releaseAllToolsExcept(int index);
  void pause();
  void resume();
  void hideCurrentTool();
  void showMenu() override;
  void switchToSettingsFromTool(ui::ViewController* toolController);
  void switchFromSettingsToTool();
  void animationDidStop(const std::string& identifier, bool finished, void* context) override;
  int currentTool() const { return mCurrentTool; }

  // The queued forms: run on the main loop's next turn, not waiting (menu, info and Done buttons).
  void queuePrecreateTool(int index);
  void queueSwitchToSettingsFromTool(ui::ViewController* toolController) override;
  void queueSwitchFromSettingsToTool();
  void queueHideCurrentTool();
  void queueResume();

  // The living tool's controller, or nullptr.
  ui::ViewController* toolController(int index) const;
  MenuView* menuView() const { return mMenuView.get(); }
  SettingsViewController* settingsViewController() const { return mSettingsViewController.get(); }

 private:
  ui::View* toolView(int index) const;
  ui::View* rootView() const;
  template <class T>
  T* toolViewAs(int index) const;
  // The current tool's session when its policy saves one, then the settings file.
  void saveSessionAndSettings();
  void recordScreenView(const std::string& name);
  void queue(std::function<void(OrvantaAppDelegate&)> call);

  std::shared_ptr<ui::Window> mainWindow;
  std::shared_ptr<TransitionViewController> mTransitionViewController;
  std::array<std::shared_ptr<ui::ViewController>, kToolCount> mToolControllers;
  std::shared_ptr<MenuView> mMenuView;
  std::shared_ptr<SettingsViewController> mSettingsViewController;
  int mCurrentTool = 0;
  // A flip to or from the settings screen is under way; a second request is ignored.
  bool mSettingsTransition = false;
};

// Set at start-up; holds the delegate until termination.
extern std::shared_ptr<OrvantaAppDelegate> gAppDelegate;
