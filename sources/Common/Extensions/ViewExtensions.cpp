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

void setPos(ui::View& v, gfx::Point p) {
  const gfx::Size size = v.bounds().size;
  if (v.transform().isIdentity()) {
    v.setFrame(gfx::Rect{p, size});
    return;
  }
  // A turned view: setting its frame would give it the turned box's size. The view keeps its own
  // size instead, and its untransformed rectangle is placed at the point; the turn stays about
  // the anchor.
  const gfx::Point a = v.layer().anchorPoint();
  v.setCenter({p.x + a.x * size.width, p.y + a.y * size.height});
}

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
