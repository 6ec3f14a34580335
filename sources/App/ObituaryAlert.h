// The start-up's consideration of the discontinuation notice: the launch rule on the run counter
// in the user defaults, and the notice over the root view when it is due.
#pragma once

namespace core {
class UserDefaults;
}
namespace ui {
class View;
}

// The launches so far, in the user defaults (not in the settings file).
inline constexpr const char* kGeneralRunCountToShowObituaryAlert = "kGeneralRunCountToShowObituaryAlert";

class ObituaryAlert {
 public:
  // Once per launch: shows the notice on top of root when due, and counts the launch, written
  // through at once. Returns whether the notice is up.
  static bool considerShowing(ui::View* root);
  static bool considerShowing(ui::View* root, core::UserDefaults& defaults);
};
