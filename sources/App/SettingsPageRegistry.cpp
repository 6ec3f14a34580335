// The page registry and the shell's own pages.
#include "App/SettingsPageRegistry.h"

#include "App/AboutView.h"
#include "App/GeneralSettingsView.h"
#include "App/SettingsView.h"

SettingsPageRegistry& SettingsPageRegistry::shared() {
  static SettingsPageRegistry registry = [] {
    SettingsPageRegistry r;
    r.add("SettingsView", makeSettingsPageFactory<SettingsView>());
    r.add("GeneralSettingsView", makeSettingsPageFactory<GeneralSettingsView>());
    r.add("AboutView", makeSettingsPageFactory<AboutView>());
    return r;
  }();
  return registry;
}

void SettingsPageRegistry::add(const std::string& className, Factory factory) {
  if (className.empty() || !factory) return;
  mFactories[className] = std::move(factory);
}

void SettingsPageRegistry::remove(const std::string& className) { mFactories.erase(className); }

bool SettingsPageRegistry::has(const std::string& className) const { return mFactories.count(className) > 0; }

std::shared_ptr<ui::View> SettingsPageRegistry::make(const std::string& className, const gfx::Rect& frame) const {
  auto it = mFactories.find(className);
  if (it == mFactories.end()) return nullptr;
  return it->second(frame);
}
