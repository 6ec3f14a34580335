// Reads the font table, hands its files to the text engine and answers alias questions.
#include "Platform/Graphics/FontRegistry.h"

#include <fontconfig/fontconfig.h>
#include <plist/plist.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Platform/Core/PropertyListXmlGuard.h"
#include "Platform/Graphics/GlyphSet.h"
#include "Platform/Graphics/TextEngine.h"
#include "Platform/Graphics/TextLayoutCache.h"
#include "Platform/Graphics/Utf32.h"

namespace gfx {

namespace {

// Loads a property list of font files and aliases, gives the files to the text engine and resolves
// font requests against the aliases. A table is parsed into local lists first and replaces the
// current one only after the engine has accepted at least one file, so a failed load keeps the
// previous files and aliases. The engine is created on first use. Each change to files, aliases or
// glyph sets raises the generation, which Font::metrics() compares to drop its cached values.
constexpr std::streamoff kMaxTableBytes = 1 << 20;

bool isFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A bundle file name: no folders, nothing hidden.
bool isPlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.front() != '.';
}

// Returns an empty string for a null node or another type, so callers treat missing, mistyped and
// empty entries alike. libplist hands out an allocated copy, which is freed here.
std::string stringOf(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
  char* v = nullptr;
  plist_get_string_val(node, &v);
  std::string out = v ? v : "";
  free(v);
  return out;
}

std::optional<std::int64_t> integerOf(plist_t node) {
  if (!node) return std::nullopt;
  if (plist_get_node_type(node) == PLIST_UINT) {
    std::uint64_t v = 0;
    plist_get_uint_val(node, &v);
    // Capped before the cast so that a huge value cannot turn negative: 5000000000 becomes
    // 2147483647.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(v, INT32_MAX));
  }
  if (plist_get_node_type(node) == PLIST_REAL) {
    double d = 0;
    plist_get_real_val(node, &d);
    // Clamped first because casting a double outside the integer's range is undefined. The
    // fraction is dropped, so 650.7 gives 650.
    return static_cast<std::int64_t>(std::clamp(d, -1e9, 1e9));
  }
  return std::nullopt;
}

template <typename F>
void forEachItem(plist_t dict, F&& f) {
  if (!dict || plist_get_node_type(dict) != PLIST_DICT) return;
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(dict, &it);
  if (!it) return;
  for (;;) {
    char* key = nullptr;
    plist_t val = nullptr;
    // The key is allocated for the caller and freed below, while the value still belongs to the
    // dictionary and must not be freed or kept past it. A null key marks the end.
    plist_dict_next_item(dict, it, &key, &val);
    if (!key) break;
    std::string k = key;
    free(key);
    f(k, val);
  }
  free(it);
}

// Expects a dictionary node, which loadTable() checks. Weight and style stay unset when absent or
// unrecognised, and resolve() then keeps those of the request.
FontAlias parseAlias(const std::string& name, plist_t node) {
  FontAlias a;
  a.name = name;
  a.family = stringOf(plist_dict_get_item(node, "family"));
  a.glyphSet = stringOf(plist_dict_get_item(node, "glyphSet"));
  if (auto w = integerOf(plist_dict_get_item(node, "weight"))) {
    a.weight = static_cast<int>(std::clamp<std::int64_t>(*w, 100, 1000));
  }
  std::string style = stringOf(plist_dict_get_item(node, "style"));
  if (style == "italic") a.style = FontStyle::Italic;
  if (style == "normal") a.style = FontStyle::Normal;
  forEachItem(plist_dict_get_item(node, "characters"), [&](const std::string& from, plist_t to) {
    std::u32string key = decodeUtf8(from);
    // Only single characters map; anything else in the table is ignored.
    if (key.size() != 1 || plist_get_node_type(to) != PLIST_STRING) return;
    // The replacement may be several characters long; only the key is limited to one.
    a.characters[key[0]] = decodeUtf8(stringOf(to));
  });
  return a;
}

}  // namespace

FontRegistry& FontRegistry::shared() {
  // The object itself outlives every static; at exit only its Pango and fontconfig state goes,
  // so leak checkers see a clean exit (fontconfig's packed pointers hide what is still in use).
  static FontRegistry* registry = [] {
    auto* r = new FontRegistry();
    std::atexit([] { FontRegistry::shared().shutDown(); });
    return r;
  }();
  return *registry;
}

FontRegistry::FontRegistry() = default;
FontRegistry::~FontRegistry() = default;

TextEngine& FontRegistry::engine() {
  if (!mEngine) {
    mEngine = std::make_unique<TextEngine>();
    // An engine created again after shutDown() gets the files of the last successful load back.
    if (!mFiles.empty()) mEngine->useFontFiles(mFiles);
  }
  return *mEngine;
}

void FontRegistry::shutDown() {
  // Layouts hold on to the engine's font map, so they have to go before the engine does.
  TextLayoutCache::shared().clear();
  mEngine.reset();
  // No FcFini: it asserts when the system's font caches are still referenced (Pango keeps its
  // default font map), which aborted processes at exit; the leak checker is told of fontconfig.
}

bool FontRegistry::load(const std::string& fontsDir) {
  return loadTable(fontsDir + "/fonts.plist", fontsDir, false);
}

