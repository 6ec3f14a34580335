// The general pasteboard (clipboard) for text and images. The host may connect it to the desktop's clipboard;
// without a host it keeps the text in memory.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Graphics/Image.h"

namespace ui {

class Pasteboard {
 public:
  static Pasteboard& general();

  void setString(std::string text);
  // The text on the pasteboard (the desktop's, when the host reads it), or empty.
  std::string string() const;
  bool hasStrings() const { return !string().empty(); }
  // An image replaces what the pasteboard held (text too); setting text drops the image. The host
  // may hand it to the desktop as PNG.
  void setImage(const gfx::Image& image);
  const gfx::Image& image() const { return mImage; }
  bool hasImages() const { return !mImage.isNull(); }

  // ---- host side ----
  std::function<void(const std::string&)> writeToSystem;
  std::function<std::optional<std::string>()> readFromSystem;
  std::function<void(const gfx::Image&)> writeImageToSystem;

 private:
  std::string mText;
  gfx::Image mImage;
};

}  // namespace ui
