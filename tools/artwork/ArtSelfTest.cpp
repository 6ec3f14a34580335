// Each check states the numbers the image loader must read, worked out by hand, not by the layout.
#include "ArtSelfTest.h"

#include "ArtBuilder.h"
#include "ArtManifest.h"
#include "ArtRenderer.h"
#include "NinePatchMarkers.h"
#include "PixelLayout.h"
#include "PngFile.h"
#include "RenderCache.h"

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace artwork {
namespace {

using Quad = std::array<double, 4>;

// The density list that test manifests get by default. Its order matters, because tests index it:
// [0] is the plain 2x density, [1] the wider class with suffix 4, [2] the narrower class in folder
// w320. Suffix 4 goes with scale 3, so a file named _4x holds three pixels for a point. Two
// densities share suffix 2 and differ in folder. Adding or reordering one changes the picture
// counts in incrementalBuilds and the indexes used elsewhere.
const char* kDensities = R"(<key>densities</key><array>
  <dict><key>suffix</key><integer>2</integer><key>scale</key><integer>2</integer><key>factor</key><real>1</real></dict>
  <dict><key>suffix</key><integer>4</integer><key>scale</key><integer>3</integer><key>factor</key><real>1.104</real></dict>
  <dict><key>suffix</key><integer>2</integer><key>scale</key><integer>2</integer><key>factor</key><real>0.8533333333333334</real>
    <key>folder</key><string>w320</string></dict>
</array>)";

// Both arguments are XML fragments pasted in unescaped, so a test can break a manifest at one
// exact spot. An empty densities argument leaves the whole key out, which is how the "no
// densities" case is made.
std::string manifestText(const std::string& images, const std::string& densities = kDensities) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + densities +
         "<key>images</key><array>" + images + "</array></dict></plist>\n";
}

// Writes four numbers as a plist array. Slots 0 and 2 are the two ends along the width, slots 1
// and 3 the two ends along the height, the same order in which capSizes and contentSizes return
// them. The stream prints six significant digits, enough for the small whole numbers used here.
std::string quad(const Quad& q) {
  std::ostringstream s;
  s << "<array>";
  for (double v : q) s << "<real>" << v << "</real>";
  s << "</array>";
  return s.str();
}

// The readable twin of quad(), used in failure messages to show what was read back.
std::string text(const Quad& q) {
  std::ostringstream s;
  s << '[' << q[0] << ", " << q[1] << ", " << q[2] << ", " << q[3] << ']';
  return s.str();
}

// Counts failed expectations and goes on, so one run reports as many problems as it can. It keeps
// a reference to the stream, which must outlive it.
class Checks {
 public:
  explicit Checks(std::ostream& err) : mErr(err) {}
  // Does not stop the caller: a test whose next step needs the checked value has to test it again
  // and return or continue. The message is built before the call even when the check passes, so
  // its expression must be valid in both cases.
  void expect(bool ok, const std::string& what) {
    if (!ok) {
      mErr << "self-test: " << what << '\n';
      ++mFailures;
    }
  }
  int failures() const { return mFailures; }

 private:
  std::ostream& mErr;
  int mFailures = 0;
};

// Read-back sizes are pixels divided by the scale, hence a tolerance instead of ==. One pixel is
// at least a third of a point at the scales used here, so 1e-9 cannot hide a mark that is off by a
// pixel.
bool same(const Quad& a, const Quad& b) {
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(a[i] - b[i]) > 1e-9) return false;
  }
  return true;
}

// One row of the ring table. The suffix and the folder together pick the density, since suffix 2
// alone fits two of them. The sizes are literals rather than results of PixelLayout, so a mistake
// in the layout cannot confirm itself.
struct RingCase {
  const char* what;
  std::string ninePatch;   // the entry's ninePatch dictionary body
  int suffix;              // density to look at
  std::string folder;      // and its bundle folder
  int width, height;       // expected pixel size, ring included
  Quad caps, content;      // expected read-back in points
  std::vector<PixelRun> topRuns;  // expected marks of the top row, empty: not looked at
};

