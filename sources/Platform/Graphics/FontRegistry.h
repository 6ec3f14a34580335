// The font table: aliases for the faces the application names, and the private set of font files.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Font.h"

namespace gfx {

class GlyphSet;
class TextEngine;

// One entry of the font table.
struct FontAlias {
  std::string name;                    // what the application asks for
  std::string family;                  // family in the font files
  std::optional<int> weight;           // replaces the asked weight
  std::optional<FontStyle> style;      // replaces the asked slant
  std::map<char32_t, std::u32string> characters;  // drawn instead of a character
  std::string glyphSet;                // non-empty: glyphs drawn by a registered GlyphSet
};

// A font request after the table: what Pango is asked for, and how characters are drawn.
struct ResolvedFont {
  std::string family;  // may be a comma-separated list (fallbacks)
  int weight = Font::kRegular;
  FontStyle style = FontStyle::Normal;
  const FontAlias* alias = nullptr;     // valid until the table changes
  const GlyphSet* glyphSet = nullptr;   // set when the alias's glyph set is registered
};

// Fonts come only from the files the table lists (a private fontconfig set), so text looks the
// same on every machine. Until a table is loaded the system's fonts are used (tools, early tests).
// Main thread only.
class FontRegistry {
 public:
  static FontRegistry& shared();

  // Reads <fontsDir>/fonts.plist and adds the font files it lists from <fontsDir>.
  bool load(const std::string& fontsDir);
  // Reads a table and takes each font file from its source path (the table's `files` values):
  // for tests and tools that run before the bundle exists.
  bool loadFromSources(const std::string& plistPath);
  // Back to the system's fonts, no aliases (glyph sets stay registered).
  void reset();
  bool isLoaded() const { return mLoaded; }
  // Changes whenever the fonts or aliases change; caches compare it.
  unsigned generation() const { return mGeneration; }

  void registerGlyphSet(const std::string& name, std::shared_ptr<const GlyphSet> set);
  const GlyphSet* glyphSet(std::string_view name) const;

  // nullptr when the name is no alias.
  const FontAlias* alias(std::string_view name) const;
  std::vector<std::string> aliasNames() const;
  // The font files added (full paths).
  const std::vector<std::string>& fontFiles() const { return mFiles; }
  // The family a font request ends up with, after aliases.
  std::string resolvedFamily(const Font& font) const;
  ResolvedFont resolve(const Font& font) const;
  // The family fontconfig actually picks for a request (after aliases): tells a missing face.
  std::string matchedFamily(const Font& font);

  TextEngine& engine();

 private:
  FontRegistry();
  ~FontRegistry();
  bool loadTable(const std::string& plistPath, const std::string& fontsDir, bool fromSources);
  void shutDown();

  std::map<std::string, FontAlias, std::less<>> mAliases;
  std::map<std::string, std::shared_ptr<const GlyphSet>, std::less<>> mGlyphSets;
  std::vector<std::string> mFiles;
  std::unique_ptr<TextEngine> mEngine;
  bool mLoaded = false;
  unsigned mGeneration = 1;
};

}  // namespace gfx
