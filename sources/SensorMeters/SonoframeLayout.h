// Where the camera mode's bars, viewfinder, keys, dial and page dots go on a screen: pure sums
// over the screen size, the dimension values and the pictures' sizes.
#pragma once

#include "Platform/Graphics/Geometry.h"

struct SonoframeLayoutInput {
  gfx::Size view;               // the screen view, points
  float titleHeight = 0;        // SONOFRAME_TITLE_VIEW_HEIGHT
  float headerHeight = 0;       // SONOFRAME_HEADER_VIEW_HEIGHT
  float footerHeight = 0;       // SONOFRAME_FOOTER_VIEW_HEIGHT
  float margin = 0;             // SONOFRAME_INFO_VIEW_MARGIN
  gfx::Size captureImage;       // the two-state capture picture (the key is half as tall)
  gfx::Size backImage, menuImage, galleryImage, flashImage, switchImage, closeImage, filterImage;
  gfx::Size gaugeImage;
  float pageControlHeight = 20;
  float pageControlWidth = 60;
};

struct SonoframeLayout {
  float viewfinder = 0;  // the square's side: the view's width as a whole number
  float spare = 0;       // added to header and footer alike
  gfx::Rect title, header, footer, viewfinderRect;
  gfx::Rect back, menu;
  gfx::Rect capture, gallery, flash, switchCamera, backToCapture, filter;
  gfx::Rect gauge, pageControl;
  gfx::Point needlePivot;  // the needle's bottom centre: the capture key's centre

  static SonoframeLayout make(const SonoframeLayoutInput& in);
};
