#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "state/nrbf/NrbfTypes.h"

namespace quorvane::nrbf {

// The declared type of a member or of an array's elements, as read from a class or array record.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Null;  // for Primitive and PrimitiveArray
};

// One member value as it stood in the stream.
struct Value {
    enum class Kind : uint8_t {
        Null,
        Primitive,  // bits holds the stored bytes (Char and Decimal are kept as Unreadable)
        Object,     // objectId names the object, written in place or referenced
        Unreadable,
    };
    Kind kind = Kind::Null;
    PrimitiveType primitiveType = PrimitiveType::Null;
    int32_t objectId = 0;
    uint64_t bits = 0;  // little-endian, zero-extended
};

// The metadata of a class record, shared by every later ClassWithId that points at it.
struct ClassInfo {
    std::string_view name;
    int32_t libraryId = 0;  // 0 for system classes
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carried no types
};

// An object of the stream whose contents were kept.
struct Object {
    enum class Kind : uint8_t { Class, String, PrimitiveArray };
    Kind kind = Kind::Class;
    PrimitiveType elementType = PrimitiveType::Null;  // PrimitiveArray
    bool valuesKept = false;                          // Class: values[first, first + count) hold the members
    uint32_t classIndex = 0;                          // Class: index into Document::classes
    uint32_t first = 0;  // Class: first value; String, PrimitiveArray: byte offset in the stream
    uint32_t count = 0;  // Class: member count; String: byte length; PrimitiveArray: element count
};

// What the reader made of a whole stream. Views point into the stream's bytes, which must outlive it.
struct Document {
    static constexpr uint32_t NOT_KEPT = UINT32_MAX;

    std::span<const uint8_t> bytes;
    int32_t rootId = 0;
    std::vector<ClassInfo> classes;
    std::vector<Object> objects;
    std::vector<Value> values;
    // Every object id of the stream with its index in objects (NOT_KEPT for objects read and dropped),
    // sorted by id once reading is done.
    std::vector<std::pair<int32_t, uint32_t>> ids;

    // The kept object under an id, or nullptr when the stream has none or did not keep it.
    const Object* Find(int32_t id) const {
        auto it = std::lower_bound(ids.begin(), ids.end(), std::pair<int32_t, uint32_t>(id, 0));
        if (it == ids.end() || it->first != id || it->second == NOT_KEPT) {
            return nullptr;
        }
        return &objects[it->second];
    }
    // The members of a kept class object.
    std::span<const Value> Members(const Object& object) const {
        return std::span<const Value>(values).subspan(object.first, object.count);
    }
    // The raw bytes a String or PrimitiveArray object covers (strings: UTF-8 as stored).
    std::span<const uint8_t> Payload(const Object& object) const {
        size_t length = object.count;
        if (object.kind == Object::Kind::PrimitiveArray) {
            length *= FixedPrimitiveSize(object.elementType);
        }
        return bytes.subspan(object.first, length);
    }
};

}  // namespace quorvane::nrbf