// Draws a nine-patch with an opaque painter over its whole area and reads its ring back from the
// PNG file, as the application's loader would.
void ringRoundTrips(const std::filesystem::path& scratch, Checks& c) {
  // How the numbers come about: points times factor, rounded to whole points, times scale, plus 2
  // pixels of ring. For the wider class 40 x 1.104 = 44.16 gives 44 points, 132 pixels and a width
  // of 134; a cap of 12 gives 13.248, so 13 points or 39 pixels. Runs are half-open and count from
  // the first pixel inside the ring: with caps of 13 points the middle is 39 to 132 - 39 = 93.
  const std::vector<RingCase> cases = {
      {"plain caps and content at 2x",
       "<key>caps</key>" + quad({12, 10, 12, 10}) + "<key>content</key>" + quad({8, 6, 8, 6}), 2, "", 82, 62,
       {12, 10, 12, 10}, {8, 6, 8, 6}, {{24, 56}}},
      {"caps snap to whole points of the wider class",
       "<key>caps</key>" + quad({12, 10, 12, 10}) + "<key>content</key>" + quad({8, 6, 8, 6}), 4, "", 134, 101,
       {13, 11, 13, 11}, {9, 7, 9, 7}, {{39, 93}}},
      // 40 x 30 points are 34 x 26 of the 320-point class; 12 points of cap are 10 there, 8 are 7.
      {"caps snap to whole points of the narrower class",
       "<key>caps</key>" + quad({12, 10, 12, 10}) + "<key>content</key>" + quad({8, 6, 8, 6}), 2, "w320", 70, 54,
       {10, 9, 10, 9}, {7, 5, 7, 5}, {{20, 48}}},
      {"zero caps mark from the pixel after the corner", "<key>caps</key>" + quad({0, 0, 0, 0}), 2, "", 82, 62,
       {0, 0, 0, 0}, {0, 0, 0, 0}, {{0, 80}}},
      {"an unmarked side reads 0", "<key>content</key>" + quad({5, 0, 7, 0}), 2, "", 82, 62, {0, 0, 0, 0},
       {5, 0, 7, 0}, {}},
      {"runs: corner, filler, gap, filler",
       "<key>top</key><array><array><real>6</real><real>10</real></array>"
       "<array><real>16</real><real>34</real></array></array>",
       2, "", 82, 62, {6, 0, 6, 0}, {0, 0, 0, 0}, {{12, 20}, {32, 68}}},
  };
  ArtRenderer renderer(scratch);
  for (size_t i = 0; i < cases.size(); ++i) {
    const RingCase& rc = cases[i];
    // The index in the name gives each case its own file in the shared scratch folder, so a case
    // cannot read a picture left by the one before it.
    std::string entry = "<dict><key>name</key><string>ring_" + std::to_string(i) +
                        "_ninepatch</string><key>painter</key><string>led_dot_matrix</string>"
                        "<key>size</key><array><integer>40</integer><integer>30</integer></array>"
                        "<key>ninePatch</key><dict>" + rc.ninePatch + "</dict></dict>";
    std::string error;
    auto m = ArtManifest::parse(manifestText(entry), error);
    c.expect(m.has_value(), std::string(rc.what) + ": manifest refused: " + error);
    if (!m) continue;
    // Points at an element inside m, so it stays valid just as long as m does, which is to the end
    // of this pass of the loop. The loop below binds by reference for the same reason: the address
    // of a copy would dangle.
    const Density* d = nullptr;
    for (const auto& dd : m->densities()) {
      if (dd.suffix == rc.suffix && dd.folder == rc.folder) d = &dd;
    }
    if (!d) continue;
    auto file = scratch / ArtManifest::fileName(m->entries()[0].name, *d);
    c.expect(renderer.write(m->entries()[0], *d, file, error), std::string(rc.what) + ": " + error);
    auto header = PngFile::header(file);
    c.expect(header && header->isRgba8(), std::string(rc.what) + ": not an 8-bit RGBA PNG");
    // From here on the checks work on the decoded file rather than the drawn surface, so the PNG
    // writing is tested along with the drawing.
    auto img = PngFile::alpha(file);
    if (!img) {
      c.expect(false, std::string(rc.what) + ": unreadable");
      continue;
    }
    c.expect(img->width == rc.width && img->height == rc.height,
             std::string(rc.what) + ": size " + std::to_string(img->width) + " x " + std::to_string(img->height));
    // Run before the sizes are trusted: picture pixels in the ring could be taken for marks and
    // would shift the caps and content read below.
    c.expect(NinePatchMarkers::strayRingPixels(*img) == 0, std::string(rc.what) + ": picture leaked into the ring");
    Quad caps = NinePatchMarkers::capSizes(*img, d->scale);
    Quad content = NinePatchMarkers::contentSizes(*img, d->scale);
    c.expect(same(caps, rc.caps), std::string(rc.what) + ": caps " + text(caps));
    c.expect(same(content, rc.content), std::string(rc.what) + ": content " + text(content));
    // Cap sizes depend on where the first mark starts and the last one ends, so a gap between two
    // runs is invisible to them. In the last case 12-20 and 32-68 give caps of 6 and 6, just as a
    // single run 12-68 would; comparing the runs themselves tells the two apart.
    if (!rc.topRuns.empty()) {
      auto runs = NinePatchMarkers::readRuns(*img);
      c.expect(runs[0] == rc.topRuns, std::string(rc.what) + ": top row runs differ");
    }
    // The picture itself fills the inside: an opaque painter leaves no hole next to the ring.
    c.expect(img->at(1, 1) == 255 && img->at(img->width - 2, img->height - 2) == 255,
             std::string(rc.what) + ": picture does not reach the ring");
  }
}

