// Frame setters and stacking helpers for any view.
#pragma once

#include "Platform/UI/View.h"

void setX(ui::View& v, float x);
void setY(ui::View& v, float y);
// The frame becomes (point, bounds size): a turned view keeps its own size.
void setPos(ui::View& v, gfx::Point p);
void setRight(ui::View& v, float right);
void setWidth(ui::View& v, float w);
void setHeight(ui::View& v, float h);
void setSize(ui::View& v, gfx::Size s);
void bringToFront(ui::View& v);
void sendToBack(ui::View& v);
