// The view tree as JSON, for scripts and tests that check what is on the screen.
#pragma once

#include <string>

namespace ui {
class View;
}

namespace host {

// Each view an object: "class" (its C++ class name without namespace), "frame" ([x, y, w, h] in
// window points), "tag", "hidden", "alpha", "text" (what View::shownText gives: labels, buttons,
// fields, readouts drawn as pictures), "image" (View::shownPicture: the picture's loader name,
// "sheet.png#cell" for a cut piece, "drawn" for drawing made in code; image views and buttons
// give null when they show none), for buttons also "background" and "state", and "children"
// (front-most last).
std::string dumpViewTree(const ui::View& root);
// The class name of a view as the dump shows it.
std::string viewClassName(const ui::View& view);

}  // namespace host
