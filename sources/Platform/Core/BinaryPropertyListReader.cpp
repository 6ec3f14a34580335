// The binary layout: header, objects, offset table, 32-byte trailer; all numbers big-endian.
#include "Platform/Core/BinaryPropertyListReader.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Platform/Core/Utf8.h"

namespace core {

namespace {
// Turns the bytes of a binary property list into a Value tree, refusing input whose sizes, offsets
// or references do not fit. parse creates one Reader, whose run method checks the trailer, walks
// the tree with treeSize to measure it, and only then builds it with object and container, which
// call each other for nested items. Both walks go through the same helpers for offsets, lengths
// and references, and share onPath to detect cycles. The budget counters only grow, so a Reader
// serves for a single run. The first failure stops the work and leaves its message in error.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

class Reader {
 public:
  Reader(std::string_view bytes, std::string* error) : b(bytes), error(error) {}

  std::optional<Value> run() {
    // The smallest accepted input is 41 bytes: 8 of header, one for an object and 32 of trailer.
    // This also keeps the subtraction for the trailer position from wrapping.
    if (b.size() < kHeaderSize + 1 + kTrailerSize) return failed("truncated binary property list");
    if (!BinaryPropertyListReader::isBinary(b)) return failed("not a binary property list");
    std::size_t t = b.size() - kTrailerSize;
    offsetSize = static_cast<unsigned char>(b[t + 6]);
    refSize = static_cast<unsigned char>(b[t + 7]);
    // The trailer gives the object count, the index of the top object and the position of the
    // offset table, each as 8 bytes.
    std::uint64_t count = be(t + 8, 8), top = be(t + 16, 8), table = be(t + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8)
      return failed("bad binary property list trailer");
    // Dividing the space avoids an overflow in count * offsetSize. With the table at 100, the
    // trailer at 120 and 2-byte offsets, at most 20 / 2 = 10 objects are accepted. Later reads of
    // table entries rely on this check.
    if (table < kHeaderSize + 1 || table > t || count == 0 || top >= count ||
        count > (t - table) / offsetSize)
      return failed("bad binary property list offset table");
    objectCount = count;
    tableOffset = static_cast<std::size_t>(table);
    onPath.assign(static_cast<std::size_t>(count), false);
    // Count the tree first (each object once, thanks to the memo), so that a file whose shared
    // objects would expand beyond the budget is refused before anything is built.
    expanded.assign(static_cast<std::size_t>(count), 0);
    std::uint64_t total = 0;
    if (!treeSize(top, 0, total)) return std::nullopt;
    Value v;
    if (!object(top, 0, v)) return std::nullopt;
    return v;
  }

 private:
  std::optional<Value> failed(const char* what) {
    // An earlier message is kept, so the text names the first failure.
    if (error && error->empty()) *error = what;
    return std::nullopt;
  }
  bool fail(const char* what) {
    failed(what);
    return false;
  }

  // Reads n bytes as a big-endian number, so 01 02 gives 258. There is no bounds check here;
  // callers must have checked the range, and n must not exceed 8 or the leading bytes are shifted
  // out.
  std::uint64_t be(std::size_t at, std::size_t n) const {
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < n; ++k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return v;
  }

  // Bytes [at, at + n) must lie in the object area.
  bool inObjects(std::size_t at, std::uint64_t n) const {
    // Comparing with the remaining room avoids computing at + n, which could wrap for a huge n
    // taken from the file.
    return at <= tableOffset && n <= tableOffset - at;
  }

  // The count of a container, string or data: in the marker's low nibble, or an integer after it.
  bool length(std::size_t off, unsigned info, std::uint64_t& n, std::size_t& start) {
    // A low nibble of 0xF means an integer object follows with the real count. For AF 10 14, the
    // 10 announces a one-byte integer, so n is 20 and start is off + 3. Whether the contents
    // themselves fit is left to the caller.
    if (info != 0xF) {
      n = info;
      start = off + 1;
      return true;
    }
    if (!inObjects(off + 1, 1)) return fail("truncated object");
    auto marker = static_cast<unsigned char>(b[off + 1]);
    if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3) return fail("bad object length");
    std::size_t size = std::size_t{1} << (marker & 0x0F);
    if (!inObjects(off + 2, size)) return fail("truncated object");
    n = be(off + 2, size);
    start = off + 2 + size;
    return true;
  }

