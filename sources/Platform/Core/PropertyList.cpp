// Property lists through libplist 2.2 for XML, our own reader for binary; libplist runs in the C
// locale because it reads reals with strtod, which would stop at the '.' under a comma locale.
#include "Platform/Core/PropertyList.h"

#include <plist/plist.h>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "Platform/Core/BinaryPropertyListReader.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/PropertyListXmlGuard.h"
#include "Platform/Core/ReadFile.h"
#include "Platform/Core/Utf8.h"

namespace core {

namespace {
// Converts between property-list bytes and Value trees, with a recursive walk over libplist nodes
// for XML input and for both output forms. Binary input goes to BinaryPropertyListReader instead,
// and XML passes PropertyListXmlGuard before libplist sees it. The writers build the whole node
// tree before serialising, so a value that cannot be written yields no partial output. Failure
// shows as a false, null or empty result, with the reason in an optional error string, and one
// depth limit bounds both walks.
constexpr int kMaxDepth = 512;

// A plist_t is a void pointer, so unique_ptr needs its own deleter. plist_free releases the
// children too, so only a root or a node not yet attached may be owned this way.
struct PlistFree {
  void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Keeps the first reason reported and ignores later ones, which relies on the public functions
// clearing the string beforehand. It returns false so that a check can report and leave in one
// statement.
struct Failure {
  std::string* error;
  bool operator()(const std::string& what) const {
    if (error && error->empty()) *error = what;
    return false;
  }
};

bool fromPlist(plist_t node, int depth, Value& out, const Failure& fail) {
  // The root has depth 0, so a node at depth 512 is still read and one at 513 is refused, which
  // bounds the recursion.
  if (depth > kMaxDepth) return fail("nesting too deep");
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t b = 0;
      plist_get_bool_val(node, &b);
      out = Value(b != 0);
      return true;
    }
    case PLIST_UINT: {
      // libplist keeps every integer in 64 unsigned bits; the text was clamped to signed range.
      std::uint64_t u = 0;
      plist_get_uint_val(node, &u);
      // The signed cast restores negative numbers: 18446744073709551615 comes back as -1.
      out = Value(static_cast<long long>(static_cast<std::int64_t>(u)));
      return true;
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      out = Value(d);
      return true;
    }
    case PLIST_STRING: {
      char* s = nullptr;
      plist_get_string_val(node, &s);
      std::string text = s ? s : "";
      // libplist hands out an allocated copy that the caller must free; it goes before the UTF-8
      // check, which may return.
      std::free(s);
      if (!isValidUtf8(text)) return fail("invalid UTF-8");
      out = Value(std::move(text));
      return true;
    }
    case PLIST_DATE: {
      // libplist hands out whole seconds and the microseconds without their sign.
      std::int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      double frac = static_cast<double>(usec) / 1e6;
      // The fraction takes the sign of the seconds: -2 with 500000 microseconds is -2.5, not -1.5.
      out = Value(Date{static_cast<double>(sec) + (sec < 0 ? -frac : frac)});
      return true;
    }
    case PLIST_DATA: {
      char* p = nullptr;
      std::uint64_t n = 0;
      plist_get_data_val(node, &p, &n);
      auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
      out = Value(p ? Data(bytes, bytes + n) : Data{});
      std::free(p);
      return true;
    }
    case PLIST_UID: {
      std::uint64_t u = 0;
      plist_get_uid_val(node, &u);
      out = Value(Uid{u});
      return true;
    }
    case PLIST_ARRAY: {
      Array items;
      std::uint32_t n = plist_array_get_size(node);
      items.reserve(n);
      for (std::uint32_t k = 0; k < n; ++k) {
        Value item;
        if (!fromPlist(plist_array_get_item(node, k), depth + 1, item, fail)) return false;
        items.push_back(std::move(item));
      }
      out = Value(std::move(items));
      return true;
    }
    case PLIST_DICT: {
      Dictionary entries;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      bool ok = true;
      while (ok) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, it, &key, &item);
        // A null item marks the end of the dictionary.
        if (!item) {
          std::free(key);
          break;
        }
        std::string k = key ? key : "";
        std::free(key);
        Value v;
        // On failure ok ends the loop instead of returning from inside it, so the iterator below
        // is still freed.
        ok = (isValidUtf8(k) || fail("invalid UTF-8")) && fromPlist(item, depth + 1, v, fail);
        if (ok) entries.insert_or_assign(std::move(k), std::move(v));
      }
      std::free(it);
      if (!ok) return false;
      // XML keyed archives spell a UID as a dictionary holding only CF$UID.
      if (entries.size() == 1 && entries.begin()->first == "CF$UID" &&
          entries.begin()->second.isInteger() && entries.begin()->second.integerValue() >= 0) {
        // A CF$UID of 7 becomes Uid 7, while a negative number or a second key leaves an ordinary
        // dictionary.
        out = Value(Uid{static_cast<std::uint64_t>(entries.begin()->second.integerValue())});
        return true;
      }
      out = Value(std::move(entries));
      return true;
    }
    default:
      return fail("unsupported property-list node");
  }
}

