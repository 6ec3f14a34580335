// Names by tool index, in the order of the tool registry.
#include "App/MenuLabelTexts.h"

#include "Platform/Core/Format.h"

namespace {
// Looks up the strip's texts by tool index: the code counts from one, so index 0 gives 01 and 11
// gives 12, and the range check comes before the table is read.
const char* const kNames[MenuLabelTexts::kToolCount] = {
    "Protractor", "Ruler",     "Spirit Level", "Surface Level", "Plumb Bob",  "Seismometer",
    "Stopwatch",  "Timers",    "Metronome",    "Decibel",       "Teslameter", "Compass",
};
}

std::string MenuLabelTexts::codeFor(int index) {
  if (!isToolIndex(index)) return {};
  return core::format("%.2d", index + 1);
}

std::string MenuLabelTexts::nameFor(int index) {
  if (!isToolIndex(index)) return {};
  return kNames[index];
}
