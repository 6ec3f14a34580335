// Reads the artwork manifest (an XML property list) and refuses anything it cannot render safely.
#include "ArtManifest.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

namespace artwork {
namespace {

// Turns property-list text into an ArtManifest, stopping at the first fault with a message that
// names its place. ArtManifest::load reads the file and hands its text to parse, which checks the
// densities first and then the images, passing each node to an EntryParser. The parser's methods
// return false after writing to the error string they share with parse, and callers pass that
// false straight up. Values are copied out of the libplist tree, which is freed when parse
// returns. The name checks at the end decide what may become part of a file path, both for sources
// and for output.
constexpr double kMaxPoints = 4096;
// Limits columns and rows alike, so their product is at most 65536 and cannot overflow an int.
constexpr int kMaxGrid = 256;

struct PlistDeleter {
  void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// A missing node or one of another type gives an empty string, which the name checks then refuse,
// so callers need no type check of their own.
std::string stringOf(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
  char* s = nullptr;
  plist_get_string_val(node, &s);
  std::string out = s ? s : "";
  free(s);
  return out;
}

// Integers come back unsigned from this libplist; negative ones are their two's complement.
std::optional<double> numberOf(plist_t node) {
  if (!node) return std::nullopt;
  switch (plist_get_node_type(node)) {
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      // The cast back to signed restores negatives: -3 arrives as 18446744073709551613 and becomes
      // -3 again.
      return static_cast<double>(static_cast<int64_t>(v));
    }
    case PLIST_REAL: {
      double v = 0;
      plist_get_real_val(node, &v);
      // Refusing infinities and NaN here lets the range checks further on assume finite numbers.
      if (!std::isfinite(v)) return std::nullopt;
      return v;
    }
    default:
      return std::nullopt;
  }
}

std::optional<int> integerOf(plist_t node) {
  auto v = numberOf(node);
  // Accepts a real with no fraction, so 2.0 counts as 2 while 2.5 is refused. The 1e9 bound keeps
  // the cast below within the range of an int.
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return std::nullopt;
  return static_cast<int>(*v);
}

// An array of exactly n numbers.
std::optional<std::vector<double>> numbersOf(plist_t node, uint32_t n) {
  if (!node || plist_get_node_type(node) != PLIST_ARRAY || plist_array_get_size(node) != n) {
    return std::nullopt;
  }
  std::vector<double> out;
  for (uint32_t i = 0; i < n; ++i) {
    auto v = numberOf(plist_array_get_item(node, i));
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

// The text comes from the parsed node, not from the manifest file, and libplist's buffer must be
// released with its own function once copied.
std::string xmlOf(plist_t node) {
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(node, &xml, &length);
  std::string out = xml ? std::string(xml, length) : std::string();
  if (xml) plist_to_xml_free(xml);
  return out;
}

bool isSvgFileName(const std::string& name) {
  // One folder level groups the sources of a part of the program ("kit/hole.svg"); never a path.
  const auto slash = name.find('/');
  // The part after the first slash is checked by the same function, and the last test refuses a
  // second slash. So "kit/hole.svg" passes but "a/b/hole.svg" does not.
  if (slash != std::string::npos) {
    return ArtManifest::isSafeName(std::string_view(name).substr(0, slash)) &&
           isSvgFileName(name.substr(slash + 1)) && name.find('/', slash + 1) == std::string::npos;
  }
  // The length test demands something before the extension.
  return ArtManifest::isSafeFileName(name) && name.size() > 4 &&
         name.compare(name.size() - 4, 4, ".svg") == 0;
}

class EntryParser {
 public:
  explicit EntryParser(std::string& error) : mError(error) {}

  // Returns false so that a caller can report and leave in one statement.
  bool fail(const std::string& where, const std::string& what) {
    mError = where + ": " + what;
    return false;
  }

  bool parseSource(plist_t dict, const std::string& where, std::optional<ArtSource>& out) {
    plist_t svg = plist_dict_get_item(dict, "source");
    plist_t painter = plist_dict_get_item(dict, "painter");
    if (svg && painter) return fail(where, "has both a source and a painter");
    // Having neither key is not an error here, because a sheet may take its pictures from its
    // cells. Callers that need a source test out themselves.
    if (!svg && !painter) {
      out.reset();
      return true;
    }
    ArtSource s;
    if (svg) {
      s.svg = stringOf(svg);
      if (!isSvgFileName(s.svg)) {
        return fail(where, "source must be a plain .svg file name of the art folder");
      }
    } else {
      s.painter = stringOf(painter);
      if (!ArtManifest::isSafeName(s.painter)) return fail(where, "painter must be a plain name");
    }
    if (plist_t arg = plist_dict_get_item(dict, "argument")) {
      auto a = integerOf(arg);
      if (!a) return fail(where, "argument must be an integer");
      s.argument = *a;
      s.hasArgument = true;
    }
    out = s;
    return true;
  }

  bool parseSize(plist_t node, const std::string& where, PointSize& out) {
    auto v = numbersOf(node, 2);
    if (!v) return fail(where, "needs two numbers (width, height in points)");
    // Zero is refused and 4096 itself is allowed. A missing node has already failed in numbersOf.
    if (!((*v)[0] > 0 && (*v)[0] <= kMaxPoints && (*v)[1] > 0 && (*v)[1] <= kMaxPoints)) {
      return fail(where, "width and height must lie in (0, 4096] points");
    }
    out = {(*v)[0], (*v)[1]};
    return true;
  }

  // Length is the side's extent in points, and runs must lie within it in rising order. The list
  // is replaced, not extended, which is how an explicit side overrides runs already set from caps
  // or content.
  bool parseRuns(plist_t node, double length, const std::string& where, std::vector<MarkRun>& out) {
    if (plist_get_node_type(node) != PLIST_ARRAY) return fail(where, "needs an array of [from, to] runs");
    out.clear();
    for (uint32_t i = 0; i < plist_array_get_size(node); ++i) {
      auto r = numbersOf(plist_array_get_item(node, i), 2);
      if (!r) return fail(where, "each run is two numbers [from, to]");
      MarkRun run{(*r)[0], (*r)[1]};
      if (!(run.from >= 0 && run.from < run.to && run.to <= length)) {
        return fail(where, "run outside the side or empty");
      }
      // The comparison is strict: after [10, 20], a run [20, 30] is refused and [21, 30] is
      // accepted. Touching runs would be indistinguishable from one longer run.
      if (!out.empty() && !(run.from > out.back().to)) {
        return fail(where, "runs must be in order and must not touch");
      }
      out.push_back(run);
    }
    return true;
  }

  // caps [l, t, r, b] mark the stretch area on the top and left sides, content [l, t, r, b]
  // the content area on the bottom and right sides; a side given as runs overrides either.
  bool parseNinePatch(plist_t node, const PointSize& size, const std::string& where,
                      NinePatchMarks& out) {
    if (plist_get_node_type(node) != PLIST_DICT) return fail(where, "ninePatch must be a dictionary");
    auto fromInsets = [&](const char* key, Side horizontal, Side vertical) {
      plist_t item = plist_dict_get_item(node, key);
      if (!item) return true;
      auto v = numbersOf(item, 4);
      if (!v) return fail(where + "." + key, "needs four numbers [left, top, right, bottom]");
      double l = (*v)[0], t = (*v)[1], r = (*v)[2], b = (*v)[3];
      // The sums must stay below the size so that each run has a length: at width 100, left 50 and
      // right 50 are refused.
      if (l < 0 || t < 0 || r < 0 || b < 0 || l + r >= size.width || t + b >= size.height) {
        return fail(where + "." + key, "insets must be non-negative and leave a middle on each axis");
      }
      // Insets become runs measured from the left or top edge. For a 100 x 40 picture, caps [10,
      // 5, 20, 5] give the top run 10 to 80 and the left run 5 to 35.
      out.runs[static_cast<int>(horizontal)] = {{l, size.width - r}};
      out.runs[static_cast<int>(vertical)] = {{t, size.height - b}};
      return true;
    };
    if (!fromInsets("caps", Side::Top, Side::Left)) return false;
    if (!fromInsets("content", Side::Bottom, Side::Right)) return false;
    // The order must match the Side enum, because s indexes both this list and out.runs. Top and
    // bottom, 0 and 2, run along the width, the others along the height.
    const char* names[4] = {"top", "left", "bottom", "right"};
    for (int s = 0; s < 4; ++s) {
      if (plist_t item = plist_dict_get_item(node, names[s])) {
        double length = (s == 0 || s == 2) ? size.width : size.height;
        if (!parseRuns(item, length, where + "." + names[s], out.runs[s])) return false;
      }
    }
    return true;
  }

  bool parseGrid(plist_t node, const std::string& where, SheetGrid& out) {
    if (plist_get_node_type(node) != PLIST_DICT) return fail(where, "grid must be a dictionary");
    auto columns = integerOf(plist_dict_get_item(node, "columns"));
    auto rows = integerOf(plist_dict_get_item(node, "rows"));
    if (!columns || !rows || *columns < 1 || *rows < 1 || *columns > kMaxGrid || *rows > kMaxGrid) {
      return fail(where, "columns and rows must be integers from 1 to 256");
    }
    out.columns = *columns;
    out.rows = *rows;
    if (!parseSize(plist_dict_get_item(node, "cell"), where + ".cell", out.cell)) return false;
    if (plist_t cells = plist_dict_get_item(node, "cells")) {
      // An empty array fails too, since a grid has at least one cell. An empty out.cells therefore
      // means that the key was absent.
      if (plist_get_node_type(cells) != PLIST_ARRAY ||
          plist_array_get_size(cells) != static_cast<uint32_t>(out.columns * out.rows)) {
        return fail(where + ".cells", "needs one source per cell (columns × rows)");
      }
      for (uint32_t i = 0; i < plist_array_get_size(cells); ++i) {
        plist_t c = plist_array_get_item(cells, i);
        std::string cw = where + ".cells[" + std::to_string(i) + "]";
        std::optional<ArtSource> src;
        if (plist_get_node_type(c) == PLIST_STRING) {
          src = ArtSource{};
          src->svg = stringOf(c);
          if (!isSvgFileName(src->svg)) return fail(cw, "must be a plain .svg file name");
        } else if (plist_get_node_type(c) == PLIST_DICT) {
          if (!parseSource(c, cw, src)) return false;
          if (!src) return fail(cw, "needs a source or a painter");
        } else {
          return fail(cw, "must be a file name or a dictionary");
        }
        // Without an argument of its own, a cell gets its index counted row by row: in a sheet of
        // 4 columns, the second cell of the second row gets 5. One painter can thus draw different
        // cells.
        if (!src->hasArgument) src->argument = static_cast<int>(i);
        out.cells.push_back(*src);
      }
    }
    return true;
  }

  bool parseEntry(plist_t node, uint32_t index, ArtEntry& out) {
    std::string where = "images[" + std::to_string(index) + "]";
    if (plist_get_node_type(node) != PLIST_DICT) return fail(where, "must be a dictionary");
    out.name = stringOf(plist_dict_get_item(node, "name"));
    // "hole.png" and "hole" name the same entry. The extension has to go before the check below,
    // which allows no dots.
    if (out.name.size() > 4 && out.name.compare(out.name.size() - 4, 4, ".png") == 0) {
      out.name.resize(out.name.size() - 4);
    }
    if (!ArtManifest::isSafeName(out.name)) return fail(where, "name must be a plain base name");
    where += " (" + out.name + ")";
    if (!parseSource(node, where, out.source)) return false;
    plist_t grid = plist_dict_get_item(node, "grid");
    plist_t ninePatch = plist_dict_get_item(node, "ninePatch");
    plist_t size = plist_dict_get_item(node, "size");
    if (grid) {
      if (ninePatch) return fail(where, "a sprite sheet cannot be a nine-patch");
      SheetGrid g;
      if (!parseGrid(grid, where + ".grid", g)) return false;
      if (g.cells.empty() && !out.source) return fail(where, "a sheet needs a source or cell sources");
      if (!g.cells.empty() && out.source) return fail(where, "a sheet has either a source or cells");
      // A sheet's size follows from its grid: 4 columns of 32 points make 128. The limit is tested
      // again because cells that fit one by one can add up to more than 4096 points.
      out.size = {g.cell.width * g.columns, g.cell.height * g.rows};
      if (out.size.width > kMaxPoints || out.size.height > kMaxPoints) {
        return fail(where, "sheet larger than 4096 points");
      }
      if (size) {
        PointSize given;
        if (!parseSize(size, where + ".size", given)) return false;
        // A stated size is only a cross-check; the tolerance absorbs rounding in the
        // multiplication, and the computed size is the one kept.
        if (std::fabs(given.width - out.size.width) > 1e-9 ||
            std::fabs(given.height - out.size.height) > 1e-9) {
          return fail(where, "size differs from columns × rows cells");
        }
      }
      out.grid = std::move(g);
    } else {
      if (!out.source) return fail(where, "needs a source or a painter");
      if (!parseSize(size, where + ".size", out.size)) return false;
      if (ninePatch) {
        NinePatchMarks np;
        if (!parseNinePatch(ninePatch, out.size, where + ".ninePatch", np)) return false;
        out.ninePatch = std::move(np);
      }
    }
    if (plist_t bleed = plist_dict_get_item(node, "bleed")) {
      auto b = numberOf(bleed);
      if (!b || *b < 0 || *b > 256) return fail(where, "bleed must be a number of points from 0 to 256");
      // This test relies on grid and ninePatch having been stored above, so the bleed must be
      // parsed after them.
      if (out.grid || out.ninePatch) return fail(where, "only a plain picture can bleed");
      out.bleed = *b;
    }
    // The whole node is kept, including keys this parser does not read, so a change to one of
    // those also alters the render signature.
    out.description = xmlOf(node);
    return true;
  }

  bool parseDensity(plist_t node, uint32_t index, Density& out) {
    std::string where = "densities[" + std::to_string(index) + "]";
    if (plist_get_node_type(node) != PLIST_DICT) return fail(where, "must be a dictionary");
    auto suffix = integerOf(plist_dict_get_item(node, "suffix"));
    auto scale = integerOf(plist_dict_get_item(node, "scale"));
    plist_t factorNode = plist_dict_get_item(node, "factor");
    // A missing factor means 1.0, while one that is present but not a number leaves this empty and
    // is reported below.
    auto factor = factorNode ? numberOf(factorNode) : std::optional<double>(1.0);
    if (!suffix || *suffix < 1 || *suffix > 8) return fail(where, "suffix must be an integer 1 to 8");
    if (!scale || *scale < 1 || *scale > 8) return fail(where, "scale must be an integer 1 to 8");
    if (!factor) return fail(where, "factor must be a number");
    if (!(*factor > 0 && *factor <= 4)) return fail(where, "factor must lie in (0, 4]");
    std::string folder;
    if (plist_t folderNode = plist_dict_get_item(node, "folder")) {
      folder = stringOf(folderNode);
      // A folder key with an empty or non-string value is refused, so an empty folder in a Density
      // means that the key was absent.
      if (!ArtManifest::isSafeName(folder)) return fail(where, "folder must be a plain folder name");
    }
    out = {*suffix, *scale, *factor, folder};
    return true;
  }

 private:
  std::string& mError;
};

}  // namespace

// A file used by several cells is listed once per use. Painters contribute nothing here; their
// code is covered by the hash of the tool itself.
std::vector<std::string> ArtEntry::svgFiles() const {
  std::vector<std::string> out;
  if (source && source->isSvg()) out.push_back(source->svg);
  if (grid) {
    for (const auto& c : grid->cells) {
      if (c.isSvg()) out.push_back(c.svg);
    }
  }
  return out;
}

// Dots are not allowed, which rules out extensions and "..", and neither are slashes. The explicit
// ASCII ranges keep the answer independent of the locale.
bool ArtManifest::isSafeName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-';
    if (!ok) return false;
  }
  return true;
}

// Also allows dots, but not at the front and not two in a row, so hidden files and ".." are
// refused.
bool ArtManifest::isSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return name.find("..") == std::string_view::npos;
}