plist_t newDate(double t) {
  constexpr double lo = -2147483648.0, hi = 2147483647.0;
  // NaN has to go first, since fmax would turn it into the lower bound; infinities are caught by
  // the clamp.
  if (std::isnan(t)) t = 0;
  t = std::fmin(std::fmax(t, lo), hi);
  // floor keeps the microseconds from going negative: -2.5 becomes -3 seconds plus 500000
  // microseconds.
  double sec = std::floor(t);
  auto usec = static_cast<std::int32_t>(std::llround((t - sec) * 1e6));
  // Rounding can reach a full second: a fraction of 0.9999996 rounds to 1000000 microseconds,
  // which is carried into the seconds.
  if (usec >= 1000000) {
    usec -= 1000000;
    sec += 1;
  }
  if (sec > hi) {
    sec = hi;
    usec = 0;
  }
  return plist_new_date(static_cast<std::int32_t>(sec), usec);
}

// libplist takes text as a C string, so a NUL would cut off what follows. Each one grows into
// three bytes that hold no NUL themselves, so the search comes to an end.
std::string withoutNul(std::string text) {
  for (std::size_t pos; (pos = text.find('\0')) != std::string::npos;) text.replace(pos, 1, "\xEF\xBF\xBD");
  return text;
}

// nullptr with the reason on failure; a null inside a dictionary is skipped by the caller.

plist_t toPlist(const Value& v, int depth, const Failure& fail) {
  if (depth > kMaxDepth) {
    fail("nesting too deep to write");
    return nullptr;
  }
  switch (v.type()) {
    case Value::Type::Null:
      // Reached for a null root or array item only, as the dictionary branch skips its nulls
      // before recursing. Leaving one out of an array would shift the items after it.
      fail("a null value cannot be written");
      return nullptr;
    case Value::Type::Bool:
      return plist_new_bool(v.boolValue() ? 1 : 0);
    case Value::Type::Integer:
      // The counterpart of the cast in fromPlist: a negative number travels as its 64-bit two's
      // complement.
      return plist_new_uint(static_cast<std::uint64_t>(v.integerValue()));
    case Value::Type::Real:
      return plist_new_real(v.is32Bit() ? static_cast<double>(static_cast<float>(v.doubleValue()))
                                        : v.doubleValue());
    case Value::Type::String: {
      // A NUL (only a foreign binary file can bring one) is written as U+FFFD, like invalid
      // UTF-8: refusing it would make every later save of the settings fail.
      return plist_new_string(sanitizeUtf8(withoutNul(v.stringValue())).c_str());
    }
    case Value::Type::Date:
      return newDate(v.dateValue().sinceReference);
    case Value::Type::Data:
      return plist_new_data(reinterpret_cast<const char*>(v.data().data()), v.data().size());
    case Value::Type::Uid:
      return plist_new_uid(v.uidValue().index);
    case Value::Type::Array: {
      // The pointer owns the unfinished array, so a failing item frees it with the items already
      // appended. An appended node belongs to the array and must not be freed separately; release
      // hands the whole to the caller.
      PlistPtr a(plist_new_array());
      for (const Value& item : v.array()) {
        plist_t p = toPlist(item, depth + 1, fail);
        if (!p) return nullptr;
        plist_array_append_item(a.get(), p);
      }
      return a.release();
    }
    case Value::Type::Dictionary: {
      PlistPtr d(plist_new_dict());
      for (const auto& [key, item] : v.dictionary()) {
        if (item.isNull()) continue;
        plist_t p = toPlist(item, depth + 1, fail);
        if (!p) return nullptr;
        plist_dict_set_item(d.get(), sanitizeUtf8(withoutNul(key)).c_str(), p);
      }
      return d.release();
    }
  }
  return nullptr;
}

