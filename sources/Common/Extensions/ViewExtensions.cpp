// Frame setters: each changes one part of the frame and keeps the rest.
#include "Common/Extensions/ViewExtensions.h"

void setX(ui::View& v, float x) {
  gfx::Rect f = v.frame();
  f.origin.x = x;
  v.setFrame(f);
}

void setY(ui::View& v, float y) {
  gfx::Rect f = v.frame();
  f.origin.y = y;
  v.setFrame(f);
}

void setPos(ui::View& v, gfx::Point p) { v.setFrame(gfx::Rect{p, v.bounds().size}); }

void setRight(ui::View& v, float right) { setX(v, right - v.frame().size.width); }

void setWidth(ui::View& v, float w) {
  gfx::Rect f = v.frame();
  f.size.width = w;
  v.setFrame(f);
}

void setHeight(ui::View& v, float h) {
  gfx::Rect f = v.frame();
  f.size.height = h;
  v.setFrame(f);
}

void setSize(ui::View& v, gfx::Size s) {
  gfx::Rect f = v.frame();
  f.size = s;
  v.setFrame(f);
}

void bringToFront(ui::View& v) {
  if (auto* s = v.superview()) s->bringSubviewToFront(&v);
}

void sendToBack(ui::View& v) {
  if (auto* s = v.superview()) s->sendSubviewToBack(&v);
}
