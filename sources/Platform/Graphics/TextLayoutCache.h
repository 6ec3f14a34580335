// The most recently used text layouts, for one-off measuring and drawing calls (internal).
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Platform/Graphics/TextLayout.h"

namespace gfx {

// Labels keep their own TextLayout; calls that only pass text and a font get theirs from here, so
// redrawing the same label text does not lay it out again. Main thread only.
class TextLayoutCache {
 public:
  static TextLayoutCache& shared();

  // Valid until the next call.
  const TextLayout& get(std::string_view text, const Font& font, float width, int maxLines,
                        LineBreakMode mode, float maxHeight = 0,
                        TextAlignment alignment = TextAlignment::Left);
  void clear();

  static constexpr std::size_t kCapacity = 256;

 private:
  struct Key {
    std::string text;
    Font font;
    float width;
    int maxLines;
    LineBreakMode mode;
    float maxHeight;
    TextAlignment alignment;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    TextLayout layout;
  };
  std::list<Entry> mEntries;  // most recent first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> mIndex;
};

}  // namespace gfx
