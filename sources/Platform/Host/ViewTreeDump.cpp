// JSON writer for the view tree; strings are escaped, numbers in the C locale.
#include "Platform/Host/ViewTreeDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

#include "Platform/Core/Format.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

namespace host {

namespace {

// Turns a view and everything below it into indented JSON, appended to one string. dumpViewTree
// starts at depth 0, and dump writes a view's own fields before calling itself for the subviews in
// their order. Text goes through appendEscaped, which adds the quotes too, and measurements
// through number, so that the result stays valid JSON whatever a view holds.
void appendEscaped(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += core::format("\\u%04x", c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Three decimals at most, without trailing zeros: 12.5 is formatted as 12.500 and comes out as
// 12.5. NaN and infinity have no JSON form and become 0.
std::string number(double v) {
  if (!std::isfinite(v)) return "0";
  std::string s = core::format("%.3f", v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The zeros stop at the decimal point, so 100.000 shrinks to "100." and then to "100", keeping
  // the zeros of the whole part.
  if (!s.empty() && s.back() == '.') s.pop_back();
  // Tiny negatives end up here: -0.0004 formats as -0.000 and is trimmed to -0.
  if (s == "-0") s = "0";
  return s;
}

// Writes its own leading comma, so a field must already stand before it in the object. The key
// goes in unescaped.
void appendPicture(std::string& out, const char* key, const std::optional<std::string>& name) {
  out += std::string(", \"") + key + "\": ";
  if (name) {
    appendEscaped(out, *name);
  } else {
    out += "null";
  }
}

// Combined states (a selected button held down) name each part.
std::string stateName(ui::ControlState state) {
  std::string name;
  auto add = [&](ui::ControlState bit, const char* word) {
    if (!(state & bit)) return;
    if (!name.empty()) name += ' ';
    name += word;
  };
  add(ui::ControlStates::Highlighted, "highlighted");
  add(ui::ControlStates::Selected, "selected");
  add(ui::ControlStates::Disabled, "disabled");
  return name.empty() ? "normal" : name;
}

// Appends one object without a newline after its closing brace; the caller adds the comma or line
// end. `depth` affects the indentation alone.
void dump(const ui::View& v, std::string& out, int depth) {
  std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  // The null target asks for window coordinates, so nested views can be compared without adding up
  // their parents' origins.
  gfx::Rect f = v.convertRectToView(v.bounds(), nullptr);
  out += indent + "{\"class\": ";
  appendEscaped(out, viewClassName(v));
  out += ", \"frame\": [" + number(f.origin.x) + ", " + number(f.origin.y) + ", " + number(f.size.width) +
         ", " + number(f.size.height) + "]";
  out += ", \"tag\": " + std::to_string(v.tag());
  out += std::string(", \"hidden\": ") + (v.isHidden() ? "true" : "false");
  out += ", \"alpha\": " + number(v.alpha());
  if (auto text = v.shownText()) {
    out += ", \"text\": ";
    appendEscaped(out, *text);
  }
  // Image views and buttons always say what they show (null: nothing); other views only when they
  // draw something of their own.
  if (auto* button = dynamic_cast<const ui::Button*>(&v)) {
    appendPicture(out, "image", button->shownPicture());
    appendPicture(out, "background", ui::shownPictureName(button->currentBackgroundImage().image));
    out += ", \"state\": ";
    appendEscaped(out, stateName(button->state()));
  } else if (dynamic_cast<const ui::ImageView*>(&v)) {
    appendPicture(out, "image", v.shownPicture());
  } else if (auto picture = v.shownPicture()) {
    appendPicture(out, "image", picture);
  }
  out += ", \"children\": [";
  const auto& subs = v.subviews();
  // A view without subviews keeps "children": [] on one line.
  if (!subs.empty()) {
    out += "\n";
    for (std::size_t i = 0; i < subs.size(); ++i) {
      dump(*subs[i], out, depth + 1);
      out += i + 1 < subs.size() ? ",\n" : "\n";
    }
    out += indent;
  }
  out += "]}";
}

}  // namespace

std::string viewClassName(const ui::View& view) {
  // typeid on a reference to a polymorphic object gives its dynamic type, so a button passed as a
  // View is still named Button.
  const char* mangled = typeid(view).name();
  int status = 0;
  // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  // If demangling fails, the mangled name is used, so the result is not empty.
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

std::string dumpViewTree(const ui::View& root) {
  std::string out;
  dump(root, out, 0);
  out += "\n";
  return out;
}

}  // namespace host
