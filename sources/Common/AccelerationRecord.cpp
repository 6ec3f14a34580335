// One acceleration sample as the plumb bob and the seismometer keep it.
#include "Common/AccelerationRecord.h"

void clearAccelerationRecord(AccelerationRecord& record) { record = AccelerationRecord{}; }
