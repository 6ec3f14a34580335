// The settings pages by class name: the settings screen makes the page a row names (the root list
// and each instrument's page name theirs). A name with no entry opens nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"

namespace ui {
class View;
}

class SettingsPageRegistry {
 public:
  // Makes the page with its frame (initWithFrame).
  using Factory = std::function<std::shared_ptr<ui::View>(const gfx::Rect& frame)>;

  // The instruments add their pages here; the settings screen reads it through shellSettingsPages(),
  // which adds the shell's own.
  static SettingsPageRegistry& shared();

  void add(const std::string& className, Factory factory);
  void remove(const std::string& className);
  bool has(const std::string& className) const;
  // nullptr for a name with no entry.
  std::shared_ptr<ui::View> make(const std::string& className, const gfx::Rect& frame) const;

 private:
  std::map<std::string, Factory, std::less<>> mFactories;
};

// An entry for a page class made with ui::make<T>(frame).
template <class T>
SettingsPageRegistry::Factory makeSettingsPageFactory() {
  return [](const gfx::Rect& frame) -> std::shared_ptr<ui::View> {
    auto page = std::make_shared<T>();
    page->initWithFrame(frame);
    return page;
  };
}
