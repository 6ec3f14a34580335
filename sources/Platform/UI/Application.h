// The running application: lifecycle, key window, idle-timer switch and badge.
#pragma once

#include <functional>
#include <memory>

#include "Platform/UI/ApplicationDelegate.h"

namespace ui {

class Window;

// The running application: its delegate's lifecycle, the key window, the idle-timer switch and
// the icon badge. The host drives the lifecycle (launch, background, foreground, terminate) and
// hands over local notifications; each step is also posted on the notification centre.
class Application {
 public:
  enum class State { NotRunning, Active, Inactive, Background, Terminated };

  static constexpr const char* kDidFinishLaunchingNotification = "ApplicationDidFinishLaunchingNotification";
  static constexpr const char* kDidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";
  static constexpr const char* kWillResignActiveNotification = "ApplicationWillResignActiveNotification";
  static constexpr const char* kDidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
  static constexpr const char* kWillEnterForegroundNotification = "ApplicationWillEnterForegroundNotification";
  static constexpr const char* kWillTerminateNotification = "ApplicationWillTerminateNotification";

  // One at a time: the newest is the shared one until it goes.
  explicit Application(std::shared_ptr<ApplicationDelegate> delegate);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* shared();
  ApplicationDelegate* delegate() const { return mDelegate.get(); }
  State state() const { return mState; }

  // Host side. Each step runs only from the state it belongs to (a second launch does nothing).
  // didFinishLaunching, then didBecomeActive; the delegate's answer is returned.
  bool launch(const LaunchOptions& options = {});
  // willResignActive, then didEnterBackground.
  void enterBackground();
  // willEnterForeground, then didBecomeActive.
  void enterForeground();
  // willTerminate (from any running state).
  void terminate();
  // Handed to the delegate while the application runs; ignored before launch and after the end.
  void receiveLocalNotification(const LocalNotification& notification);

  Window* keyWindow() const { return mKeyWindow; }
  void setKeyWindow(Window* window) { mKeyWindow = window; }

  bool isIdleTimerDisabled() const { return mIdleTimerDisabled; }
  void setIdleTimerDisabled(bool disabled);
  int applicationIconBadgeNumber() const { return mBadge; }
  void setApplicationIconBadgeNumber(int badge);

  // For the host: shows the badge, keeps the screen awake.
  std::function<void(int badge)> onBadgeChanged;
  std::function<void(bool disabled)> onIdleTimerChanged;

 private:
  void post(const char* name);

  std::shared_ptr<ApplicationDelegate> mDelegate;
  Application* mPrevious = nullptr;
  State mState = State::NotRunning;
  Window* mKeyWindow = nullptr;
  bool mIdleTimerDisabled = false;
  int mBadge = 0;
};

}  // namespace ui
