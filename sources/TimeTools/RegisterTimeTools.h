// Adds the time tools to the tool registry and their pages to the settings pages.
#pragma once

void registerTimeTools();
