// The pasteboard's text, in memory or on the desktop's clipboard.
#include "Platform/UI/Pasteboard.h"

namespace ui {

Pasteboard& Pasteboard::general() {
  static Pasteboard board;
  return board;
}

void Pasteboard::setString(std::string text) {
  mImage = {};
  mText = std::move(text);
  if (writeToSystem) writeToSystem(mText);
}

void Pasteboard::setImage(const gfx::Image& image) {
  mText.clear();
  mImage = image;
  if (writeImageToSystem) writeImageToSystem(mImage);
}

std::string Pasteboard::string() const {
  if (mImage) return {};
  if (readFromSystem) {
    if (std::optional<std::string> s = readFromSystem()) return *s;
  }
  return mText;
}

}  // namespace ui