// Only the suffix enters the name, not the scale or factor: "hole" with suffix 2 gives
// "hole_2x.png".
std::string ArtManifest::fileName(const std::string& name, const Density& density) {
  return name + "_" + std::to_string(density.suffix) + "x.png";
}

std::string ArtManifest::bundlePath(const std::string& name, const Density& density) {
  return density.folder.empty() ? fileName(name, density) : density.folder + "/" + fileName(name, density);
}

bool ArtManifest::isSafeBundlePath(std::string_view path) {
  const auto slash = path.find('/');
  // Splitting at the first slash is enough: a second one ends up in the file part, where
  // isSafeFileName refuses it. A leading slash fails as an empty folder name.
  if (slash == std::string_view::npos) return isSafeFileName(path);
  return isSafeName(path.substr(0, slash)) && isSafeFileName(path.substr(slash + 1));
}

std::optional<ArtManifest> ArtManifest::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file leaves the text empty, which parse reports as a fault.
  text << in.rdbuf();
  auto m = parse(text.str(), error);
  if (!m) error = file.string() + ": " + error;
  return m;
}

std::optional<ArtManifest> ArtManifest::parse(std::string_view text, std::string& error) {
  // The upper bound also guarantees that the size fits the 32-bit length libplist takes.
  if (text.empty() || text.size() > 16u * 1024 * 1024) {
    error = "empty or oversized manifest";
    return std::nullopt;
  }
  plist_t raw = nullptr;
  plist_from_memory(text.data(), static_cast<uint32_t>(text.size()), &raw);
  // Owns the tree from here on, so each return below frees it. Nodes fetched from it are borrowed
  // and must not be freed separately.
  PlistPtr root(raw);
  if (!raw || plist_get_node_type(raw) != PLIST_DICT) {
    error = "not a property-list dictionary";
    return std::nullopt;
  }
  EntryParser parser(error);
  ArtManifest m;

  plist_t densities = plist_dict_get_item(raw, "densities");
  if (!densities || plist_get_node_type(densities) != PLIST_ARRAY || plist_array_get_size(densities) == 0) {
    error = "densities: needs a non-empty array";
    return std::nullopt;
  }
  // Two densities writing the same files would overwrite each other's pictures.
  std::set<std::pair<std::string, int>> places;
  for (uint32_t i = 0; i < plist_array_get_size(densities); ++i) {
    Density d;
    if (!parser.parseDensity(plist_array_get_item(densities, i), i, d)) return std::nullopt;
    if (!places.insert({d.folder, d.suffix}).second) {
      error = "densities: suffix " + std::to_string(d.suffix) + " appears twice" +
              (d.folder.empty() ? std::string() : " in folder " + d.folder);
      return std::nullopt;
    }
    m.mDensities.push_back(d);
  }
  m.mDensityDescription = xmlOf(densities);

  plist_t images = plist_dict_get_item(raw, "images");
  if (!images || plist_get_node_type(images) != PLIST_ARRAY) {
    error = "images: needs an array";
    return std::nullopt;
  }
  std::set<std::string> names;
  for (uint32_t i = 0; i < plist_array_get_size(images); ++i) {
    ArtEntry e;
    if (!parser.parseEntry(plist_array_get_item(images, i), i, e)) return std::nullopt;
    // Names are compared after the extension was dropped, so "hole" and "hole.png" count as
    // duplicates, which would write to the same files.
    if (!names.insert(e.name).second) {
      error = "images: " + e.name + " appears twice";
      return std::nullopt;
    }
    m.mEntries.push_back(std::move(e));
  }
  return m;
}

}  // namespace artwork
