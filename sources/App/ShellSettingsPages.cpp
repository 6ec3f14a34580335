// The shell's own settings pages, added to the shared registry once.
#include "App/ShellSettingsPages.h"

#include "App/AboutView.h"
#include "App/GeneralSettingsView.h"
#include "App/SettingsView.h"

// Adds the shell's three pages inside the initialiser of a function-local static, so the
// registration runs once, on the first call, even with concurrent callers; later calls just return
// the same registry.
SettingsPageRegistry& shellSettingsPages() {
  static SettingsPageRegistry& registry = []() -> SettingsPageRegistry& {
    SettingsPageRegistry& r = SettingsPageRegistry::shared();
    r.add("SettingsView", makeSettingsPageFactory<SettingsView>());
    r.add("GeneralSettingsView", makeSettingsPageFactory<GeneralSettingsView>());
    r.add("AboutView", makeSettingsPageFactory<AboutView>());
    return r;
  }();
  return registry;
}
