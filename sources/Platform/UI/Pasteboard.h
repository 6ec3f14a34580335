// The general pasteboard (clipboard) for text. The host may connect it to the desktop's clipboard;
// without a host it keeps the text in memory.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ui {

class Pasteboard {
 public:
  static Pasteboard& general();

  void setString(std::string text);
  // The text on the pasteboard (the desktop's, when the host reads it), or empty.
  std::string string() const;
  bool hasStrings() const { return !string().empty(); }

  // ---- host side ----
  std::function<void(const std::string&)> writeToSystem;
  std::function<std::optional<std::string>()> readFromSystem;

 private:
  std::string mText;
};

}  // namespace ui
