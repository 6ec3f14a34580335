// The artwork manifest: which pictures the bundle holds, at which densities, drawn from what.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace artwork {

struct PointSize {
  double width = 0;
  double height = 0;
};

// A marked stretch of one border side, in points along the picture (marker border excluded).
struct MarkRun {
  double from = 0;
  double to = 0;
};

// The sides of a nine-patch marker border, in the order the loader reads them.
enum class Side { Top = 0, Left = 1, Bottom = 2, Right = 3 };

struct NinePatchMarks {
  // Indexed by Side. An empty side carries no mark, which the loader reads as 0 on both ends.
  std::array<std::vector<MarkRun>, 4> runs;
  const std::vector<MarkRun>& side(Side s) const { return runs[static_cast<int>(s)]; }
};

// Where a picture (or one cell of a sheet) comes from: an SVG file of the art folder or a painter.
struct ArtSource {
  std::string svg;       // file name inside the art folder
  std::string painter;   // name of a built-in painter
  int argument = 0;      // handed to the painter (a sheet's cell index when not given)
  bool hasArgument = false;
  bool isSvg() const { return !svg.empty(); }
};

struct SheetGrid {
  int columns = 1;
  int rows = 1;
  PointSize cell;
  // One source per cell, row by row; empty when the entry's own source spans the whole sheet.
  std::vector<ArtSource> cells;
};

struct ArtEntry {
  std::string name;                  // base name: files are name_Nx.png
  std::optional<ArtSource> source;   // absent only for a sheet whose cells all have sources
  PointSize size;                    // whole picture in points (a sheet: columns × cell)
  std::optional<NinePatchMarks> ninePatch;
  std::optional<SheetGrid> grid;
  // Points of extra canvas the source draws around the picture and the tool cuts away: filters that
  // look at neighbours (lighting, blur) then see the repeating pattern across a tile's edges.
  double bleed = 0;
  std::string description;           // canonical text of the entry, part of its render signature
  // Every SVG file the entry reads.
  std::vector<std::string> svgFiles() const;
};

// One density the device classes ask for: file suffix N, the scale the loader shows it at, how
// large that class lays out a point of the manifest (the 6 Plus class is wider than the others,
// the 320-point phones narrower), and the bundle folder its files go to (empty: the bundle itself).
// Classes that share a suffix but not a layout width keep their files apart in folders.
struct Density {
  int suffix = 2;
  int scale = 2;
  double factor = 1.0;
  std::string folder;
};

class ArtManifest {
 public:
  // Reads and validates a manifest; nullopt with a message naming the fault on any damage.
  static std::optional<ArtManifest> load(const std::filesystem::path& file, std::string& error);
  static std::optional<ArtManifest> parse(std::string_view text, std::string& error);

  const std::vector<Density>& densities() const { return mDensities; }
  const std::vector<ArtEntry>& entries() const { return mEntries; }
  // Canonical text of the density table, part of every render signature.
  const std::string& densityDescription() const { return mDensityDescription; }

  static std::string fileName(const std::string& name, const Density& density);
  // The file's place in the bundle: "folder/name_Nx.png", or the file name for the bundle itself.
  static std::string bundlePath(const std::string& name, const Density& density);
  // Base names and source files become file names: plain names only, never paths.
  static bool isSafeName(std::string_view name);
  static bool isSafeFileName(std::string_view name);
  // A bundle path as bundlePath makes them: a safe file name, at most one safe folder above it.
  static bool isSafeBundlePath(std::string_view path);

 private:
  std::vector<Density> mDensities;
  std::vector<ArtEntry> mEntries;
  std::string mDensityDescription;
};

}  // namespace artwork
