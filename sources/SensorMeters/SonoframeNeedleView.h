// The camera mode's needle: its picture, and for scripts the level it points at.
#pragma once

#include <string>

#include "Platform/UI/ImageView.h"

class SonoframeNeedleView : public ui::ImageView {
 public:
  // The level the needle is turned to, whole dB as the large reading shows it.
  void setReading(double level);
  std::optional<std::string> shownText() const override { return mText; }

 private:
  std::string mText = "0";
};