bool FontRegistry::loadFromSources(const std::string& plistPath) { return loadTable(plistPath, {}, true); }

// With fromSources the values under "files" are the paths; otherwise the keys are file names
// inside fontsDir and the values are ignored. Every return before the layout cache is cleared
// leaves the registry untouched.
bool FontRegistry::loadTable(const std::string& plistPath, const std::string& fontsDir, bool fromSources) {
  std::ifstream in(plistPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string bytes = buffer.str();
  if (bytes.empty() || static_cast<std::streamoff>(bytes.size()) > kMaxTableBytes) return false;
  std::optional<std::string> xml = core::PropertyListXmlGuard::prepare(bytes);
  if (!xml) return false;
  plist_t root = nullptr;
  plist_from_xml(xml->data(), static_cast<uint32_t>(xml->size()), &root);
  if (!root) return false;
  if (plist_get_node_type(root) != PLIST_DICT) {
    plist_free(root);
    return false;
  }

  std::vector<std::string> files;
  forEachItem(plist_dict_get_item(root, "files"), [&](const std::string& name, plist_t source) {
    if (!isPlainFileName(name)) return;
    std::string path = fromSources ? stringOf(source) : fontsDir + "/" + name;
    // A listed file that doesn't exist is skipped; the load fails only if none remain.
    if (!path.empty() && isFile(path)) files.push_back(path);
  });
  std::map<std::string, FontAlias, std::less<>> aliases;
  forEachItem(plist_dict_get_item(root, "aliases"), [&](const std::string& name, plist_t entry) {
    if (name.empty() || plist_get_node_type(entry) != PLIST_DICT) return;
    FontAlias a = parseAlias(name, entry);
    // An alias with neither a family nor a glyph set leads nowhere and is dropped, even if it sets
    // a weight or style.
    if (a.family.empty() && a.glyphSet.empty()) return;
    aliases.emplace(name, std::move(a));
  });
  // The lists above own copies of their strings, so the tree can go now, ahead of the remaining
  // returns.
  plist_free(root);
  if (files.empty()) return false;

  // Cached layouts hold the old font map; they would be laid out again anyway.
  TextLayoutCache::shared().clear();
  std::vector<std::string> added = engine().useFontFiles(files);
  if (added.empty()) {
    // Nothing readable: stay with what we had rather than draw no text at all.
    engine().useFontFiles(mFiles);
    return false;
  }
  // Keeps the list the engine returned rather than the one requested, as this is what a failed
  // load or a new engine falls back to.
  mFiles = std::move(added);
  mAliases = std::move(aliases);
  mLoaded = true;
  ++mGeneration;
  return true;
}

// Returns to the state without a table. Registered glyph sets stay, since they don't come from it.
void FontRegistry::reset() {
  TextLayoutCache::shared().clear();
  engine().useFontFiles({});
  mFiles.clear();
  mAliases.clear();
  mLoaded = false;
  ++mGeneration;
}

// A null set removes the name. The generation rises either way, so metrics taken from the old set
// are not reused.
void FontRegistry::registerGlyphSet(const std::string& name, std::shared_ptr<const GlyphSet> set) {
  if (set) mGlyphSets[name] = std::move(set);
  else mGlyphSets.erase(name);
  ++mGeneration;
}

// The pointer is borrowed: registering another set under the name, or removing it, may end its
// life.
const GlyphSet* FontRegistry::glyphSet(std::string_view name) const {
  auto it = mGlyphSets.find(name);
  return it == mGlyphSets.end() ? nullptr : it->second.get();
}

// Points into the alias map, so it must not be kept across a load() or reset().
const FontAlias* FontRegistry::alias(std::string_view name) const {
  auto it = mAliases.find(name);
  return it == mAliases.end() ? nullptr : &it->second;
}

std::vector<std::string> FontRegistry::aliasNames() const {
  std::vector<std::string> out;
  for (const auto& [name, a] : mAliases) out.push_back(name);
  return out;
}

// Starts from the request and lets the alias override only what it sets. A request at weight 400
// through an alias with weight 700 and no style gives 700 in the requested style. The alias's
// family is not looked up as an alias again, so chains and loops cannot occur.
ResolvedFont FontRegistry::resolve(const Font& font) const {
  ResolvedFont r;
  r.family = font.family();
  r.weight = font.weight();
  r.style = font.style();
  if (const FontAlias* a = alias(font.family())) {
    r.alias = a;
    if (!a->family.empty()) r.family = a->family;
    if (a->weight) r.weight = *a->weight;
    if (a->style) r.style = *a->style;
    // A name with no registered set gives null, and Font::metrics() then goes through Pango with
    // the family.
    if (!a->glyphSet.empty()) r.glyphSet = glyphSet(a->glyphSet);
  }
  return r;
}

std::string FontRegistry::resolvedFamily(const Font& font) const { return resolve(font).family; }

// Not const, unlike resolvedFamily(), because engine() may have to create the engine.
std::string FontRegistry::matchedFamily(const Font& font) {
  ResolvedFont r = resolve(font);
  TextEngine& e = engine();
  return e.matchedFamily(e.description(r.family, font.pointSize(), r.weight, r.style));
}

}  // namespace gfx
