// What a tool's view asks of the shell: the menu and the settings screen. The application
// delegate answers; tools reach it through here so they never include the delegate.
#pragma once

#include <memory>

namespace ui {
class ViewController;
}

class ToolShell {
 public:
  virtual ~ToolShell() = default;

  // The menu button: pause the tool and bring the wheel menu up over it.
  virtual void showMenu() = 0;
  // The info button: flip to the settings screen on the tool's page, on the next turn.
  virtual void queueSwitchToSettingsFromTool(ui::ViewController* toolController) = 0;

  // The living shell, or nullptr before start-up and after termination.
  static std::shared_ptr<ToolShell> current();
  // Held weakly: a shell that has gone is never called.
  static void setCurrent(std::weak_ptr<ToolShell> shell);
};
