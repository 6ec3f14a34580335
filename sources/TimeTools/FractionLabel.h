// A label in the "Fraction" face that reads, in the view dump, as the number it draws ("12", "8")
// rather than the character that stands for it.
#pragma once

#include <optional>
#include <string>

#include "Platform/UI/Label.h"

class FractionLabel : public ui::Label {
 public:
  std::optional<std::string> shownText() const override;
};
