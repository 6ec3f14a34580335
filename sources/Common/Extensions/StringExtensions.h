// Name ordering for lists of files: "Sound 2" before "Sound 10", other names in plain order.
#pragma once

#include <string>

// The stem: the name with the decimal digits at both of its ends stripped.
std::string nameStem(const std::string& name);
// -1, 0 or 1. Names with the same stem compare by the number left when the stem is removed;
// names with different stems compare by their stems as plain text. Ties fall back to the plain
// text, so the result is a total order that sorting can rely on.
int compareByName(const std::string& a, const std::string& b);
// The first letter of every word upper case, the other letters lower case (ASCII letters; other
// characters stay as they are): "alarm 3" reads "Alarm 3".
std::string capitalisedWords(const std::string& s);
inline bool lessByName(const std::string& a, const std::string& b) { return compareByName(a, b) < 0; }