  // The index is checked here, but the position is not: references must already have shown that
  // the whole list lies in the object area.
  bool ref(std::size_t at, std::uint64_t& index) {
    index = be(at, refSize);
    if (index >= objectCount) return fail("object reference out of range");
    return true;
  }

  // Called for each value built, so a shared object is charged again at every use. Since bytes
  // never passes kMaxPayload, the subtraction cannot wrap.
  bool charge(std::uint64_t payload) {
    if (++objects > BinaryPropertyListReader::kMaxObjects) return fail("too many objects");
    if (payload > BinaryPropertyListReader::kMaxPayload - bytes) return fail("too much data");
    bytes += static_cast<std::size_t>(payload);
    return true;
  }

  bool offsetOf(std::uint64_t index, std::size_t& off) {
    // The index must be below objectCount: run checks the top object and ref checks the others. An
    // accepted offset leaves at least the marker byte inside the object area.
    std::uint64_t off64 =
        be(tableOffset + static_cast<std::size_t>(index) * offsetSize, offsetSize);
    if (off64 < kHeaderSize || off64 >= tableOffset) return fail("object offset out of range");
    off = static_cast<std::size_t>(off64);
    return true;
  }

  // Where a container's references start and how many there are (keys and values for a dictionary).
  bool references(std::size_t off, unsigned info, bool isDict, std::uint64_t& n,
                  std::size_t& start) {
    if (!length(off, info, n, start)) return false;
    std::uint64_t refs = isDict ? 2 : 1;
    std::size_t room = tableOffset - std::min(start, tableOffset);
    // Dividing instead of multiplying keeps a huge n from overflowing. With 12 bytes of room and
    // 2-byte references, a dictionary may have 12 / 2 / 2 = 3 pairs.
    if (n > room / refSize / refs) return fail("container larger than the file");
    return true;
  }

  // Counts the values an object expands to, itself included. An array holding the same
  // three-string array twice counts 1 + 4 + 4 = 9, although the inner array is walked once. A memo
  // hit skips the depth check for everything below it, which is why object checks depth again.
  bool treeSize(std::uint64_t index, int depth, std::uint64_t& size) {
    if (depth > BinaryPropertyListReader::kMaxDepth) return fail("nesting too deep");
    // This reference is held across the recursion, so expanded must not be resized during the
    // walk. Zero can mean "not counted" because every finished size is at least 1.
    auto& memo = expanded[static_cast<std::size_t>(index)];
    if (memo) {
      size = memo;
      return true;
    }
    std::size_t off;
    if (!offsetOf(index, off)) return false;
    auto marker = static_cast<unsigned char>(b[off]);
    unsigned type = marker >> 4;
    size = 1;
    if (type == 0xA || type == 0xC || type == 0xD) {
      std::uint64_t n;
      std::size_t start;
      bool isDict = type == 0xD;
      if (!references(off, marker & 0x0F, isDict, n, start)) return false;
      // An object still being counted has no memo yet, so a reference back to it arrives here and
      // is refused instead of recursing on.
      if (onPath[index]) return fail("container contains itself");
      onPath[index] = true;
      for (std::uint64_t k = 0; k < n * (isDict ? 2 : 1); ++k) {
        std::uint64_t r, sub = 0;
        if (!ref(start + k * refSize, r) || !treeSize(r, depth + 1, sub)) return false;
        size += sub;
        // Checking after each addition keeps size small enough that the next sum cannot overflow.
        if (size > BinaryPropertyListReader::kMaxObjects) return fail("too many objects");
      }
      onPath[index] = false;
    }
    memo = size;
    return true;
  }