// The loader's arithmetic on a ring drawn by hand: at scale 2 a first mark at x = 11 is a 5-point
// cap, and a row without marks gives 0 on both ends.
void handMadeRing(Checks& c) {
  // Builds the image without a renderer or a file, which tests the reader apart from the code that
  // draws rings. Alpha holds one byte for each pixel, row by row, so 30 x 10 needs 300 and an
  // index below 30 is the top row.
  AlphaImage img;
  img.width = 30;
  img.height = 10;
  img.alpha.assign(300, 0);
  // Marks x = 11 to 18. The inside runs from x = 1 to 28, so 10 clear pixels lie before the marks
  // and 28 - 18 = 10 after them, which is 5 points at each end at scale 2.
  for (int x = 11; x <= 18; ++x) img.alpha[x] = 255;
  Quad caps = NinePatchMarkers::capSizes(img, 2.0);
  c.expect(same(caps, {5, 0, 5, 0}), "hand-made ring: caps " + text(caps));
  // Content is read from the other two sides of the ring, which carry no marks here, so the top
  // marks must not show up in it.
  Quad content = NinePatchMarkers::contentSizes(img, 2.0);
  c.expect(same(content, {0, 0, 0, 0}), "hand-made ring: content " + text(content));
  // Expecting exactly 1 also proves that the eight fully opaque marks and the clear pixels are not
  // counted as stray.
  img.alpha[0] = 128;  // a half-covered corner is picture that leaked into the ring
  c.expect(NinePatchMarkers::strayRingPixels(img) == 1, "hand-made ring: stray corner not found");
}

