// The needle's reading, written as the overlay's large digits write it.
#include "SensorMeters/SonoframeNeedleView.h"

#include "Platform/Core/Format.h"

void SonoframeNeedleView::setReading(double level) { mText = core::format("%.0f", level); }
