// Reads every picture back as the application would and compares it with what the manifest asks.
#include "BundleChecker.h"

#include "NinePatchMarkers.h"
#include "PixelLayout.h"
#include "PngFile.h"

#include <plist/plist.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace artwork {
namespace {

std::string pointsText(const std::array<double, 4>& v) {
  std::ostringstream s;
  s << '[' << v[0] << ", " << v[1] << ", " << v[2] << ", " << v[3] << ']';
  return s.str();
}

bool same(const std::array<double, 4>& a, const std::array<double, 4>& b) {
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(a[i] - b[i]) > 1e-9) return false;
  }
  return true;
}

// Accepts a capital first and then capitals, digits and underscores: CELL_W2 passes, while 2X, _A
// and an empty key do not. Comparing against plain ranges keeps the answer independent of the
// locale.
bool isDimensionKey(const std::string& key) {
  if (key.empty() || !(key[0] >= 'A' && key[0] <= 'Z')) return false;
  for (char c : key) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

}  // namespace

// Works out the expected geometry of each entry at each density again from the manifest and holds
// the file against it. One picture can add several faults; a continue stands where the later
// checks would have nothing sound to work on. Returns the number of faults, 0 for a good bundle.
int BundleChecker::checkPictures(std::ostream& err) const {
  int faults = 0;
  auto fault = [&](const std::string& file, const std::string& what) {
    err << "check: " << file << ": " << what << '\n';
    ++faults;
  };
  for (const ArtEntry& e : mManifest.entries()) {
    for (const Density& d : mManifest.densities()) {
      const std::string name = ArtManifest::bundlePath(e.name, d);
      std::string error;
      auto layout = PixelLayout::make(e, d, error);
      if (!layout) {
        fault(name, error);
        continue;
      }
      auto header = PngFile::header(mBundleDir / name);
      if (!header) {
        fault(name, "missing or not a PNG");
        continue;
      }
      // Opaque pictures may come out as RGB; the loader's ring reader needs RGBA.
      if (e.ninePatch ? !header->isRgba8() : header->bitDepth != 8) fault(name, "not an 8-bit RGBA PNG");
      if (header->width != layout->width() || header->height != layout->height()) {
        fault(name, "is " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                        " pixels, expected " + std::to_string(layout->width()) + " x " +
                        std::to_string(layout->height()));
        // Marks are compared by pixel position, so on a picture of another size the remaining
        // checks would repeat this one fault in other words.
        continue;
      }
      // Whole points at the scale the loader shows the file at.
      if (layout->innerWidth() % d.scale != 0 || layout->innerHeight() % d.scale != 0) {
        fault(name, "not a whole number of points");
      }
      // Cells are cut at width / columns. Three columns over 99 pixels give 33 each; over 100 the
      // cuts would fall between pixels.
      if (e.grid && (layout->innerWidth() % e.grid->columns != 0 || layout->innerHeight() % e.grid->rows != 0)) {
        fault(name, "sheet does not split into equal cells");
      }
      // The rest reads the marker ring, which just nine-patches have, so other pictures are never
      // fully decoded here.
      if (!e.ninePatch) continue;
      auto alpha = PngFile::alpha(mBundleDir / name);
      if (!alpha) {
        fault(name, "cannot be decoded");
        continue;
      }
      if (int stray = NinePatchMarkers::strayRingPixels(*alpha)) {
        fault(name, std::to_string(stray) + " ring pixels are neither clear nor marks");
      }
      // Stricter than the size checks below: runs 12-20 and 32-68 give the same caps as one run
      // 12-68, but stretch different parts.
      if (NinePatchMarkers::readRuns(*alpha) != layout->marks()) fault(name, "marked runs differ from the manifest");
      auto caps = NinePatchMarkers::capSizes(*alpha, d.scale);
      if (!same(caps, layout->expectedCapSizes())) {
        fault(name, "cap sizes read back " + pointsText(caps) + ", expected " + pointsText(layout->expectedCapSizes()));
      }
      auto content = NinePatchMarkers::contentSizes(*alpha, d.scale);
      if (!same(content, layout->expectedContentSizes())) {
        fault(name, "content sizes read back " + pointsText(content) + ", expected " +
                        pointsText(layout->expectedContentSizes()));
      }
    }
  }
  return faults;
}

// Checks each table by itself and then the tables against each other, so that a key present in one
// is present in all that could be read.
int BundleChecker::checkDimensionTables(const std::vector<std::filesystem::path>& tables, std::ostream& err) {
  int faults = 0;
  std::map<std::string, std::set<std::string>> keysByTable;
  for (const auto& file : tables) {
    const std::string name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    plist_t root = nullptr;
    // The size limit of 16 MiB also keeps the cast to uint32_t lossless. A file that cannot be
    // opened, is empty or is too large leaves root null and is reported below.
    if (in && !bytes.empty() && bytes.size() < (1u << 24)) {
      plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    }
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
      err << "check: " << name << ": missing or not a property-list dictionary\n";
      ++faults;
      if (root) plist_free(root);
      // Such a table gets no entry in keysByTable; otherwise each key of the others would be
      // reported as lacking in it.
      continue;
    }
    std::set<std::string>& keys = keysByTable[name];
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(root, &it);
    for (;;) {
      char* key = nullptr;
      plist_t value = nullptr;
      plist_dict_next_item(root, it, &key, &value);
      // The iterator signals its end with a null key.
      if (!key) break;
      std::string k = key;
      // The key is a copy that the caller must free, whereas value belongs to the tree and goes
      // with plist_free(root).
      free(key);
      // Kept even if the name or value is faulty, so one mistake is not also reported as a missing
      // key.
      keys.insert(k);
      if (!isDimensionKey(k)) {
        err << "check: " << name << ": key " << k << " is not upper snake case\n";
        ++faults;
      }
      plist_type t = value ? plist_get_node_type(value) : PLIST_NONE;
      if (t != PLIST_UINT && t != PLIST_REAL) {
        err << "check: " << name << ": " << k << " is not a number\n";
        ++faults;
      }
    }
    free(it);
    plist_free(root);
  }
  if (keysByTable.size() > 1) {
    // The map is sorted, so the reference table is the first by name, whatever order the paths
    // came in. Comparing it both ways with each table finds each difference from it: with {X, Y}
    // first and {X} second, the second lacks Y. A key absent from the reference is reported once
    // for each table that has it.
    const auto& [firstName, firstKeys] = *keysByTable.begin();
    for (const auto& [name, keys] : keysByTable) {
      for (const auto& k : firstKeys) {
        if (!keys.count(k)) {
          err << "check: " << name << " lacks " << k << " (" << firstName << " has it)\n";
          ++faults;
        }
      }
      for (const auto& k : keys) {
        if (!firstKeys.count(k)) {
          err << "check: " << firstName << " lacks " << k << " (" << name << " has it)\n";
          ++faults;
        }
      }
    }
  }
  return faults;
}

}  // namespace artwork