// Feeds the parser one fault at a time and demands a refusal with a message, then checks that a
// sound manifest is still accepted, so a parser that refuses everything would fail too.
void damagedManifests(Checks& c) {
  // A valid entry. Cases that damage the densities reuse it, so the refusal cannot come from the
  // image part.
  const std::string ok = "<dict><key>name</key><string>a</string><key>painter</key><string>led_dot_matrix</string>"
                         "<key>size</key><array><integer>4</integer><integer>4</integer></array></dict>";
  struct Bad {
    const char* what;
    std::string text;
  };
  // Some cases sit right on a limit. The truncated text ends after 120 characters, inside the
  // first density and before any image. Caps of 10 and 10 on a picture 20 wide leave no column to
  // stretch, so a sum equal to the width is already too much. A 2 x 1 grid needs two cells and
  // gets one. A suffix may repeat across folders but not within one, with or without a folder
  // name.
  const std::vector<Bad> bad = {
      {"empty file", ""},
      {"not a property list", "\x89PNG garbage \x01\x02"},
      {"root is an array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
      {"truncated", manifestText(ok).substr(0, 120)},
      {"no densities", manifestText(ok, "")},
      {"density suffix twice",
       manifestText(ok, "<key>densities</key><array><dict><key>suffix</key><integer>2</integer><key>scale</key>"
                        "<integer>2</integer></dict><dict><key>suffix</key><integer>2</integer><key>scale</key>"
                        "<integer>3</integer></dict></array>")},
      {"density folder is a path",
       manifestText(ok, "<key>densities</key><array><dict><key>suffix</key><integer>2</integer><key>scale</key>"
                        "<integer>2</integer><key>folder</key><string>../w320</string></dict></array>")},
      {"density folder two levels deep",
       manifestText(ok, "<key>densities</key><array><dict><key>suffix</key><integer>2</integer><key>scale</key>"
                        "<integer>2</integer><key>folder</key><string>a/b</string></dict></array>")},
      {"density folder not a string",
       manifestText(ok, "<key>densities</key><array><dict><key>suffix</key><integer>2</integer><key>scale</key>"
                        "<integer>2</integer><key>folder</key><integer>320</integer></dict></array>")},
      {"density suffix twice in one folder",
       manifestText(ok, "<key>densities</key><array><dict><key>suffix</key><integer>2</integer><key>scale</key>"
                        "<integer>2</integer><key>folder</key><string>w320</string></dict><dict><key>suffix</key>"
                        "<integer>2</integer><key>scale</key><integer>2</integer><key>factor</key><real>0.9</real>"
                        "<key>folder</key><string>w320</string></dict></array>")},
      {"density scale as text",
       manifestText(ok, "<key>densities</key><array><dict><key>suffix</key><integer>2</integer><key>scale</key>"
                        "<string>2</string></dict></array>")},
      {"negative size", manifestText("<dict><key>name</key><string>a</string><key>painter</key><string>p</string>"
                                     "<key>size</key><array><integer>-4</integer><integer>4</integer></array></dict>")},
      {"huge size", manifestText("<dict><key>name</key><string>a</string><key>painter</key><string>p</string>"
                                 "<key>size</key><array><real>1e308</real><integer>4</integer></array></dict>")},
      {"size as text", manifestText("<dict><key>name</key><string>a</string><key>painter</key><string>p</string>"
                                    "<key>size</key><string>4 4</string></dict>")},
      {"source leaves the art folder",
       manifestText("<dict><key>name</key><string>a</string><key>source</key><string>../../etc/x.svg</string>"
                    "<key>size</key><array><integer>4</integer><integer>4</integer></array></dict>")},
      {"source climbs out of its subfolder",
       manifestText("<dict><key>name</key><string>a</string><key>source</key><string>kit/../../x.svg</string>"
                    "<key>size</key><array><integer>4</integer><integer>4</integer></array></dict>")},
      {"absolute source", manifestText("<dict><key>name</key><string>a</string><key>source</key><string>/tmp/x.svg"
                                       "</string><key>size</key><array><integer>4</integer><integer>4</integer>"
                                       "</array></dict>")},
      {"name is a path", manifestText("<dict><key>name</key><string>../a</string><key>painter</key><string>p</string>"
                                      "<key>size</key><array><integer>4</integer><integer>4</integer></array></dict>")},
      {"same name twice", manifestText(ok + ok)},
      {"caps wider than the picture",
       manifestText("<dict><key>name</key><string>a</string><key>painter</key><string>p</string>"
                    "<key>size</key><array><integer>20</integer><integer>20</integer></array>"
                    "<key>ninePatch</key><dict><key>caps</key>" + quad({10, 2, 10, 2}) + "</dict></dict>")},
      {"runs out of order",
       manifestText("<dict><key>name</key><string>a</string><key>painter</key><string>p</string>"
                    "<key>size</key><array><integer>20</integer><integer>20</integer></array>"
                    "<key>ninePatch</key><dict><key>top</key><array><array><real>8</real><real>12</real></array>"
                    "<array><real>2</real><real>4</real></array></array></dict></dict>")},
      {"sheet with the wrong number of cells",
       manifestText("<dict><key>name</key><string>a</string><key>grid</key><dict><key>columns</key><integer>2"
                    "</integer><key>rows</key><integer>1</integer><key>cell</key><array><integer>4</integer>"
                    "<integer>4</integer></array><key>cells</key><array><string>x.svg</string></array></dict></dict>")},
      {"sheet that is also a nine-patch",
       manifestText("<dict><key>name</key><string>a</string><key>painter</key><string>p</string><key>grid</key>"
                    "<dict><key>columns</key><integer>2</integer><key>rows</key><integer>1</integer><key>cell</key>"
                    "<array><integer>4</integer><integer>4</integer></array></dict><key>ninePatch</key><dict/></dict>")},
      {"source and painter at once",
       manifestText("<dict><key>name</key><string>a</string><key>painter</key><string>p</string><key>source</key>"
                    "<string>a.svg</string><key>size</key><array><integer>4</integer><integer>4</integer></array></dict>")},
  };
  // The error string is new for each case, so a message left by an earlier one cannot pass for
  // this one's.
  for (const Bad& b : bad) {
    std::string error;
    auto m = ArtManifest::parse(b.text, error);
    c.expect(!m.has_value() && !error.empty(), std::string("damaged manifest accepted: ") + b.what);
  }
  std::string error;
  auto m = ArtManifest::parse(manifestText("<dict><key>name</key><string>tile_x.png</string><key>painter</key>"
                                           "<string>led_dot_matrix</string><key>size</key><array><integer>4</integer>"
                                           "<integer>4</integer></array></dict>"),
                              error);
  // Starts with m so that a refused manifest is reported as a failure instead of being
  // dereferenced.
  c.expect(m && m->entries()[0].name == "tile_x", "a name given with .png is not its base name: " + error);
  // One suffix may serve two layout widths when their files live apart.
  c.expect(m && m->densities().size() == 3 && ArtManifest::bundlePath("tile_x", m->densities()[0]) == "tile_x_2x.png" &&
               ArtManifest::bundlePath("tile_x", m->densities()[2]) == "w320/tile_x_2x.png",
           "a density's folder does not lead its files");
}

// Replaces the whole file. The stream closes when the function returns, so a build started right
// afterwards reads the full text. The folder must exist already, since opening a stream does not
// create it.
void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::trunc);
  out << text;
}

