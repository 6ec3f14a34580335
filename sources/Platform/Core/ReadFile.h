// Reads a whole regular file into memory, with a size limit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Platform/Core/Value.h"

namespace core {

// nullopt (and the reason in *error) when the file is missing, not a regular file, larger than
// maxBytes or unreadable. Only regular files are opened, so a FIFO or device cannot block a read.
std::optional<Data> readFileContents(const std::string& path, std::size_t maxBytes,
                                     std::string* error = nullptr);

}  // namespace core