  // Builds one value and, through container, everything below it. Sizes are checked against the
  // object area and charged to the budget before any contents are copied.
  bool object(std::uint64_t index, int depth, Value& out) {
    if (depth > BinaryPropertyListReader::kMaxDepth) return fail("nesting too deep");
    std::size_t off;
    if (!offsetOf(index, off)) return false;
    auto marker = static_cast<unsigned char>(b[off]);
    unsigned type = marker >> 4, info = marker & 0x0F;
    switch (type) {
      case 0x0:
        if (!charge(0)) return false;
        if (info == 0x0)
          out = Value();
        else if (info == 0x8)
          out = Value(false);
        else if (info == 0x9)
          out = Value(true);
        else
          return fail("unknown object type");
        return true;
      case 0x1: {
        if (info > 4) return fail("bad integer size");
        std::size_t size = std::size_t{1} << info;
        if (!inObjects(off + 1, size)) return fail("truncated integer");
        if (!charge(0)) return false;
        // Integers of 1, 2 or 4 bytes are read as unsigned, those of 8 bytes as signed: a single
        // FF gives 255, while eight of them give -1.
        if (size < 8) {
          out = Value(static_cast<long long>(be(off + 1, size)));
        } else if (size == 8) {
          out = Value(static_cast<long long>(static_cast<std::int64_t>(be(off + 1, 8))));
        } else {
          // 128-bit: only what fits in 64 signed bits is kept exactly; beyond that, clamped.
          std::uint64_t hi = be(off + 1, 8), lo = be(off + 9, 8);
          constexpr auto maxV = std::numeric_limits<std::int64_t>::max();
          constexpr auto minV = std::numeric_limits<std::int64_t>::min();
          bool negative = hi >> 63;
          if (!negative) {
            bool fits = hi == 0 && lo <= static_cast<std::uint64_t>(maxV);
            out = Value(static_cast<long long>(fits ? static_cast<std::int64_t>(lo) : maxV));
          } else {
            // A negative number fits only if the high half is pure sign extension and the low half
            // has its top bit set. All ones in both halves gives -1; a low half with a clear top
            // bit lies below the 64-bit range and becomes minV.
            bool fits = hi == ~std::uint64_t{0} && (lo >> 63);
            out = Value(static_cast<long long>(fits ? static_cast<std::int64_t>(lo) : minV));
          }
        }
        return true;
      }
      case 0x2: {
        if (info != 2 && info != 3) return fail("bad real size");
        std::size_t size = std::size_t{1} << info;
        if (!inObjects(off + 1, size)) return fail("truncated real");
        if (!charge(0)) return false;
        std::uint64_t bits = be(off + 1, size);
        if (size == 4) {
          // Narrowing to 32 bits before the copy makes the float correct whatever the byte order
          // of the machine.
          auto u = static_cast<std::uint32_t>(bits);
          float f;
          std::memcpy(&f, &u, 4);
          out = Value(f);
        } else {
          double d;
          std::memcpy(&d, &bits, 8);
          out = Value(d);
        }
        return true;
      }
      case 0x3: {
        if (info != 3 || !inObjects(off + 1, 8)) return fail("bad date");
        if (!charge(0)) return false;
        std::uint64_t bits = be(off + 1, 8);
        double d;
        std::memcpy(&d, &bits, 8);
        out = Value(Date{d});
        return true;
      }
      case 0x4: {
        std::uint64_t n;
        std::size_t start;
        if (!length(off, info, n, start)) return false;
        if (!inObjects(start, n)) return fail("truncated data");
        if (!charge(n)) return false;
        auto p = reinterpret_cast<const std::uint8_t*>(b.data() + start);
        out = Value(Data(p, p + n));
        return true;
      }
      case 0x5: {
        std::uint64_t n;
        std::size_t start;
        if (!length(off, info, n, start)) return false;
        if (!inObjects(start, n)) return fail("truncated string");
        if (!charge(n)) return false;
        std::string_view s = b.substr(start, static_cast<std::size_t>(n));
        // Bytes from 0x80 up are refused rather than passed on as text of unknown encoding.
        for (char c : s) {
          if (static_cast<unsigned char>(c) >= 0x80)
            return fail("non-ASCII byte in an ASCII string");
        }
        out = Value(std::string(s));
        return true;
      }
      case 0x6: {
        std::uint64_t n;
        std::size_t start;
        if (!length(off, info, n, start)) return false;
        // Here n counts 16-bit units, not bytes. Halving the room first matters because n * 2
        // could wrap: 2^63 would double to 0 and pass the second test.
        if (n > (tableOffset - std::min(start, tableOffset)) / 2 || !inObjects(start, n * 2))
          return fail("truncated string");
        if (!charge(n * 2)) return false;
        auto s = utf16ToUtf8(b.substr(start, static_cast<std::size_t>(n * 2)), true);
        if (!s) return fail("invalid UTF-16 string");
        out = Value(std::move(*s));
        return true;
      }
      case 0x8: {
        // The nibble holds the size less one, so marker 0x80 is followed by one byte and 0x87 by
        // eight.
        std::size_t size = info + 1u;
        if (size > 8) return fail("bad UID size");
        if (!inObjects(off + 1, size)) return fail("truncated UID");
        if (!charge(0)) return false;
        out = Value(Uid{be(off + 1, size)});
        return true;
      }
      case 0xA:
      // Type 0xC is built as an Array just like 0xA, so its order and any duplicates are kept.
      case 0xC:
        return container(index, off, info, depth, false, out);
      case 0xD:
        return container(index, off, info, depth, true, out);
      default:
        return fail("unknown object type");
    }
  }

