// FNV-1a over bytes; files are read in blocks so large binaries cost no more than their size.
#include "ContentHash.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace artwork {

// Folds bytes one by one into a running 64-bit value, so the result depends on the order of the
// calls. Integers and file blocks go through the same loop, and no length or separator is mixed
// in: adding "ab" then "c" equals adding "abc".
ContentHash& ContentHash::add(std::string_view bytes) {
  for (unsigned char c : bytes) {
    mValue ^= c;
    mValue *= 1099511628211ull;
  }
  return *this;
}

ContentHash& ContentHash::add(std::uint64_t value) {
  char bytes[8];
  // Low byte first by shifting, so the hash is the same on machines of either byte order.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return add(std::string_view(bytes, 8));
}

bool ContentHash::addFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // The explicit length keeps the leading zero byte, where a plain C string would end at once.
    add(std::string_view("\0missing", 8));
    return false;
  }
  std::vector<char> block(1 << 16);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    // The last read usually comes up short; gcount keeps stale bytes of the block out of the hash.
    add(std::string_view(block.data(), static_cast<size_t>(in.gcount())));
  }
  return true;
}

std::string ContentHash::hex() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(mValue));
  return text;
}

}  // namespace artwork
