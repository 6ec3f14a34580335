// A least-recently-used cache of text layouts keyed by everything that shapes them.
#include "Platform/Graphics/TextLayoutCache.h"

#include <cmath>
#include <functional>

namespace gfx {

namespace {
// Hands out shared TextLayout objects so that repeated requests for the same text and settings
// reuse one layout. Entries sit in a list, most recently used first, and an index maps each key to
// its place there. A hit moves the entry to the front; a miss at capacity evicts the last one.
void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
// Non-finite and non-positive widths all mean "no width": one key for them.
float normalized(float v) { return (std::isfinite(v) && v > 0) ? v : 0.0f; }
}  // namespace

std::size_t TextLayoutCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>()(k.text);
  mix(h, std::hash<std::string>()(k.font.family()));
  mix(h, std::hash<float>()(k.font.pointSize()));
  mix(h, static_cast<std::size_t>(k.font.weight() * 2 + (k.font.style() == FontStyle::Italic)));
  mix(h, std::hash<float>()(k.width));
  mix(h, static_cast<std::size_t>(k.maxLines) * 31 + static_cast<std::size_t>(k.mode) * 7 +
             static_cast<std::size_t>(k.alignment));
  mix(h, std::hash<float>()(k.maxHeight));
  return h;
}

TextLayoutCache& TextLayoutCache::shared() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static TextLayoutCache* cache = new TextLayoutCache();
  return *cache;
}

const TextLayout& TextLayoutCache::get(std::string_view text, const Font& font, float width, int maxLines,
                                       LineBreakMode mode, float maxHeight, TextAlignment alignment) {
  Key key{std::string(text), font, normalized(width), std::max(0, maxLines), mode, normalized(maxHeight),
          alignment};
  auto it = mIndex.find(key);
  if (it != mIndex.end()) {
    // Relinks the node without moving it, so the iterator held by the index stays valid.
    mEntries.splice(mEntries.begin(), mEntries, it->second);
    return it->second->layout;
  }
  if (mEntries.size() >= kCapacity) {
    // The index entry goes first, because its key is read from the list node about to be
    // destroyed.
    mIndex.erase(mEntries.back().key);
    mEntries.pop_back();
  }
  TextLayout layout(text, font, key.width, key.maxLines, mode);
  layout.setMaxHeight(key.maxHeight);
  layout.setAlignment(alignment);
  // The key is copied here and moved into the index on the next line; that order matters.
  mEntries.push_front(Entry{key, std::move(layout)});
  mIndex.emplace(std::move(key), mEntries.begin());
  return mEntries.front().layout;
}

void TextLayoutCache::clear() {
  mIndex.clear();
  mEntries.clear();
}

}  // namespace gfx
