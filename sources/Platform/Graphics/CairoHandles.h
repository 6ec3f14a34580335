// Owning holders for cairo objects, so every early return releases what it made.
#pragma once

#include <cairo.h>

#include <memory>

namespace gfx {

struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoPatternRelease {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextRelease>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternRelease>;

// cairo_save on construction, cairo_restore when it goes out of scope.
class CairoSavedState {
 public:
  explicit CairoSavedState(cairo_t* cr) : mCr(cr) { cairo_save(mCr); }
  ~CairoSavedState() { cairo_restore(mCr); }
  CairoSavedState(const CairoSavedState&) = delete;
  CairoSavedState& operator=(const CairoSavedState&) = delete;

 private:
  cairo_t* mCr;
};

}  // namespace gfx
