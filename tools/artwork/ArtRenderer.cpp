// Piece by piece: each piece of the snapped layout maps its points onto its own pixels.
#include "ArtRenderer.h"

#include "NinePatchMarkers.h"
#include "PainterRegistry.h"
#include "SvgDocument.h"

#include <cmath>
#include <map>
#include <system_error>
#include <unistd.h>

namespace artwork {
namespace {

// Draws one manifest entry at one density into a Cairo image surface and stores it as a PNG.
// ArtRenderer::write calls draw, which gets a PixelLayout, loads and checks the entry's sources in
// a SourceSet, and then draws either piece by piece or, for an entry with bleed, through
// drawBleeding. Nine-patch marks go straight into the pixels after the drawing is done. SourceSet
// and the functions around it share the caller's error string, so an inner message is extended on
// the way out with the picture it concerns.
struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// The loaded sources of one entry: documents by file name, checked against their manifest size.
class SourceSet {
 public:
  // Keeps a reference to the caller's string, so the set must not outlive it. It is also why the
  // const draw() can still report an error.
  SourceSet(const std::filesystem::path& artDir, std::string& error) : mArtDir(artDir), mError(error) {}

  // Must succeed for a source before draw() is called with it, since draw() looks up painters and
  // documents without checking that they exist.
  bool add(const ArtSource& s, const PointSize& expected, const std::string& where) {
    if (!s.isSvg()) {
      if (!PainterRegistry::find(s.painter)) {
        std::string known;
        for (const auto& n : PainterRegistry::names()) known += (known.empty() ? "" : ", ") + n;
        mError = where + ": no painter named " + s.painter + " (known: " + known + ")";
        return false;
      }
      return true;
    }
    // A file shared by several cells is opened once, but its size is checked for each use because
    // the expected size may differ.
    if (mDocs.count(s.svg)) return checkSize(s.svg, expected, where);
    std::string err;
    auto doc = SvgDocument::open(mArtDir / s.svg, err);
    if (!doc) {
      mError = where + ": " + err;
      return false;
    }
    mDocs.emplace(s.svg, std::move(doc));
    return checkSize(s.svg, expected, where);
  }

  bool draw(cairo_t* cr, const ArtSource& s, const PointSize& size, int argument) const {
    if (!s.isSvg()) {
      PainterRegistry::find(s.painter)(cr, size.width, size.height, argument);
      return true;
    }
    std::string err;
    if (!mDocs.at(s.svg)->render(cr, size.width, size.height, err)) {
      mError = s.svg + ": " + err;
      return false;
    }
    return true;
  }

 private:
  // A source drawn at another size than it was written for would be silently distorted.
  bool checkSize(const std::string& file, const PointSize& expected, const std::string& where) {
    auto size = mDocs.at(file)->size();
    if (!size) {
      mError = where + ": " + file + " has neither a size nor a viewBox";
      return false;
    }
    // The tolerance of 0.01 points allows for rounding in the SVG's own numbers.
    if (std::fabs(size->width - expected.width) > 0.01 || std::fabs(size->height - expected.height) > 0.01) {
      mError = where + ": " + file + " is " + std::to_string(size->width) + " x " +
               std::to_string(size->height) + " but the manifest asks for " + std::to_string(expected.width) +
               " x " + std::to_string(expected.height);
      return false;
    }
    return true;
  }

  std::filesystem::path mArtDir;
  std::string& mError;
  std::map<std::string, std::unique_ptr<SvgDocument>> mDocs;
};

// librsvg clips filters to the surface, so a bleeding picture is drawn on a larger one, its
// margins holding the bleed, and the middle is cut out.
SurfacePtr drawBleeding(const ArtEntry& entry, const PixelLayout& layout, const SourceSet& sources,
                        const std::string& where, std::string& error) {
  const double kx = layout.innerWidth() / entry.size.width, ky = layout.innerHeight() / entry.size.height;
  // Margins are rounded up to whole pixels so the cut below needs no resampling. With 2 pixels per
  // point, a bleed of 5.25 points needs 10.5 pixels and gets 11.
  const int mx = static_cast<int>(std::ceil(entry.bleed * kx)), my = static_cast<int>(std::ceil(entry.bleed * ky));
  SurfacePtr big(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.innerWidth() + 2 * mx,
                                            layout.innerHeight() + 2 * my));
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width(), layout.height()));
  if (cairo_surface_status(big.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = where + ": cannot make the drawing surfaces";
    return nullptr;
  }
  {
    std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(big.get()));
    // Together these three steps put the source point (bleed, bleed) exactly on pixel (mx, my),
    // where the picture proper begins. In the example above, the source's own edge lands at pixel
    // 0.5.
    cairo_translate(cr.get(), mx, my);
    cairo_scale(cr.get(), kx, ky);
    cairo_translate(cr.get(), -entry.bleed, -entry.bleed);
    PointSize whole{entry.size.width + 2 * entry.bleed, entry.size.height + 2 * entry.bleed};
    if (!sources.draw(cr.get(), *entry.source, whole, entry.source->argument)) {
      error = where + ": " + error;
      return nullptr;
    }
  }
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
  // Copies colour and alpha as they are instead of blending them onto the new surface.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), big.get(), -mx, -my);
  cairo_paint(cr.get());
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    error = where + ": " + cairo_status_to_string(cairo_status(cr.get()));
    return nullptr;
  }
  cr.reset();
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace

