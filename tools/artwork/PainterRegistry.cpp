// The built-in painters: cairo code for patterns too regular to write by hand.
#include "PainterRegistry.h"

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

// One cell of the unlit LED matrix behind the readouts: a dark dot sunk into a near-black panel,
// lit faintly from above so the grid reads as hardware rather than as a flat pattern.
void ledDotMatrix(cairo_t* cr, double w, double h, int) {
  cairo_set_source_rgb(cr, 0.043, 0.051, 0.047);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);

  const double cx = w / 2, cy = h / 2;
  const double r = std::min(w, h) * 0.34;
  cairo_pattern_t* dot = cairo_pattern_create_radial(cx, cy - r * 0.35, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(dot, 0.0, 0.20, 0.22, 0.21);
  cairo_pattern_add_color_stop_rgb(dot, 0.7, 0.12, 0.135, 0.128);
  cairo_pattern_add_color_stop_rgb(dot, 1.0, 0.075, 0.085, 0.08);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, dot);
  cairo_fill(cr);
  cairo_pattern_destroy(dot);

  // Rim light under the dot: the panel is recessed, so the lower edge catches the glare.
  cairo_set_line_width(cr, r * 0.22);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
  cairo_arc(cr, cx, cy, r * 0.92, M_PI * 0.15, M_PI * 0.85);
  cairo_stroke(cr);
}

struct NamedPainter {
  const char* name;
  Painter painter;
};

constexpr NamedPainter kPainters[] = {
    {"led_dot_matrix", ledDotMatrix},
};

}  // namespace

Painter PainterRegistry::find(std::string_view name) {
  for (const auto& p : kPainters) {
    if (name == p.name) return p.painter;
  }
  return nullptr;
}

std::vector<std::string> PainterRegistry::names() {
  std::vector<std::string> out;
  for (const auto& p : kPainters) out.emplace_back(p.name);
  return out;
}

}  // namespace artwork