// One rectangle covering the full 10 x 8 points, so each pixel of the drawn picture should be
// opaque and of this colour. The size has to agree with the size or cell given in the manifest
// that uses it.
std::string svg(const char* colour) {
  return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"8\">"
                     "<rect width=\"10\" height=\"8\" fill=\"") + colour + "\"/></svg>";
}

// Red channel of a pixel of a drawn picture (opaque test art: no premultiplication to undo).
int redAt(cairo_surface_t* s, int x, int y) {
  // Rows lie stride bytes apart, which may be more than four times the width, so the row is found
  // in bytes and only then read as 32-bit pixels. Each pixel is a native-endian word with alpha in
  // the top byte and red in bits 16 to 23, so the shift works on either byte order.
  const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
  return static_cast<int>((reinterpret_cast<const std::uint32_t*>(row)[x] >> 16) & 0xFF);
}

// Alpha is the top byte of the word, and because the word is unsigned the shift brings in zeros:
// full cover reads 255, not -1.
int alphaAt(cairo_surface_t* s, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
  return static_cast<int>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
}

// Sheet cells snap to whole points of each class, and each cell's art fills exactly its cell: the
// views cut cells at W / columns, so one pixel of a neighbour would show at a cell's edge.
void sheetCells(const std::filesystem::path& scratch, Checks& c) {
  // The reds rise by 0x20 from 0x10, so the colour expected in cell i is 0x10 + 0x20 * i, and a
  // blend of two neighbours matches neither.
  const char* reds[6] = {"#100000", "#300000", "#500000", "#700000", "#900000", "#b00000"};
  std::string cells;
  // The files are listed in index order and the grid is filled row by row, so with three columns
  // cell 4 is the middle one of the second row.
  for (int i = 0; i < 6; ++i) {
    writeFile(scratch / ("cell" + std::to_string(i) + ".svg"), svg(reds[i]));
    cells += "<string>cell" + std::to_string(i) + ".svg</string>";
  }
  std::string error;
  // The entry has no size key: a sheet's size follows from its grid, three cells across and two
  // down.
  auto m = ArtManifest::parse(manifestText("<dict><key>name</key><string>sheet</string><key>grid</key><dict>"
                                           "<key>columns</key><integer>3</integer><key>rows</key><integer>2</integer>"
                                           "<key>cell</key><array><integer>10</integer><integer>8</integer></array>"
                                           "<key>cells</key><array>" + cells + "</array></dict></dict>"),
                              error);
  c.expect(m.has_value(), "sheet manifest refused: " + error);
  if (!m) return;
  ArtRenderer renderer(scratch);
  for (const Density& d : m->densities()) {
    SurfacePtr s = renderer.draw(m->entries()[0], d, error);
    c.expect(s != nullptr, "sheet not drawn: " + error);
    if (!s) continue;
    // 10 x 8 points: 20 x 16 pixels at 2x; 11 x 9 points of the wider class, 33 x 27 pixels, at 4x;
    // 9 x 7 points of the narrower class, 18 x 14 pixels, in its folder.
    const bool narrow = d.folder == "w320";
    // Expected cell size in pixels. The folder is tested first because the narrower class also has
    // suffix 2 and would otherwise be taken for the plain 2x density.
    const int cw = narrow ? 18 : d.suffix == 2 ? 20 : 33, ch = narrow ? 14 : d.suffix == 2 ? 16 : 27;
    const std::string where = ArtManifest::bundlePath("sheet", d);
    c.expect(cairo_image_surface_get_width(s.get()) == 3 * cw && cairo_image_surface_get_height(s.get()) == 2 * ch,
             "sheet of the wrong size: " + where);
    // The corner positions below are worked out from cw, so a sheet of another width is reported
    // once and not sampled.
    if (cairo_image_surface_get_width(s.get()) != 3 * cw) continue;
    bool exact = true;
    for (int i = 0; i < 6; ++i) {
      // Looks at the four corner pixels of each cell, where a neighbour or a soft edge would show
      // first. At 2x, cell 4 starts at (20, 16), so the pixels are (20, 16), (39, 16), (20, 31)
      // and (39, 31), and red must be 0x90 in each. Alpha is checked as well, since a half-covered
      // edge pixel would be less than opaque.
      int x0 = (i % 3) * cw, y0 = (i / 3) * ch, want = 0x10 + 0x20 * i;
      for (auto [x, y] : {std::pair{x0, y0}, {x0 + cw - 1, y0}, {x0, y0 + ch - 1}, {x0 + cw - 1, y0 + ch - 1}}) {
        if (redAt(s.get(), x, y) != want || alphaAt(s.get(), x, y) != 255) exact = false;
      }
    }
    c.expect(exact, "sheet cells bleed into each other: " + where);
  }
}

