// Decoding walks UID references from $top with a path set (cycles) and an object budget.
#include "Platform/Core/KeyedUnarchiver.h"

#include <vector>

#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/ReadFile.h"

namespace core {

namespace {
// Turns a keyed archive back into a tree of values. unarchive() parses the property list, checks
// archiver name, version and object table, and picks the root reference; treeSize() then counts
// what the graph would expand to, and only if that passes does decode() build it. decode() copies
// simple values and hands dictionaries to instance(), which goes by class name and calls decode()
// again for the parts. Both walks use mOnPath, which marks the objects between the root and the
// current one, so each must clear its marks on the way back.
class Reader {
 public:
  Reader(const Array& objects, std::string* error)
      : mObjects(objects),
        mOnPath(objects.size(), false),
        mSizes(objects.size(), 0),
        mError(error) {}

  // The number of objects the graph below `ref` expands to, each object counted once (memo), so
  // that sharing which would expand beyond the budget is refused before anything is built.
  bool treeSize(const Value& ref, int depth, std::uint64_t& size) {
    size = 0;
    if (!ref.isUid()) return true;  // checked again, with its reason, while decoding
    std::uint64_t index = ref.uidValue().index;
    // Null costs nothing, and an index past the table is left for decode() to refuse.
    if (index == 0 || index >= mObjects.size()) return true;
    if (depth > KeyedUnarchiver::kMaxDepth) return fail("object graph too deep");
    // mSizes keeps its length, so this reference stays valid through the recursion. 0 can stand
    // for "not counted" because a counted object is at least 1.
    auto& memo = mSizes[static_cast<std::size_t>(index)];
    if (memo) {
      size = memo;
      return true;
    }
    if (mOnPath[index]) return fail("object contains itself");
    mOnPath[index] = true;
    size = 1;
    auto add = [&](const Value& child) {
      std::uint64_t sub = 0;
      if (!treeSize(child, depth + 1, sub)) return false;
      // A shared object adds its full size at each use: an array that names one string twice
      // counts 3.
      size += sub;
      // Checked after each child: the sum so far and the new subtree are each within the budget,
      // so size never passes twice the budget before this stops it.
      return size <= KeyedUnarchiver::kMaxObjects || fail("object graph too large");
    };
    bool ok = true;
    for (const auto& [key, field] : mObjects[index].dictionary()) {
      if (!ok) break;
      // The class record is looked up by className(), not decoded as a value, so it does not
      // count.
      if (key == "$class") continue;
      if (field.isArray()) {
        for (const Value& item : field.array()) {
          if (!(ok = add(item))) break;
        }
      } else {
        ok = add(field);
      }
    }
    mOnPath[index] = false;
    // After a failure this may be a partial count, but then every caller up to unarchive() gives
    // up and it is not read again.
    memo = size;
    return ok;
  }

  bool decode(const Value& ref, int depth, Value& out) {
    if (!ref.isUid()) return fail("reference expected");
    std::uint64_t index = ref.uidValue().index;
    if (index >= mObjects.size()) return fail("reference out of range");
    if (index == 0) {
      out = Value();
      return true;
    }
    if (depth > KeyedUnarchiver::kMaxDepth) return fail("object graph too deep");
    if (++mDecoded > KeyedUnarchiver::kMaxObjects) return fail("object graph too large");
    if (mOnPath[index]) return fail("object contains itself");
    const Value& obj = mObjects[index];
    switch (obj.type()) {
      case Value::Type::Bool:
      case Value::Type::Integer:
      case Value::Type::Real:
      case Value::Type::String:
      case Value::Type::Data:
        out = obj;
        return true;
      case Value::Type::Dictionary:
        break;
      default:
        return fail("unexpected object type");
    }
    // Only dictionaries are marked, since the simple values returned above hold no references and
    // cannot close a cycle.
    mOnPath[index] = true;
    bool ok = instance(obj, depth, out);
    mOnPath[index] = false;
    return ok;
  }

 private:
  bool fail(const char* what) {
    // The first reason wins, so an outer check cannot overwrite what an inner one reported. This
    // relies on unarchive() clearing the string beforehand.
    if (mError && mError->empty()) *mError = what;
    return false;
  }

  bool className(const Value& obj, std::string& name) {
    const Value& cls = obj["$class"];
    if (!cls.isUid() || cls.uidValue().index == 0 || cls.uidValue().index >= mObjects.size())
      return fail("object without a valid class reference");
    const Value& record = mObjects[cls.uidValue().index];
    const Value& n = record["$classname"];
    if (!n.isString() || n.stringValue().empty()) return fail("class record without a name");
    // The class list may be absent; when present it must be an array of strings, but its contents
    // do not affect how the object is decoded.
    const Value& chain = record["$classes"];
    if (!chain.isNull()) {
      if (!chain.isArray()) return fail("class record with a bad class list");
      for (const Value& c : chain.array()) {
        if (!c.isString()) return fail("class record with a bad class list");
      }
    }
    name = n.stringValue();
    return true;
  }

  bool refs(const Value& list, int depth, Array& out) {
    if (!list.isArray()) return fail("reference list expected");
    out.reserve(list.count());
    for (const Value& r : list.array()) {
      Value item;
      // Items sit one level below the object that lists them, so nested lists count against the
      // depth limit.
      if (!decode(r, depth + 1, item)) return false;
      // A reference to index 0 adds a null item rather than being skipped, which keeps keys and
      // values aligned by position.
      out.push_back(std::move(item));
    }
    return true;
  }

