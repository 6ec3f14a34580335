// Builds binary property lists object by object, so tests can make damaged ones on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Overrides for the trailer fields, to damage them.
struct PlistTrailer {
  // A negative value means the builder's own value is used. Zero counts as an override, so a count
  // or size of 0 can be forced.
  std::int64_t count = -1, top = -1, table = -1;
  int offsetSize = -1, refSize = -1;
};

// Each adding method returns the object's index, which arrays and dictionaries take as a
// reference. Set refSize before adding containers, since their references are encoded at once;
// offsetSize and top are read only in build().
struct BinaryPlistBuilder {
  std::vector<std::string> objects;  // encoded objects, in offset-table order
  unsigned refSize = 1;
  unsigned offsetSize = 2;
  std::uint64_t top = 0;

  // Writes v in n bytes, highest first: be(0x1234, 2) gives 12 34 in hex. Higher bytes that do not
  // fit are dropped, so be(300, 1) gives 44. Keep n at 8 or less, as a shift by 64 bits is
  // undefined.
  static std::string be(std::uint64_t v, unsigned n) {
    std::string out(n, '\0');
    for (unsigned k = 0; k < n; ++k) out[n - 1 - k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return out;
  }
  // Counts below 15 share the byte with the type: a string of 3 gives 0x53. From 15 on the low
  // half is 0xF and the count follows as an integer object, where 0x13 announces 2^3 = 8 bytes.
  static std::string marker(unsigned type, std::uint64_t count) {
    if (count < 15) return std::string(1, static_cast<char>((type << 4) | count));
    return std::string(1, static_cast<char>((type << 4) | 0xF)) + "\x13" + be(count, 8);
  }
  std::string refs(const std::vector<std::uint64_t>& r) const {
    std::string out;
    for (auto i : r) out += be(i, refSize);
    return out;
  }
  std::size_t add(std::string encoded) {
    objects.push_back(std::move(encoded));
    return objects.size() - 1;
  }
  std::size_t ascii(const std::string& s) { return add(marker(0x5, s.size()) + s); }
  std::size_t integer(std::uint64_t v, unsigned log2Size) {
    return add(std::string(1, static_cast<char>(0x10 | log2Size)) + be(v, 1u << log2Size));
  }
  // References are not checked, so a container can point to itself, to a later object or to none
  // at all.
  std::size_t array(const std::vector<std::uint64_t>& r) {
    return add(marker(0xA, r.size()) + refs(r));
  }
  // The count comes from keys alone, and all key references precede the value references. Lists of
  // unequal length therefore give a damaged dictionary.
  std::size_t dict(const std::vector<std::uint64_t>& keys,
                   const std::vector<std::uint64_t>& values) {
    return add(marker(0xD, keys.size()) + refs(keys) + refs(values));
  }

  std::string build() const { return build(PlistTrailer()); }
  std::string build(PlistTrailer t) const {
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const auto& o : objects) {
      // Offsets count from the start of the file, so the first object is at 8, right behind the
      // header.
      offsets.push_back(out.size());
      out += o;
    }
    std::uint64_t table = out.size();
    for (auto off : offsets) out += be(off, offsetSize);
    // The trailer takes 32 bytes: these six, two size bytes and three numbers of 8 bytes.
    out += std::string(6, '\0');
    // Overrides change only what the trailer claims. The table above is still written with the
    // builder's offsetSize, which is how a mismatch is made.
    out += static_cast<char>(t.offsetSize >= 0 ? t.offsetSize : static_cast<int>(offsetSize));
    out += static_cast<char>(t.refSize >= 0 ? t.refSize : static_cast<int>(refSize));
    out += be(t.count >= 0 ? static_cast<std::uint64_t>(t.count) : objects.size(), 8);
    out += be(t.top >= 0 ? static_cast<std::uint64_t>(t.top) : top, 8);
    out += be(t.table >= 0 ? static_cast<std::uint64_t>(t.table) : table, 8);
    return out;
  }
};