// A nine-patch's corner art lands exactly inside its snapped cap: a 12-point corner square with a
// 12-point cap covers 13 whole points (39 pixels) of the wider class, not 39.6 pixels.
void capsHoldTheirCorners(const std::filesystem::path& scratch, Checks& c) {
  // Outside the 12 x 10 corner the picture is transparent, so alpha alone shows where the art
  // ends.
  writeFile(scratch / "corner.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
            "<rect width=\"12\" height=\"10\" fill=\"#fff\"/></svg>");
  std::string error;
  auto m = ArtManifest::parse(manifestText("<dict><key>name</key><string>corner_ninepatch</string><key>source</key>"
                                           "<string>corner.svg</string><key>size</key><array><integer>40</integer>"
                                           "<integer>30</integer></array><key>ninePatch</key><dict><key>caps</key>" +
                                           quad({12, 10, 12, 10}) + "</dict></dict>"),
                              error);
  c.expect(m.has_value(), "corner manifest refused: " + error);
  if (!m) return;
  // Index 1 is the wider class with scale 3, where 12 x 1.104 = 13.248 is not a whole number of
  // points and the snapping matters.
  SurfacePtr s = ArtRenderer(scratch).draw(m->entries()[0], m->densities()[1], error);
  c.expect(s != nullptr, "corner not drawn: " + error);
  if (!s) return;
  // The drawn picture includes the ring, so the inside starts at pixel 1. A cap of 13 points is 39
  // pixels, columns 1 to 39, and column 40 must be clear. Down the side 10 points become 11, or 33
  // pixels: row 33 is filled and row 34 clear.
  c.expect(alphaAt(s.get(), 39, 1) == 255 && alphaAt(s.get(), 40, 1) == 0 && alphaAt(s.get(), 1, 33) == 255 &&
               alphaAt(s.get(), 1, 34) == 0,
           "corner art does not end where the cap ends");
}

