// A property-list value: the one dynamic type settings, sessions and notifications carry.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core {

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value, std::less<>>;
using Data = std::vector<std::uint8_t>;

// A point in time as property lists store it: seconds since 2001-01-01 00:00:00 UTC.
struct Date {
  double sinceReference = 0;
  static constexpr double kReferenceToUnix = 978307200.0;
  static Date fromUnix(double unixSeconds) { return {unixSeconds - kReferenceToUnix}; }
  double unix() const { return sinceReference + kReferenceToUnix; }
  bool operator==(const Date&) const = default;
};

// A keyed archive's object reference.
struct Uid {
  std::uint64_t index = 0;
  bool operator==(const Uid&) const = default;
};

class Value {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Date, Data, Array, Dictionary, Uid };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : mStorage(b) {}
  Value(int i) : mStorage(static_cast<std::int64_t>(i)) {}
  Value(long i) : mStorage(static_cast<std::int64_t>(i)) {}
  Value(long long i) : mStorage(static_cast<std::int64_t>(i)) {}
  Value(unsigned i) : mStorage(static_cast<std::int64_t>(i)) {}
  // Unsigned 64-bit counts (sizes) saturate at the largest signed value.
  Value(unsigned long i) : mStorage(saturated(i)) {}
  Value(unsigned long long i) : mStorage(saturated(i)) {}
  Value(double d) : mStorage(d) {}
  Value(float f) : mStorage(static_cast<double>(f)), mIs32Bit(true) {}
  Value(const char* s) : mStorage(std::string(s ? s : "")) {}
  // Any other pointer would silently become a bool.
  Value(const void*) = delete;
  Value(std::string s) : mStorage(std::move(s)) {}
  Value(std::string_view s) : mStorage(std::string(s)) {}
  Value(Date d) : mStorage(d) {}
  Value(Data d) : mStorage(std::move(d)) {}
  Value(Array a) : mStorage(std::move(a)) {}
  Value(Dictionary d) : mStorage(std::move(d)) {}
  Value(Uid u) : mStorage(u) {}

  // A real stored at 32-bit precision: the value is rounded to float.
  static Value real32(double d) { return Value(static_cast<float>(d)); }
  static Value emptyArray() { return Value(Array{}); }
  static Value emptyDictionary() { return Value(Dictionary{}); }

  Type type() const { return static_cast<Type>(mStorage.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInteger() const { return type() == Type::Integer; }
  bool isReal() const { return type() == Type::Real; }
  bool isNumber() const { return isBool() || isInteger() || isReal(); }
  bool isString() const { return type() == Type::String; }
  bool isDate() const { return type() == Type::Date; }
  bool isData() const { return type() == Type::Data; }
  bool isArray() const { return type() == Type::Array; }
  bool isDictionary() const { return type() == Type::Dictionary; }
  bool isUid() const { return type() == Type::Uid; }
  bool is32Bit() const { return isReal() && mIs32Bit; }

  // Forgiving readers: a wrong kind reads as 0 / false / empty; a string reads its leading number.
  bool boolValue() const;
  std::int64_t integerValue() const;  // 64-bit, saturating
  int intValue() const;               // 32-bit, saturating
  double doubleValue() const;
  float floatValue() const;
  // Text of a string, or of a number ("12", "0.5", "1" for true); empty for other kinds.
  std::string stringValue() const;
  Date dateValue() const;
  Uid uidValue() const;

  // Containers. A value of another kind reads as an empty container.
  const Array& array() const;
  const Dictionary& dictionary() const;
  const Data& data() const;
  Array* mutableArray();            // nullptr unless an array
  Dictionary* mutableDictionary();  // nullptr unless a dictionary
  std::size_t count() const;        // elements of an array or dictionary, bytes of data

  // Dictionary access: a missing key (or a non-dictionary) reads as null.
  const Value& operator[](std::string_view key) const;
  bool contains(std::string_view key) const;
  // Sets a key; turns a null value into a dictionary first. Ignored for other kinds.
  void set(std::string_view key, Value v);
  void remove(std::string_view key);
  // Array access: out of range reads as null.
  const Value& operator[](std::size_t index) const;
  const Value& operator[](int index) const {
    return (*this)[static_cast<std::size_t>(index < 0 ? SIZE_MAX : index)];
  }
  // Appends; turns a null value into an array first. Ignored for other kinds.
  void append(Value v);

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  static const Value& null();

 private:
  static std::int64_t saturated(unsigned long long i) {
    return i > static_cast<unsigned long long>(INT64_MAX) ? INT64_MAX
                                                          : static_cast<std::int64_t>(i);
  }

  std::variant<std::monostate, bool, std::int64_t, double, std::string, Date, Data, Array,
               Dictionary, Uid>
      mStorage;
  bool mIs32Bit = false;
};

// The leading-number rules of the phone's string readers: leading white space, an optional sign,
// digits; anything else ends the number; no number reads 0. Integers saturate.
std::int64_t leadingInteger(std::string_view s);
double leadingReal(std::string_view s);
// The phone's string truth test: leading white space, then Y/y/T/t or a sign/zeros before 1-9.
bool leadingBool(std::string_view s);
// Shortest text that reads back as the same number ("0.1", "12", "1e+100").
std::string numberText(double d, bool is32Bit = false);

}  // namespace core
