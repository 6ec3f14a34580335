// Font requests: clamping, metrics (cached per font) and measuring through cached layouts.
#include "Platform/Graphics/Font.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Platform/Graphics/FontRegistry.h"
#include "Platform/Graphics/GlyphSet.h"
#include "Platform/Graphics/TextEngine.h"
#include "Platform/Graphics/TextLayoutCache.h"

namespace gfx {

namespace {

// Answers a font's vertical metrics and text sizes. Metrics are computed once per distinct font,
// from a glyph set or from Pango, and kept in a process-wide cache that is valid for one registry
// generation only. Measuring keeps nothing here: it asks the shared layout cache for a layout and
// returns that layout's size.
struct MetricsCache {
  unsigned generation = 0;
  struct Hash {
    std::size_t operator()(const Font& f) const {
      return std::hash<std::string>()(f.family()) ^ (std::hash<float>()(f.pointSize()) * 31) ^
             static_cast<std::size_t>(f.weight() * 2 + (f.style() == FontStyle::Italic)) * 131;
    }
  };
  std::unordered_map<Font, FontMetrics, Hash> entries;
};

MetricsCache& metricsCache() {
  static MetricsCache* cache = new MetricsCache();
  return *cache;
}

// Top of the ink of a text above the baseline.
float inkHeightAboveBaseline(PangoContext* ctx, const PangoFontDescription* desc, const char* text) {
  PangoLayout* layout = pango_layout_new(ctx);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, text, -1);
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  // Baseline and ink top are both measured down from the layout's top in Pango units, so a
  // baseline at 14 × 1024 and ink at 4 × 1024 give 10.
  int baseline = pango_layout_get_baseline(layout);
  g_object_unref(layout);
  return static_cast<float>(baseline - ink.y) / PANGO_SCALE;
}

}  // namespace

Font::Font() : mFamily(kSystemFamily) {}

// A NaN or infinite size becomes 17 before any clamping, since std::clamp would let NaN through
// and it would break equality as a cache key.
Font::Font(std::string family, float pointSize, int weight, FontStyle style)
    : mFamily(std::move(family)),
      mSize(std::isfinite(pointSize) ? std::clamp(pointSize, 0.5f, 2000.0f) : 17.0f),
      mWeight(std::clamp(weight, 100, 1000)),
      mStyle(style) {}

FontMetrics Font::metrics() const {
  FontRegistry& registry = FontRegistry::shared();
  MetricsCache& cache = metricsCache();
  // A new generation may resolve the same font to another face, so every entry goes, not just this
  // one.
  if (cache.generation != registry.generation()) {
    cache.entries.clear();
    cache.generation = registry.generation();
  }
  auto it = cache.entries.find(*this);
  if (it != cache.entries.end()) return it->second;
  // Bounds the cache by starting over; this must come after the lookup so that hits still work
  // when it is full.
  if (cache.entries.size() > 512) cache.entries.clear();

  FontMetrics m;
  ResolvedFont r = registry.resolve(*this);
  if (r.glyphSet) {
    m = r.glyphSet->metrics(mSize);
  } else {
    TextEngine& engine = registry.engine();
    const PangoFontDescription* desc = engine.description(r.family, mSize, r.weight, r.style);
    PangoFontMetrics* pm = pango_context_get_metrics(engine.context(), desc, nullptr);
    m.ascender = static_cast<float>(pango_font_metrics_get_ascent(pm)) / PANGO_SCALE;
    // Pango reports descent as a positive distance; FontMetrics wants it negative.
    m.descender = -static_cast<float>(pango_font_metrics_get_descent(pm)) / PANGO_SCALE;
    float height = static_cast<float>(pango_font_metrics_get_height(pm)) / PANGO_SCALE;
    // Pango gives 0 when it knows no line height. With ascender 12 and descender -3 the fallback
    // is 12 - (-3) = 15.
    m.lineHeight = height > 0 ? height : m.ascender - m.descender;
    pango_font_metrics_unref(pm);
    m.capHeight = inkHeightAboveBaseline(engine.context(), desc, "H");
    m.xHeight = inkHeightAboveBaseline(engine.context(), desc, "x");
  }
  cache.entries.emplace(*this, m);
  return m;
}

// Width 0 turns wrapping off and 0 lines means no limit, so the mode passed here has no effect.
Size Font::measure(std::string_view text) const {
  return TextLayoutCache::shared().get(text, *this, 0, 0, LineBreakMode::WordWrap).size();
}

Size Font::measure(std::string_view text, float width, int maxLines, LineBreakMode mode) const {
  return TextLayoutCache::shared().get(text, *this, width, maxLines, mode).size();
}

}  // namespace gfx