// Rebuilds draw only what changed, and pictures of entries that left the manifest leave the bundle.
void incrementalBuilds(const std::filesystem::path& scratch, Checks& c) {
  // The steps below form one story over the same art folder, bundle and cache: each build starts
  // from what the one before left on disk. Moving, adding or dropping a step changes the counts
  // expected after it.
  const auto art = scratch / "art", out = scratch / "bundle";
  std::filesystem::create_directories(art);
  // Two entries at three densities make six pictures, the total behind the counts below.
  const std::string two = "<dict><key>name</key><string>one</string><key>source</key><string>one.svg</string>"
                          "<key>size</key><array><integer>10</integer><integer>8</integer></array></dict>"
                          "<dict><key>name</key><string>two</string><key>source</key><string>two.svg</string>"
                          "<key>size</key><array><integer>10</integer><integer>8</integer></array></dict>";
  writeFile(art / "manifest.plist", manifestText(two));
  writeFile(art / "one.svg", svg("#336699"));
  writeFile(art / "two.svg", svg("#996633"));
  BuildOptions options{art / "manifest.plist", {}, out, scratch / "cache.txt", 2};
  // Collects the output of all the builds in this test, so a message that quotes it also shows the
  // earlier runs.
  std::ostringstream log;
  // Makes a new ArtBuilder for each run, so no builder object carries knowledge from one run to
  // the next; what was drawn before has to be found on disk. The options are captured by reference
  // and stay the same throughout.
  auto build = [&] { return ArtBuilder(options).run(log, log); };
  // A missing or unreadable file counts as the wrong size, so this also serves as an existence
  // check.
  auto pixelSize = [&](const char* file, int width, int height) {
    auto header = PngFile::header(out / file);
    return header && header->width == width && header->height == height;
  };

  BuildResult r = build();
  c.expect(r.ok() && r.drawn == 6 && r.upToDate == 0, "first build does not draw everything: " + log.str());
  // The same file name at the same suffix, once for each layout width.
  c.expect(pixelSize("one_2x.png", 20, 16) && pixelSize("w320/one_2x.png", 18, 14),
           "10 x 8 points are not 20 x 16 pixels in the bundle and 18 x 14 in its w320 folder");
  r = build();
  c.expect(r.ok() && r.drawn == 0 && r.upToDate == 6, "unchanged build draws again: " + log.str());
  // The new colour is as long as the old one, so the file keeps its length and the change has to
  // be noticed by something other than size. Three densities of this entry are redrawn and the
  // three of the other stay.
  writeFile(art / "two.svg", svg("#aa2222"));
  r = build();
  c.expect(r.ok() && r.drawn == 3 && r.upToDate == 3, "an edited source does not redraw just its picture");
  // Sources, manifest and cache are left alone here, so a builder that trusted its cache without
  // looking for the file would draw nothing. One file is deleted at the root and one in the
  // density's folder.
  std::filesystem::remove(out / "one_4x.png");
  std::filesystem::remove(out / "w320" / "one_2x.png");
  r = build();
  c.expect(r.ok() && r.drawn == 2, "a deleted picture is not drawn again");
  c.expect(pixelSize("one_4x.png", 33, 27), "10 x 8 points at the 4x density is not 33 x 27");

  // Cuts the text after the first closing dict tag, whose length is 7. This keeps the first entry
  // whole because an entry here has no dictionary nested in it.
  writeFile(art / "manifest.plist", manifestText(two.substr(0, two.find("</dict>") + 7)));
  r = build();
  // The three removed files are the dropped entry's, one for each density.
  c.expect(r.ok() && r.removed == 3 && !std::filesystem::exists(out / "two_2x.png") &&
               !std::filesystem::exists(out / "w320" / "two_2x.png"),
           "pictures of a removed entry stay in the bundle");

  // A density that leaves the manifest takes its files and its emptied folder along.
  const std::string rootOnly = "<key>densities</key><array><dict><key>suffix</key><integer>2</integer><key>scale</key>"
                               "<integer>2</integer></dict></array>";
  // With just the plain 2x density left, the remaining entry loses its 4x file and its w320 file,
  // hence two removals, while one_2x.png has to survive.
  writeFile(art / "manifest.plist", manifestText(two.substr(0, two.find("</dict>") + 7), rootOnly));
  r = build();
  c.expect(r.ok() && r.removed == 2 && !std::filesystem::exists(out / "w320") &&
               std::filesystem::exists(out / "one_2x.png"),
           "a removed density leaves its pictures or its folder behind");
  writeFile(art / "manifest.plist", manifestText(two.substr(0, two.find("</dict>") + 7)));
  r = build();
  // The two pictures drawn are the ones just removed; the plain 2x file is still up to date.
  c.expect(r.ok() && r.drawn == 2 && pixelSize("w320/one_2x.png", 18, 14), "a density's folder is not made again");

  // A source of another size than the manifest says fails that picture alone, without a crash.
  writeFile(art / "one.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"8\"/>");
  r = build();
  c.expect(!r.ok() && r.failed == 3, "a source of the wrong size is accepted");
  // Ends inside the opening tag, so it is not well-formed XML, unlike the step before, where the
  // file is sound and its size is wrong.
  writeFile(art / "one.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"");
  r = build();
  c.expect(!r.ok() && r.failed == 3, "a broken source is accepted");
}

// The cache names the files a rebuild may delete: a damaged one must not reach outside the bundle.
void damagedCache(const std::filesystem::path& scratch, Checks& c) {
  const auto file = scratch / "damaged-cache.txt";
  // Each line is a path and a signature. Two may stay: a file at the root and one a single folder
  // down. The others climb out, start at the root of the file system, go two folders deep, begin
  // with a dot or lack a signature.
  writeFile(file,
            "../outside_2x.png 1\n/etc/passwd 2\nw320/../../x_2x.png 3\na/b/c_2x.png 4\n.hidden 5\n"
            "w320/kept_2x.png 6\nkept_4x.png 7\nno-signature\n");
  const RenderCache cache = RenderCache::load(file);
  // The count proves that the other six lines were dropped, and the two lookups prove that bad
  // lines above do not cost the good ones below.
  c.expect(cache.entries().size() == 2 && cache.matches("w320/kept_2x.png", "6") && cache.matches("kept_4x.png", "7"),
           "a damaged cache keeps paths outside the bundle or drops good ones");
}

}  // namespace

// The tests share the scratch folder and the failure counter but keep to different file names
// there, so none depends on another. The folder has to be made first, because most of them write
// into it directly. Returns 0 when each expectation held.
int ArtSelfTest::run(const std::filesystem::path& scratch, std::ostream& err) {
  Checks c(err);
  std::error_code ec;
  std::filesystem::create_directories(scratch, ec);
  ringRoundTrips(scratch, c);
  handMadeRing(c);
  sheetCells(scratch, c);
  capsHoldTheirCorners(scratch, c);
  damagedManifests(c);
  incrementalBuilds(scratch, c);
  damagedCache(scratch, c);
  return c.failures();
}

}  // namespace artwork
