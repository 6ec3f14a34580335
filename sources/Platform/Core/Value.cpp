// Value's readers follow the forgiving rules stored settings files need.
#include "Platform/Core/Value.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Platform/Core/Format.h"

namespace core {

namespace {
// Reads and edits a dynamically typed value held in a variant, converting between kinds instead of
// failing. The scalar readers switch on type() and pass strings to the leading-number parsers,
// while real numbers become integers through saturate(). Container lookups return references,
// falling back to shared static empty or null objects, so chained lookups on missing keys stay
// valid. Writers go through the mutable accessors, which give nullptr for the wrong kind; only a
// null value is turned into a container on first use.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::int64_t saturate(double d) {
  // NaN and out-of-range values must be caught before the cast, which is undefined for them. What
  // remains is cut toward zero, so -2.7 gives -2.
  if (std::isnan(d)) return 0;
  // The literal is 2^63, one above the largest int64, which a double cannot hold exactly; hence >=
  // and not >.
  if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}
}  // namespace

std::int64_t leadingInteger(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t v = 0;
  constexpr std::int64_t maxV = std::numeric_limits<std::int64_t>::max();
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    int digit = s[i] - '0';
    // Tests for overflow before multiplying. With v = 922337203685477580, a 7 still fits and gives
    // the maximum, while an 8 saturates. For a negative number that 8 is exactly the minimum, so
    // the result is still right.
    if (v > (maxV - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : maxV;
    v = v * 10 + digit;
  }
  return negative ? -v : v;
}

double leadingReal(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  std::string_view rest = s.substr(i);
  // One optional sign, then only decimal digits start a number: no "inf", "nan" or hexadecimal.
  bool plus = !rest.empty() && rest[0] == '+';
  // from_chars does not accept a leading plus, so it is dropped here. A minus after it is not
  // taken as a second sign: "+-5" reads 0.
  if (plus) rest.remove_prefix(1);
  std::size_t first = (!plus && !rest.empty() && rest[0] == '-') ? 1 : 0;
  if (first >= rest.size() || !((rest[first] >= '0' && rest[first] <= '9') || rest[first] == '.'))
    return 0;
  double v = 0;
  // from_chars never looks at the locale and stops at the first character that is not part of a
  // number.
  auto r = std::from_chars(rest.data(), rest.data() + rest.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // On a range error from_chars leaves v untouched, so the text is parsed again rather than
    // returning the initial 0.
    v = parseRealC(std::string(rest));
  } else if (r.ec != std::errc()) {
    // A lone "." passes the test above but holds no digits, so it ends here.
    return 0;
  }
  return v;
}

bool leadingBool(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  // Only the first letter counts, and a sign before it rules it out: "True" and "yes" are true,
  // "+y" is false.
  if (i < s.size() && (s[i] == 'Y' || s[i] == 'y' || s[i] == 'T' || s[i] == 't')) return true;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && s[i] == '0') ++i;
  // The first character after the zeros decides: "-007" is true, but "0.5" is false because the
  // scan stops at the point.
  return i < s.size() && s[i] >= '1' && s[i] <= '9';
}

std::string numberText(double d, bool is32Bit) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  char buf[64];
  std::to_chars_result r;
  if (is32Bit) {
    // Narrowing first gives the shortest text for a float: 0.1f prints as "0.1", where its double
    // value would print as "0.10000000149011612".
    r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d));
  } else {
    r = std::to_chars(buf, buf + sizeof buf, d);
  }
  // to_chars writes no terminating zero, so r.ptr marks the end.
  return std::string(buf, r.ptr);
}

bool Value::boolValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(mStorage);
    case Type::Integer:
      return std::get<std::int64_t>(mStorage) != 0;
    case Type::Real:
      // Any nonzero fraction is true, so 0.5 is true here although integerValue() gives 0. NaN is
      // true as well.
      return std::get<double>(mStorage) != 0;
    case Type::String:
      return leadingBool(std::get<std::string>(mStorage));
    default:
      return false;
  }
}

std::int64_t Value::integerValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(mStorage) ? 1 : 0;
    case Type::Integer:
      return std::get<std::int64_t>(mStorage);
    case Type::Real:
      return saturate(std::get<double>(mStorage));
    case Type::String:
      return leadingInteger(std::get<std::string>(mStorage));
    default:
      return 0;
  }
}

