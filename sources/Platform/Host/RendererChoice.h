// Which SDL renderer the window should draw with, from what the accelerated one turned out to be.
#pragma once

#include <string_view>

namespace host {

// True for the OpenGL renderers that are CPU rasterisers in disguise (Mesa's llvmpipe, softpipe
// and swrast, SwiftShader). On those, SDL's own software renderer does the same job without a
// rasteriser's thread pool and its memory.
bool isSoftwareRasteriser(std::string_view glRendererName);

}  // namespace host
