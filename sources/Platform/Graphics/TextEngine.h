// The Pango side of text (internal): private font map, measuring context, font descriptions.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Graphics/Font.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _FcConfig FcConfig;

namespace gfx {

class FontRegistry;

// Layouts are made in one context whose matrix is the identity and whose metrics are unhinted, so a
// text measures the same whatever scale or transform it is later drawn under.
class TextEngine {
 public:
  TextEngine();
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Only these files from now on; an empty list goes back to the system's fonts.
  // Returns the files fontconfig could read.
  std::vector<std::string> useFontFiles(const std::vector<std::string>& files);

  PangoContext* context() const { return mContext; }
  // A description for a resolved family, owned by the engine; valid until the fonts change.
  const PangoFontDescription* description(const std::string& family, float size, int weight, FontStyle style);
  // The family fontconfig picks for a description.
  std::string matchedFamily(const PangoFontDescription* desc) const;

 private:
  void rebuild(FcConfig* config);
  void clearDescriptions();

  PangoFontMap* mFontMap = nullptr;
  PangoContext* mContext = nullptr;
  FcConfig* mConfig = nullptr;
  struct Key {
    std::string family;
    float size;
    int weight;
    FontStyle style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, PangoFontDescription*, KeyHash> mDescriptions;
};

}  // namespace gfx