  bool instance(const Value& obj, int depth, Value& out) {
    std::string name;
    if (!className(obj, name)) return false;
    // Sets come back as plain arrays in stored order, with duplicates kept.
    if (name == "NSArray" || name == "NSMutableArray" || name == "NSSet" ||
        name == "NSMutableSet" || name == "NSOrderedSet" || name == "NSMutableOrderedSet") {
      Array items;
      if (!refs(obj["NS.objects"], depth, items)) return false;
      out = Value(std::move(items));
      return true;
    }
    if (name == "NSDictionary" || name == "NSMutableDictionary") {
      Array keys, items;
      if (!refs(obj["NS.keys"], depth, keys) || !refs(obj["NS.objects"], depth, items))
        return false;
      if (keys.size() != items.size()) return fail("dictionary with unequal key and object lists");
      Dictionary d;
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (!keys[k].isString()) return fail("dictionary key is not a string");
        // A repeated key keeps its last value: keys "a", "a" with values 1, 2 give a = 2.
        d.insert_or_assign(keys[k].stringValue(), std::move(items[k]));
      }
      out = Value(std::move(d));
      return true;
    }
    if (name == "NSDate") {
      const Value& t = obj["NS.time"];
      if (!t.isReal() && !t.isInteger()) return fail("date without a time");
      out = Value(Date{t.doubleValue()});
      return true;
    }
    if (name == "NSString" || name == "NSMutableString") {
      const Value& s = obj["NS.string"];
      if (!s.isString()) return fail("string object without text");
      out = s;
      return true;
    }
    if (name == "NSData" || name == "NSMutableData") {
      const Value& d = obj["NS.data"];
      if (!d.isData()) return fail("data object without bytes");
      out = d;
      return true;
    }
    if (name == "NSNull") {
      out = Value();
      return true;
    }
    // A class not handled above becomes a dictionary of its fields plus the class name, the form
    // KeyedArchiver::object() makes, so it can be archived again.
    Dictionary fields;
    for (const auto& [key, field] : obj.dictionary()) {
      if (key == "$class") continue;
      std::string stored = key;
      if (!key.empty() && key[0] == '$') {
        // Undoes the archiver's extra '$': "$$id" becomes "$id", while "$id" or a bare "$" is
        // refused.
        if (key.size() < 2 || key[1] != '$') return fail("unknown archive key in an object");
        stored = key.substr(1);
      }
      Value v;
      switch (field.type()) {
        case Value::Type::Uid:
          if (!decode(field, depth + 1, v)) return false;
          break;
        case Value::Type::Bool:
        case Value::Type::Integer:
        case Value::Type::Real:
        case Value::Type::String:
        case Value::Type::Data:
          v = field;
          break;
        default:
          // Arrays, dictionaries and dates have to come through a reference; one written straight
          // into the field is refused.
          return fail("unexpected inline field");
      }
      fields.insert_or_assign(std::move(stored), std::move(v));
    }
    // Set last, so the name from the class record wins over a field stored as "$$classname".
    fields.insert_or_assign(std::string(KeyedArchiver::kClassNameKey), Value(name));
    out = Value(std::move(fields));
    return true;
  }

  // Held by reference, so the parsed property list in unarchive() has to outlive the Reader.
  const Array& mObjects;
  std::vector<bool> mOnPath;
  std::vector<std::uint64_t> mSizes;  // tree size per object, 0 until counted
  std::string* mError;
  std::size_t mDecoded = 0;
};
}  // namespace

std::optional<Value> KeyedUnarchiver::unarchive(std::string_view bytes, std::string* error) {
  std::string scratch;
  // The lambda below writes through err without a check, so a local string stands in when the
  // caller passed none.
  std::string* err = error ? error : &scratch;
  err->clear();
  auto plist = PropertyList::parseDictionary(bytes, err);
  if (!plist) return std::nullopt;
  auto failed = [&](const char* what) -> std::optional<Value> {
    *err = what;
    return std::nullopt;
  };
  const Value& p = *plist;
  if (p["$archiver"].stringValue() != "NSKeyedArchiver" || !p["$archiver"].isString())
    return failed("not a keyed archive");
  if (!p["$version"].isInteger() || p["$version"].integerValue() != 100000)
    return failed("unsupported keyed archive version");
  // Slot 0 must hold "$null", because both walks take index 0 as null without looking at the
  // entry.
  const Value& objects = p["$objects"];
  if (!objects.isArray() || objects.count() == 0 || objects[0] != Value("$null"))
    return failed("keyed archive without an object table");
  const Value& top = p["$top"];
  if (!top.isDictionary()) return failed("keyed archive without a top object");
  const Value* root = &top["root"];
  // A single top entry under another name is accepted as the root. With several entries and no
  // "root", the null stays and decode() refuses it as not being a reference.
  if (root->isNull() && top.count() == 1) root = &top.dictionary().begin()->second;
  Reader reader(objects.array(), err);
  std::uint64_t size = 0;
  Value out;
  if (!reader.treeSize(*root, 0, size) || !reader.decode(*root, 0, out)) return std::nullopt;
  return out;
}

std::optional<Value> KeyedUnarchiver::unarchive(const Data& bytes, std::string* error) {
  // Only a view over the caller's bytes, so nothing is copied before parsing.
  return unarchive(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                   error);
}

std::optional<Value> KeyedUnarchiver::unarchiveFile(const std::string& path, std::string* error) {
  auto bytes = readFileContents(path, PropertyList::kMaxFileSize, error);
  if (!bytes) return std::nullopt;
  return unarchive(*bytes, error);
}

}  // namespace core
