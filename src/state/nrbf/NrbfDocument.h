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
        Primitive,   // payload: where its bytes start in the stream (fixed-size types only)
        Object,      // payload: the id of the object, written in place or referenced
        Unreadable,  // a Char or Decimal: read and skipped
    };
    Kind kind = Kind::Null;
    PrimitiveType primitiveType = PrimitiveType::Null;
    uint32_t payload = 0;

    int32_t ObjectId() const { return static_cast<int32_t>(payload); }
};

// A member the caller asked for: its index in the class and the caller's slot for it.
struct WantedMember {
    uint32_t member = 0;
    uint8_t slot = 0;
};

// The metadata of a class record, shared by every later ClassWithId that points at it.
struct ClassInfo {
    static constexpr uint32_t UNTYPED = UINT32_MAX;

    uint32_t nameOffset = 0;  // the class name's bytes in the stream
    uint32_t nameLength = 0;
    uint32_t memberCount = 0;
    uint32_t firstType = UNTYPED;  // into Document::memberTypes; UNTYPED when the record had no types
    uint32_t firstWanted = 0;      // into Document::wanted, in member order
    uint16_t wantedCount = 0;      // each slot once: at most 256
    int16_t repeatedSlot = -1;     // the first slot that a second member also asked for, or -1
};

// An object of the stream, with its contents when they were kept.
struct Object {
    enum class Kind : uint8_t { Class, String, PrimitiveArray, Dropped };
    int32_t id = 0;
    Kind kind = Kind::Dropped;
    PrimitiveType elementType = PrimitiveType::Null;  // PrimitiveArray
    // Class: values[first, first + its class's wantedCount) hold the wanted members, in the order of
    // Document::Wanted. String, PrimitiveArray: the byte offset in the stream and the length in bytes or
    // elements.
    uint32_t first = 0;
    union {
        uint32_t count = 0;   // String, PrimitiveArray
        uint32_t classIndex;  // Class: index into Document::classes
    };
};

// What the reader made of a whole stream. Views point into the stream's bytes, which must outlive it.
struct Document {
    std::span<const uint8_t> bytes;
    int32_t rootId = 0;
    std::vector<ClassInfo> classes;
    std::vector<MemberType> memberTypes;  // of every typed class, one after another
    std::vector<WantedMember> wanted;     // of every class, one after another
    std::vector<Object> objects;          // every object of the stream, sorted by id once reading is done
    std::vector<Value> values;

    // The kept object under an id, or nullptr when the stream has none or did not keep it.
    const Object* Find(int32_t id) const {
        auto it = std::lower_bound(objects.begin(), objects.end(), id,
                                   [](const Object& object, int32_t key) { return object.id < key; });
        if (it == objects.end() || it->id != id || it->kind == Object::Kind::Dropped) {
            return nullptr;
        }
        return &*it;
    }
    std::string_view ClassName(const ClassInfo& info) const {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + info.nameOffset,
                                info.nameLength);
    }
    std::span<const WantedMember> Wanted(const ClassInfo& info) const {
        return std::span<const WantedMember>(wanted).subspan(info.firstWanted, info.wantedCount);
    }
    // The stored bytes of a fixed-size primitive value, little-endian, zero-extended.
    uint64_t Bits(const Value& value) const {
        uint64_t bits = 0;
        for (int i = FixedPrimitiveSize(value.primitiveType) - 1; i >= 0; --i) {
            bits = (bits << 8) | bytes[value.payload + i];
        }
        return bits;
    }
    // The wanted members of a kept class object, one for each of its class's Wanted() entries.
    std::span<const Value> Members(const Object& object) const {
        return std::span<const Value>(values).subspan(object.first, classes[object.classIndex].wantedCount);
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
