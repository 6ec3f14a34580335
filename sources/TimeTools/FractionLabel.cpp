// The time signature's labels as they read.
#include "TimeTools/FractionLabel.h"

#include "TimeTools/FractionGlyphs.h"

std::optional<std::string> FractionLabel::shownText() const {
  // The face's characters are all ASCII; any other byte is a blank cell.
  std::u32string chars;
  for (unsigned char c : text()) chars.push_back(c < 0x80 ? c : U'?');
  return FractionGlyphs::readAs(chars);
}