int Value::intValue() const {
  std::int64_t v = integerValue();
  // Clamps instead of wrapping: 3000000000 reads as 2147483647.
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

double Value::doubleValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(mStorage) ? 1 : 0;
    case Type::Integer:
      return static_cast<double>(std::get<std::int64_t>(mStorage));
    case Type::Real:
      return std::get<double>(mStorage);
    case Type::String:
      return leadingReal(std::get<std::string>(mStorage));
    case Type::Date:
      // A date reads as its seconds since 2001 here only; integerValue() and stringValue() give 0
      // and an empty text for it.
      return std::get<Date>(mStorage).sinceReference;
    default:
      return 0;
  }
}

float Value::floatValue() const { return static_cast<float>(doubleValue()); }

std::string Value::stringValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(mStorage) ? "1" : "0";
    case Type::Integer:
      return std::to_string(std::get<std::int64_t>(mStorage));
    case Type::Real:
      return numberText(std::get<double>(mStorage), mIs32Bit);
    case Type::String:
      return std::get<std::string>(mStorage);
    default:
      return {};
  }
}

Date Value::dateValue() const { return isDate() ? std::get<Date>(mStorage) : Date{}; }
Uid Value::uidValue() const { return isUid() ? std::get<Uid>(mStorage) : Uid{}; }

const Array& Value::array() const {
  // Static because a reference is returned: a local object would be gone before the caller could
  // use it.
  static const Array empty;
  return isArray() ? std::get<Array>(mStorage) : empty;
}
const Dictionary& Value::dictionary() const {
  static const Dictionary empty;
  return isDictionary() ? std::get<Dictionary>(mStorage) : empty;
}
const Data& Value::data() const {
  static const Data empty;
  return isData() ? std::get<Data>(mStorage) : empty;
}
// The pointer leads into mStorage, so it must not be kept once this value is assigned another one.
Array* Value::mutableArray() { return isArray() ? &std::get<Array>(mStorage) : nullptr; }
Dictionary* Value::mutableDictionary() {
  return isDictionary() ? &std::get<Dictionary>(mStorage) : nullptr;
}

std::size_t Value::count() const {
  switch (type()) {
    case Type::Array:
      return std::get<Array>(mStorage).size();
    case Type::Dictionary:
      return std::get<Dictionary>(mStorage).size();
    case Type::Data:
      return std::get<Data>(mStorage).size();
    default:
      return 0;
  }
}

const Value& Value::null() {
  static const Value n;
  return n;
}

const Value& Value::operator[](std::string_view key) const {
  if (!isDictionary()) return null();
  const auto& d = std::get<Dictionary>(mStorage);
  auto it = d.find(key);
  // The reference points into the map. It survives the insertion of other keys, but not the
  // removal of this one.
  return it == d.end() ? null() : it->second;
}

bool Value::contains(std::string_view key) const {
  return isDictionary() &&
         std::get<Dictionary>(mStorage).find(key) != std::get<Dictionary>(mStorage).end();
}

void Value::set(std::string_view key, Value v) {
  // This has to come first: mutableDictionary() gives nullptr for null, and the new key would be
  // dropped.
  if (isNull()) mStorage = Dictionary{};
  if (auto* d = mutableDictionary()) {
    // The map's transparent comparison finds a string_view without building a std::string, so one
    // is built only for a new key.
    auto it = d->find(key);
    if (it != d->end()) {
      it->second = std::move(v);
    } else {
      d->emplace(std::string(key), std::move(v));
    }
  }
}

void Value::remove(std::string_view key) {
  if (auto* d = mutableDictionary()) {
    auto it = d->find(key);
    if (it != d->end()) d->erase(it);
  }
}

const Value& Value::operator[](std::size_t index) const {
  if (!isArray()) return null();
  const auto& a = std::get<Array>(mStorage);
  return index < a.size() ? a[index] : null();
}

void Value::append(Value v) {
  if (isNull()) mStorage = Array{};
  if (auto* a = mutableArray()) a->push_back(std::move(v));
}

bool Value::operator==(const Value& other) const {
  if (isReal() && other.isReal())
    return std::get<double>(mStorage) == std::get<double>(other.mStorage);
  // Kinds must match: integer 1, real 1.0 and true all differ. mIs32Bit is left out, so reals of
  // either precision compare by number alone, and NaN does not equal itself.
  return mStorage == other.mStorage;
}

}  // namespace core
