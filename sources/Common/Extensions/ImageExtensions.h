// The image loader and the image operations every view uses: density-suffixed bundle pictures,
// nine-patch caps and drawing, tiling, crops, scaling, rotation, mirroring and alpha copies.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"

namespace core {
class WorkerPool;
}

// Cap or content sizes in points: left, top, right, bottom.
using NinePatchSizes = std::array<float, 4>;

// ---- loading ----
// The picture for the device, by base name; every ".png" in the name is dropped first.
// A null image when the bundle has no such file.
gfx::Image loadImageWithName(std::string_view name);
// The picture for the device by base name without ".png".
gfx::Image imageWithName(std::string_view baseName);
// The picture for a single use (a sheet cut into pieces, say): as loadImageWithName, but not kept
// for whoever asks next; one kept already is handed over and forgotten.
gfx::Image takeImageWithName(std::string_view name);

// Where pictures come from and at which density: the bundle folder and the main screen's scale
// and width in points. The host sets these at start; tests point them at a bundle of their own.
// With a pool (owned by whoever sets it, and taken out again before it goes), pictures asked
// for ahead of need are decoded on its threads.
struct ImageLoaderConfig {
  std::string bundleDir;
  float screenScale = 2;
  float screenWidth = 375;
  core::WorkerPool* decodePool = nullptr;
};
void setImageLoaderConfig(const ImageLoaderConfig& config);
const ImageLoaderConfig& imageLoaderConfig();
// The file suffix N and the scale the loader uses on this device (name_Nx.png shown at scale),
// and the bundle sub-folder looked in first: the 320-point-wide screens have pictures drawn
// for their narrower layout there; empty for the others. A file missing from the folder is
// taken from the bundle itself.
struct DensityChoice {
  int suffix = 2;
  float scale = 2;
  std::string folder;
};
DensityChoice imageDensityChoice();
// Drops the decoded pictures kept for reuse (tests that rewrite the bundle).
void clearImageCache();
// Starts decoding these pictures (names as for loadImageWithName) on the pool, in this order, so
// that loading one later finds it done or waits only for it; one nobody has started by then is
// decoded by the loader itself. The pictures are the same as if loaded directly. Without a pool
// this does nothing.
void decodeImagesAhead(const std::vector<std::string_view>& names);

// ---- nine-patch ----
NinePatchSizes getNinePatchCapSizes(const gfx::Image& ninePatch);
NinePatchSizes getNinePatchContentSizes(const gfx::Image& ninePatch);
// Draws a bordered nine-patch picture over rect (origin (0, 0) in every caller).
void drawWith9PatchBitmap(gfx::Canvas& canvas, const gfx::Image& ninePatch, const gfx::Rect& rect);
// Draws a picture without border as nine pieces with the given caps; sides and centre are tiled.
void drawWith9PatchBitmap(gfx::Canvas& canvas, const gfx::Image& image, const NinePatchSizes& caps,
                          const gfx::Rect& rect);
// Tiles the picture over the rectangle; partial tiles are the picture's top-left part.
void drawWithPatternBitmap(gfx::Canvas& canvas, const gfx::Image& image, const gfx::Rect& rect);
gfx::Image createBitmapFrom9PatchBitmap(const gfx::Image& ninePatch, gfx::Size size);
gfx::Image createBitmapFromBitmap(const gfx::Image& image, const NinePatchSizes& caps, gfx::Size size);
gfx::Image createImage(gfx::Size size, gfx::Color color);

// ---- instance operations (a null receiver gives a null image) ----
gfx::Image imageInRect(const gfx::Image& image, const gfx::Rect& rect);
gfx::Image imageByTrim1PixelBorder(const gfx::Image& image);
gfx::Image imageByScalingToSize(const gfx::Image& image, gfx::Size size);
gfx::Image imageRotatedByDegrees(const gfx::Image& image, float degrees);
gfx::Image imageByHFlipping(const gfx::Image& image);
// A see-through copy, drawn upside down as the pressed-key and selected-row pictures expect.
gfx::Image imageByApplyingAlpha(const gfx::Image& image, float alpha);

// A two-colour vertical gradient clipped to the rectangle.
void drawVerticalGradient(gfx::Canvas& canvas, const gfx::Rect& rect, gfx::Color top, gfx::Color bottom);

// A fresh transparent drawing surface at the screen's scale; draw() paints into it in points.
gfx::Image renderImage(gfx::Size size, const std::function<void(gfx::Canvas&)>& draw);