SurfacePtr ArtRenderer::draw(const ArtEntry& entry, const Density& density, std::string& error) const {
  auto layout = PixelLayout::make(entry, density, error);
  if (!layout) return nullptr;
  const std::string where = ArtManifest::bundlePath(entry.name, density);

  SourceSet sources(mArtDir, error);
  if (entry.source) {
    PointSize expected = entry.size;
    if (entry.grid && !entry.source->isSvg()) expected = entry.grid->cell;
    // An SVG has to be drawn with its bleed included: a picture 100 points wide with a bleed of 8
    // needs a file 116 points wide.
    expected.width += 2 * entry.bleed;
    expected.height += 2 * entry.bleed;
    if (!sources.add(*entry.source, expected, where)) return nullptr;
  }
  if (entry.grid) {
    for (const auto& c : entry.grid->cells) {
      if (!sources.add(c, entry.grid->cell, where)) return nullptr;
    }
  }

  if (entry.bleed > 0) return drawBleeding(entry, *layout, sources, where, error);

  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout->width(), layout->height()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = where + ": cannot make a " + std::to_string(layout->width()) + " x " +
            std::to_string(layout->height()) + " surface";
    return nullptr;
  }
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
  const int b = layout->border();
  for (const RenderPiece& p : layout->pieces()) {
    // Each piece sets its own transform and clip, and the restore below undoes them before the
    // next piece.
    cairo_save(cr.get());
    cairo_translate(cr.get(), b + p.target.x, b + p.target.y);
    cairo_rectangle(cr.get(), 0, 0, p.target.width, p.target.height);
    cairo_clip(cr.get());
    // Maps the piece's points onto its pixels. A source from 10 to 40 on a target 61 pixels wide
    // is scaled by 61/30, so point 10 falls on the target's left edge and point 40 on its right.
    cairo_scale(cr.get(), p.target.width / p.source.width, p.target.height / p.source.height);
    cairo_translate(cr.get(), -p.source.x, -p.source.y);
    bool ok = true;
    if (p.cell >= 0) {
      const SheetGrid& g = *entry.grid;
      // Cells are numbered row by row: with 4 columns, cell 5 is column 1 of row 1, both counted
      // from 0.
      int column = p.cell % g.columns, row = p.cell / g.columns;
      cairo_translate(cr.get(), column * g.cell.width, row * g.cell.height);
      // Keeps a cell's drawing from spilling into its neighbours.
      cairo_rectangle(cr.get(), 0, 0, g.cell.width, g.cell.height);
      cairo_clip(cr.get());
      if (!g.cells.empty()) {
        const ArtSource& s = g.cells[static_cast<size_t>(p.cell)];
        ok = sources.draw(cr.get(), s, g.cell, s.argument);
      } else {
        ok = sources.draw(cr.get(), *entry.source, g.cell, p.cell);
      }
    } else {
      ok = sources.draw(cr.get(), *entry.source, entry.size, entry.source->argument);
    }
    cairo_restore(cr.get());
    if (!ok) {
      error = where + ": " + error;
      return nullptr;
    }
  }
  // A Cairo context keeps its first error and ignores later drawing, so one check after the loop
  // covers all the pieces.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    error = where + ": " + cairo_status_to_string(cairo_status(cr.get()));
    return nullptr;
  }
  cr.reset();
  // Pending drawing must reach the image memory before the marker code touches the pixels
  // directly.
  cairo_surface_flush(surface.get());
  if (entry.ninePatch) {
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    // Cairo gives the stride in bytes, while the markers are written as 32-bit pixels. A row may
    // be longer than the picture's width.
    int strideWords = cairo_image_surface_get_stride(surface.get()) / 4;
    NinePatchMarkers::write(data, strideWords, layout->width(), layout->height(), layout->marks());
    // Tells Cairo that the pixels were changed behind its back, before the surface is used again.
    cairo_surface_mark_dirty(surface.get());
  }
  return surface;
}

// Writes to a temporary file in the same folder and then renames it, so an interrupted run does
// not leave a half-written picture under the final name. The process id keeps two runs from
// sharing a temporary file.
bool ArtRenderer::write(const ArtEntry& entry, const Density& density, const std::filesystem::path& file,
                        std::string& error) const {
  SurfacePtr surface = draw(entry, density, error);
  if (!surface) return false;
  std::filesystem::path temp = file;
  temp += ".tmp" + std::to_string(::getpid());
  cairo_status_t status = cairo_surface_write_to_png(surface.get(), temp.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = file.filename().string() + ": cannot write: " + cairo_status_to_string(status);
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // The message has to be taken first, because the removal below overwrites ec.
    error = file.filename().string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace artwork
