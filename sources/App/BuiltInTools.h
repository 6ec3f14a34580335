// Registers every instrument built into this program with the tool registry.
#pragma once

void registerBuiltInTools();
