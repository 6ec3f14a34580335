// Private fontconfig set, Pango font map and context, and a cache of font descriptions.
#include "Platform/Graphics/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <functional>

// Pango keeps font patterns of a private fontconfig set referenced after its font map is gone
// (fontconfig alone frees them), and fontconfig's packed pointers hide them from the leak checker.
// Stacks through fontconfig are cut short by fast unwinding, so the whole library is named.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
// The known leak above is not news at every exit.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return "print_suppressions=0";
}

namespace gfx {

// Mixes in the same four fields that Key's equality compares, so equal keys hash alike. Weight and
// style share one number: 400 upright gives 800, 400 italic 801.
std::size_t TextEngine::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>()(k.family);
  h ^= std::hash<float>()(k.size) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= std::hash<int>()(k.weight * 2 + (k.style == FontStyle::Italic)) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// A null config leaves the font map on the system's fonts.
TextEngine::TextEngine() { rebuild(nullptr); }

TextEngine::~TextEngine() {
  clearDescriptions();
  if (mContext) g_object_unref(mContext);
  if (mFontMap) g_object_unref(mFontMap);
  if (mConfig) FcConfigDestroy(mConfig);
}

// Frees the descriptions themselves, so pointers obtained from description() end here.
void TextEngine::clearDescriptions() {
  for (auto& [key, desc] : mDescriptions) pango_font_description_free(desc);
  mDescriptions.clear();
}

// Takes ownership of config and replaces the font map and context along with it, since both are
// tied to the font set. Pointers to the old context must not be used afterwards. The constructor
// also comes through here, with the members still null.
void TextEngine::rebuild(FcConfig* config) {
  clearDescriptions();
  if (mContext) g_object_unref(mContext);
  if (mFontMap) g_object_unref(mFontMap);
  if (mConfig) FcConfigDestroy(mConfig);
  mConfig = config;
  // The FreeType kind is asked for because a private fontconfig set can be attached to a
  // fontconfig-based map; cairo may lack that backend, hence the fallback.
  mFontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!mFontMap) mFontMap = pango_cairo_font_map_new();
  if (mConfig && PANGO_IS_FC_FONT_MAP(mFontMap)) {
    // Done before the context exists, so that no font is looked up in the wrong set.
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(mFontMap), mConfig);
  }
  // One unit is one point.
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(mFontMap), 72.0);
  mContext = pango_font_map_create_context(mFontMap);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(mContext, options);
  cairo_font_options_destroy(options);
  // Keeps fractional advances; rounding each glyph to whole units would add up along a line and
  // change its width.
  pango_context_set_round_glyph_positions(mContext, FALSE);
  // A fixed language keeps font choice and shaping from following the user's locale.
  pango_context_set_language(mContext, pango_language_from_string("en"));
}

std::vector<std::string> TextEngine::useFontFiles(const std::vector<std::string>& files) {
  std::vector<std::string> added;
  if (files.empty()) {
    rebuild(nullptr);
    return added;
  }
  // Starts out empty, without the system's fonts, so matching is confined to the files added
  // below.
  FcConfig* config = FcConfigCreate();
  for (const std::string& f : files) {
    if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f.c_str()))) added.push_back(f);
  }
  rebuild(config);
  return added;
}

const PangoFontDescription* TextEngine::description(const std::string& family, float size, int weight,
                                                    FontStyle style) {
  Key key{family, size, weight, style};
  auto it = mDescriptions.find(key);
  if (it != mDescriptions.end()) return it->second;
  // Emptied whole once it holds 513 entries, before the new description is made, so the pointer
  // returned is not among those freed.
  if (mDescriptions.size() > 512) clearDescriptions();
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, family.c_str());
  // An absolute size is in Pango units and is not scaled by the resolution: 12.5 becomes 12.5 ×
  // 1024 = 12800.
  pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
  pango_font_description_set_weight(d, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(d, style == FontStyle::Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  mDescriptions.emplace(std::move(key), d);
  return d;
}

std::string TextEngine::matchedFamily(const PangoFontDescription* desc) const {
  PangoFont* font = pango_font_map_load_font(mFontMap, mContext, desc);
  if (!font) return {};
  PangoFontDescription* got = pango_font_describe(font);
  // The name belongs to got, so it is copied into the string before got is freed.
  std::string family = pango_font_description_get_family(got) ? pango_font_description_get_family(got) : "";
  pango_font_description_free(got);
  g_object_unref(font);
  return family;
}

}  // namespace gfx
