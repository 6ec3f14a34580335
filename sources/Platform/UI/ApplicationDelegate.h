// What the application tells its delegate about its lifecycle.
#pragma once

#include "Platform/UI/LaunchOptions.h"
#include "Platform/UI/LocalNotification.h"

namespace ui {

class Application;
class Window;

// What the application tells its delegate: launch, activation, background and foreground,
// termination, and local notifications that arrive while it runs.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool didFinishLaunching(Application& application, const LaunchOptions& options) { return true; }
  virtual void didBecomeActive(Application& application) {}
  virtual void willResignActive(Application& application) {}
  virtual void didEnterBackground(Application& application) {}
  virtual void willEnterForeground(Application& application) {}
  virtual void willTerminate(Application& application) {}
  virtual void didReceiveLocalNotification(Application& application, const LocalNotification& n) {}
  // The application's main window, once the delegate has made it.
  virtual Window* window() const { return nullptr; }
};

}  // namespace ui
