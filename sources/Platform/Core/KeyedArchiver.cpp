// Objects go into $objects in the order the platform's archiver uses: an object before its parts.
#include "Platform/Core/KeyedArchiver.h"

#include <map>

#include "Platform/Core/PropertyList.h"

namespace core {

namespace {
// Flattens a tree of values into the object table of a keyed archive and writes it as a binary
// property list. encode() walks the tree depth first and returns the index where each value
// landed; arrays, dictionaries and objects reserve their slot first and fill it once their parts
// are encoded. finish() moves the table into the result, so a Writer serves one archive. A failure
// comes back as nullopt through each level, with the reason in the caller's error string.
class Writer {
 public:
  explicit Writer(std::string* error) : mError(error) { mObjects.push_back(Value("$null")); }

  std::optional<std::uint64_t> encode(const Value& v, int depth) {
    if (depth > KeyedArchiver::kMaxDepth) return fail("nesting too deep to archive");
    switch (v.type()) {
      case Value::Type::Null:
        // Index 0 is the "$null" string the constructor puts first, so null takes no entry of its
        // own.
        return 0;
      case Value::Type::Bool:
      case Value::Type::Integer:
      case Value::Type::Real:
      case Value::Type::String:
      case Value::Type::Data:
        // Equal values are not merged: the same string met twice takes two entries.
        return add(v);
      case Value::Type::Date: {
        Dictionary d;
        d.emplace("$class", Value(Uid{classRef("NSDate")}));
        d.emplace("NS.time", Value(v.dateValue().sinceReference));
        return add(Value(std::move(d)));
      }
      case Value::Type::Array: {
        // The placeholder fixes the array's index before its items take theirs: with [5, 6] as
        // root the array is 1, the items 2 and 3, the class record 4.
        std::uint64_t at = add(Value());
        Array refs;
        for (const Value& item : v.array()) {
          auto r = encode(item, depth + 1);
          if (!r) return std::nullopt;
          refs.push_back(Value(Uid{*r}));
        }
        Dictionary d;
        d.emplace("NS.objects", Value(std::move(refs)));
        d.emplace("$class", Value(Uid{classRef("NSArray")}));
        // Reached by index, since a reference taken before the items were added could dangle once
        // the table grew.
        mObjects[at] = Value(std::move(d));
        return at;
      }
      case Value::Type::Dictionary: {
        // A string under this key makes the dictionary an object; a value of another type there
        // leaves it a plain dictionary.
        const Value& className = v[KeyedArchiver::kClassNameKey];
        if (className.isString()) return encodeObject(v, className.stringValue(), depth);
        std::uint64_t at = add(Value());
        Array keys, objects;
        for (const auto& [key, item] : v.dictionary()) {
          auto r = encode(item, depth + 1);
          if (!r) return std::nullopt;
          // The key is added after its value, but both lists grow together, so equal positions
          // belong together.
          keys.push_back(Value(Uid{add(Value(key))}));
          objects.push_back(Value(Uid{*r}));
        }
        Dictionary d;
        d.emplace("NS.keys", Value(std::move(keys)));
        d.emplace("NS.objects", Value(std::move(objects)));
        d.emplace("$class", Value(Uid{classRef("NSDictionary")}));
        mObjects[at] = Value(std::move(d));
        return at;
      }
      case Value::Type::Uid:
        return fail("a UID cannot be archived as a value");
    }
    return fail("unknown value");
  }

  Value finish(std::uint64_t root) {
    Dictionary top;
    top.emplace("root", Value(Uid{root}));
    Dictionary archive;
    archive.emplace("$archiver", Value("NSKeyedArchiver"));
    archive.emplace("$version", Value(100000));
    archive.emplace("$top", Value(std::move(top)));
    archive.emplace("$objects", Value(std::move(mObjects)));
    return Value(std::move(archive));
  }

 private:
  std::optional<std::uint64_t> fail(const char* what) {
    if (mError) *mError = what;
    return std::nullopt;
  }

  std::uint64_t add(Value v) {
    mObjects.push_back(std::move(v));
    return mObjects.size() - 1;
  }

  // Makes a class record at first use and finds it again through mClasses, so two arrays refer to
  // the same index.
  std::uint64_t classRef(const std::string& name) {
    auto it = mClasses.find(name);
    if (it != mClasses.end()) return it->second;
    Dictionary d;
    d.emplace("$classname", Value(name));
    d.emplace("$classes", Value(Array{Value(name), Value("NSObject")}));
    std::uint64_t at = add(Value(std::move(d)));
    mClasses.emplace(name, at);
    return at;
  }

  std::optional<std::uint64_t> encodeObject(const Value& v, const std::string& className,
                                            int depth) {
    if (className.empty()) return fail("an object needs a class name");
    std::uint64_t at = add(Value());
    Dictionary d;
    for (const auto& [key, field] : v.dictionary()) {
      if (key == KeyedArchiver::kClassNameKey) continue;
      // The archiver's own keys begin with '$'; a field of ours that does gets one more.
      std::string stored = !key.empty() && key[0] == '$' ? "$" + key : key;
      if (field.isBool() || field.isInteger() || field.isReal()) {
        d.insert_or_assign(stored, field);
      } else {
        auto r = encode(field, depth + 1);
        if (!r) return std::nullopt;
        d.insert_or_assign(stored, Value(Uid{*r}));
      }
    }
    // No field can collide with this key, because one named "$class" was stored as "$$class".
    d.insert_or_assign("$class", Value(Uid{classRef(className)}));
    mObjects[at] = Value(std::move(d));
    return at;
  }

  std::string* mError;
  Array mObjects;
  std::map<std::string, std::uint64_t> mClasses;
};
}  // namespace

Value KeyedArchiver::object(std::string_view className, Dictionary fields) {
  // Replaces a field already under this key, so the className argument wins.
  fields.insert_or_assign(std::string(kClassNameKey), Value(className));
  return Value(std::move(fields));
}

std::optional<Data> KeyedArchiver::archive(const Value& root, std::string* error) {
  if (error) error->clear();
  Writer writer(error);
  auto at = writer.encode(root, 0);
  if (!at) return std::nullopt;
  Data bytes = PropertyList::toBinary(writer.finish(*at), error);
  // Empty output counts as failure, as a binary property list has at least its header.
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

bool KeyedArchiver::archiveToFile(const std::string& path, const Value& root, AtomicFile::Sync sync,
                                  std::string* error) {
  auto bytes = archive(root, error);
  // The && stops before the write when archiving failed, so the file at path is not touched.
  return bytes && AtomicFile::write(path, *bytes, sync, error);
}

}  // namespace core