std::optional<Value> parseXml(std::string_view bytes, std::string* error) {
  auto text = PropertyListXmlGuard::prepare(bytes, error);
  if (!text) return std::nullopt;
  plist_t root = nullptr;
  runInCLocale(
      [&] { plist_from_xml(text->data(), static_cast<std::uint32_t>(text->size()), &root); });
  // Success is judged by root, which stays null when libplist rejects the text.
  if (!root) {
    if (error) *error = "not a property list";
    return std::nullopt;
  }
  PlistPtr owner(root);
  Value v;
  if (!fromPlist(root, 0, v, Failure{error})) return std::nullopt;
  return v;
}
}  // namespace

std::optional<Value> PropertyList::parse(std::string_view bytes, std::string* error) {
  // Clearing matters beyond tidiness: Failure never overwrites a message, so an old one would hide
  // the new reason.
  if (error) error->clear();
  // Checked before the format is chosen, so it covers both; exactly 67108864 bytes still pass.
  if (bytes.size() > kMaxFileSize) {
    if (error) *error = "property list too large";
    return std::nullopt;
  }
  if (BinaryPropertyListReader::isBinary(bytes))
    return BinaryPropertyListReader::parse(bytes, error);
  return parseXml(bytes, error);
}

std::optional<Value> PropertyList::parse(const Data& bytes, std::string* error) {
  return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

std::optional<Value> PropertyList::parseFile(const std::string& path, std::string* error) {
  auto bytes = readFileContents(path, kMaxFileSize, error);
  if (!bytes) return std::nullopt;
  return parse(*bytes, error);
}

std::optional<Value> PropertyList::parseDictionary(std::string_view bytes, std::string* error) {
  auto v = parse(bytes, error);
  // When parse itself failed, v is empty and passes through with parse's own reason untouched.
  if (v && !v->isDictionary()) {
    if (error) *error = "the root is not a dictionary";
    return std::nullopt;
  }
  return v;
}

std::optional<Value> PropertyList::parseDictionary(const Data& bytes, std::string* error) {
  return parseDictionary(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

std::optional<Value> PropertyList::parseDictionaryFile(const std::string& path,
                                                       std::string* error) {
  auto bytes = readFileContents(path, kMaxFileSize, error);
  if (!bytes) return std::nullopt;
  return parseDictionary(*bytes, error);
}

std::string PropertyList::toXml(const Value& value, std::string* error) {
  if (error) error->clear();
  PlistPtr root(toPlist(value, 0, Failure{error}));
  if (!root) return {};
  char* xml = nullptr;
  std::uint32_t n = 0;
  runInCLocale([&] { plist_to_xml(root.get(), &xml, &n); });
  if (!xml) {
    if (error) *error = "libplist could not write XML";
    return {};
  }
  // Copied by length and then released with libplist's own function, since the buffer is
  // libplist's.
  std::string out(xml, n);
  plist_to_xml_free(xml);
  return out;
}

Data PropertyList::toBinary(const Value& value, std::string* error) {
  if (error) error->clear();
  PlistPtr root(toPlist(value, 0, Failure{error}));
  if (!root) return {};
  char* bin = nullptr;
  std::uint32_t n = 0;
  runInCLocale([&] { plist_to_bin(root.get(), &bin, &n); });
  if (!bin) {
    if (error) *error = "libplist could not write a binary list";
    return {};
  }
  auto* p = reinterpret_cast<const std::uint8_t*>(bin);
  Data out(p, p + n);
  plist_to_bin_free(bin);
  return out;
}

bool PropertyList::writeFile(const std::string& path, const Value& value, Format format,
                             AtomicFile::Sync sync, std::string* error) {
  if (format == Format::Xml) {
    std::string xml = toXml(value, error);
    // Empty text can only mean failure, as even an empty dictionary produces an XML header. The &&
    // then stops before AtomicFile is called, so the file at path stays as it was.
    return !xml.empty() && AtomicFile::write(path, xml, sync, error);
  }
  Data bin = toBinary(value, error);
  // The same test holds for binary, where a written list has at least its header and trailer.
  return !bin.empty() && AtomicFile::write(path, bin, sync, error);
}

}  // namespace core
