// The page registry.
#include "App/SettingsPageRegistry.h"

// Maps class names to factories in one registry, created on the first call and shared afterwards.
SettingsPageRegistry& SettingsPageRegistry::shared() {
  static SettingsPageRegistry registry;
  return registry;
}

void SettingsPageRegistry::add(const std::string& className, Factory factory) {
  // Keeping empty factories out lets make() call what it finds without a check.
  if (className.empty() || !factory) return;
  // Adding a name again replaces its earlier factory.
  mFactories[className] = std::move(factory);
}

void SettingsPageRegistry::remove(const std::string& className) { mFactories.erase(className); }

bool SettingsPageRegistry::has(const std::string& className) const { return mFactories.count(className) > 0; }

std::shared_ptr<ui::View> SettingsPageRegistry::make(const std::string& className, const gfx::Rect& frame) const {
  auto it = mFactories.find(className);
  if (it == mFactories.end()) return nullptr;
  return it->second(frame);
}
