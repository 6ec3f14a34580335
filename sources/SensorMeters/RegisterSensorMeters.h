// Adds the sensor meters to the tool registry and their pages to the settings pages.
#pragma once

void registerSensorMeters();
