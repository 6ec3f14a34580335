// The counter advances at every launch, shown or not; the rule keeps it from overflowing.
#include "App/ObituaryAlert.h"

#include <optional>

#include "App/ObituaryAlertView.h"
#include "App/ObituaryLaunchRule.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"

bool ObituaryAlert::considerShowing(ui::View* root) { return considerShowing(root, core::UserDefaults::standard()); }

// The root view's subview list keeps the notice alive; no pointer to it is held here.
bool ObituaryAlert::considerShowing(ui::View* root, core::UserDefaults& defaults) {
  std::optional<std::int64_t> stored;
  // A missing key stays empty instead of becoming a number, so the rule can tell it from a stored
  // 0.
  if (defaults.contains(kGeneralRunCountToShowObituaryAlert)) stored = defaults.integer(kGeneralRunCountToShowObituaryAlert);
  const ObituaryLaunchRule::Decision d = ObituaryLaunchRule::decide(stored);
  bool shown = false;
  // Without a root view a due notice is not shown and the result is false, yet the counter still
  // moves on below.
  if (d.show && root) {
    const gfx::Rect screen = ui::Screen::main().bounds();
    root->addSubview(ui::make<ObituaryAlertView>(gfx::Rect(0, 0, screen.size.width, screen.size.height)));
    shown = true;
  }
  defaults.setInteger(kGeneralRunCountToShowObituaryAlert, d.nextCounter);
  defaults.synchronize();
  return shown;
}