  bool container(std::uint64_t index, std::size_t off, unsigned info, int depth, bool isDict,
                 Value& out) {
    std::uint64_t n;
    std::size_t start;
    if (!references(off, info, isDict, n, start)) return false;
    // A successful treeSize has cleared all its marks, so onPath can serve again for the building
    // pass.
    if (onPath[index]) return fail("container contains itself");
    if (!charge(0)) return false;
    onPath[index] = true;
    bool ok = true;
    if (!isDict) {
      Array items;
      // The reservation is bounded by the file's size, since references has already refused a
      // count whose list would not fit.
      items.reserve(static_cast<std::size_t>(n));
      for (std::uint64_t k = 0; ok && k < n; ++k) {
        std::uint64_t r;
        Value item;
        ok = ref(start + k * refSize, r) && object(r, depth + 1, item);
        if (ok) items.push_back(std::move(item));
      }
      if (ok) out = Value(std::move(items));
    } else {
      Dictionary entries;
      for (std::uint64_t k = 0; ok && k < n; ++k) {
        std::uint64_t kr, vr;
        Value key, item;
        // All n key references come first, then the n value references. With three pairs and
        // 1-byte references, pair 1 has its key at start + 1 and its value at start + 4.
        ok = ref(start + k * refSize, kr) && ref(start + (n + k) * refSize, vr) &&
             object(kr, depth + 1, key) &&
             (key.isString() || fail("dictionary key is not a string")) &&
             object(vr, depth + 1, item);
        // When a key occurs twice, the later entry replaces the earlier one.
        if (ok) entries.insert_or_assign(key.stringValue(), std::move(item));
      }
      if (ok) out = Value(std::move(entries));
    }
    // The mark covers only the current path, so the same container may appear again elsewhere in
    // the tree without counting as a cycle.
    onPath[index] = false;
    return ok;
  }

  // Only a view: the caller's bytes must stay alive until run returns.
  std::string_view b;
  std::string* error;
  std::size_t offsetSize = 0, refSize = 0, tableOffset = 0;
  std::uint64_t objectCount = 0;
  std::vector<bool> onPath;
  std::vector<std::uint64_t> expanded;  // tree size per object, 0 until counted
  // Running totals for charge, counted per use rather than per distinct object.
  std::size_t objects = 0, bytes = 0;
};
}  // namespace

bool BinaryPropertyListReader::isBinary(std::string_view bytes) {
  // Compares the first 8 bytes only; a true result says nothing about the rest of the data.
  return bytes.size() >= kHeaderSize && bytes.substr(0, kHeaderSize) == "bplist00";
}

std::optional<Value> BinaryPropertyListReader::parse(std::string_view bytes, std::string* error) {
  std::string scratch;
  Reader reader(bytes, error ? error : &scratch);
  // Old text must be cleared before run, because failed writes only into an empty string.
  if (error) error->clear();
  return reader.run();
}

}  // namespace core
