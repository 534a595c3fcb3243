/*
 * Each call on a builder appends bytes to one vector and returns the builder, so a stream is
 * written as a chain in the order a reader meets it. Record methods put a code from rec first and
 * build the rest from the little-endian, varint and string helpers. Plain class and array records
 * are only heads, after which the caller writes the values, while Int32Array, BoolArray and List
 * write the contents too. Ids, counts and order go unchecked, which is what lets a test write a
 * broken stream. Differences stands apart and compares two Data records field by field.
 */
#pragma once

// Hand-assembles .NET binary serialization streams byte by byte, independently of the game's writer,
// so that tests can state exactly which records a stream holds, including malformed ones.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "state/Data.h"

namespace quorvane::test {

// Record codes, spelled out here rather than taken from the reader under test.
namespace rec {
// The code is the first byte of a record and tells a reader which layout follows.
constexpr uint8_t HEADER = 0, CLASS_WITH_ID = 1, SYSTEM_CLASS_WITH_MEMBERS = 2, CLASS_WITH_MEMBERS = 3,
                  SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4, CLASS_WITH_MEMBERS_AND_TYPES = 5,
                  OBJECT_STRING = 6, BINARY_ARRAY = 7, PRIMITIVE_TYPED = 8, REFERENCE = 9, NULL_OBJECT = 10,
                  END = 11, LIBRARY = 12, NULL_MULTIPLE_256 = 13, NULL_MULTIPLE = 14, ARRAY_PRIMITIVE = 15,
                  ARRAY_OBJECT = 16, ARRAY_STRING = 17;
}
namespace bt {
// The kind of a class member or array element. TypeInfo adds a primitive code after PRIMITIVE and
// PRIMITIVE_ARRAY, a class name after SYSTEM_CLASS, and a name with a library id after CLASS; the
// other kinds carry nothing more.
constexpr uint8_t PRIMITIVE = 0, STRING = 1, OBJECT = 2, SYSTEM_CLASS = 3, CLASS = 4, OBJECT_ARRAY = 5,
                  STRING_ARRAY = 6, PRIMITIVE_ARRAY = 7;
}
namespace pt {
// The gap at 4 belongs to the format, which leaves that value unused.
constexpr uint8_t BOOLEAN = 1, BYTE = 2, CHAR = 3, DECIMAL = 5, DOUBLE = 6, INT16 = 7, INT32 = 8, INT64 = 9,
                  SBYTE = 10, SINGLE = 11, TIMESPAN = 12, DATETIME = 13, UINT16 = 14, UINT32 = 15,
                  UINT64 = 16;
}

inline constexpr std::string_view GAME_LIBRARY =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The backtick and 1 give the number of type arguments, and the inner brackets hold the argument
// with its assembly. The two literals join with nothing between them, so the space that ends the
// first one is part of the name.
inline constexpr std::string_view INT_LIST =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view BOOL_LIST =
    "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// One member of a class record with its declared type.
struct MemberSpec {
    std::string name;
    uint8_t binaryType = bt::OBJECT;
    uint8_t primitive = 0;  // for PRIMITIVE and PRIMITIVE_ARRAY
    std::string className;  // for SYSTEM_CLASS and CLASS
    int32_t libraryId = 0;  // for CLASS

    // The factories fill the struct by position, so reordering its fields means changing these
    // lists too. Info that the binary type does not use stays empty or zero.
    static MemberSpec Primitive(std::string name, uint8_t type) {
        return {std::move(name), bt::PRIMITIVE, type, {}, 0};
    }
    static MemberSpec String(std::string name) { return {std::move(name), bt::STRING, 0, {}, 0}; }
    static MemberSpec Object(std::string name) { return {std::move(name), bt::OBJECT, 0, {}, 0}; }
    static MemberSpec SystemClass(std::string name, std::string_view cls) {
        return {std::move(name), bt::SYSTEM_CLASS, 0, std::string(cls), 0};
    }
    // The library argument is the id that a Library record gives to the assembly.
    static MemberSpec Class(std::string name, std::string_view cls, int32_t library) {
        return {std::move(name), bt::CLASS, 0, std::string(cls), library};
    }
    // Here the primitive code describes the elements, not the member itself.
    static MemberSpec PrimitiveArray(std::string name, uint8_t type) {
        return {std::move(name), bt::PRIMITIVE_ARRAY, type, {}, 0};
    }
};

class NrbfBuilder {
  public:
    std::vector<uint8_t> bytes;

    NrbfBuilder& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfBuilder& Raw(std::initializer_list<uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    // Writes the low n bytes of bits, lowest first, whatever the byte order of the machine:
    // Le(0x1234, 2) appends 0x34, then 0x12. n must be at most 8, as a shift by 64 or more is
    // undefined.
    NrbfBuilder& Le(uint64_t bits, int n) {
        for (int i = 0; i < n; ++i) {
            bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    // The cast to the unsigned type of the same width keeps the two's complement bits: -1 becomes
    // 0xFFFF and is written as two bytes of 0xFF.
    NrbfBuilder& I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
    NrbfBuilder& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
    NrbfBuilder& I64(int64_t v) { return Le(static_cast<uint64_t>(v), 8); }
    // The bits go out unconverted, so a test can write NaN or -0.0 exactly.
    NrbfBuilder& F32(float v) { return Le(std::bit_cast<uint32_t>(v), 4); }
    NrbfBuilder& F64(double v) { return Le(std::bit_cast<uint64_t>(v), 8); }
    NrbfBuilder& Bool(bool v) { return U8(v ? 1 : 0); }
    // A length in 7-bit groups, low first.
    NrbfBuilder& Varint(uint64_t length) {
        // The loop runs at least once, so a length of 0 still gives one byte. The top bit says
        // that another group follows: 300 leaves 0x2C in the low seven bits and 2 above them, and
        // is written as 0xAC, 0x02.
        do {
            uint8_t low = length & 0x7F;
            length >>= 7;
            U8(length ? (low | 0x80) : low);
        } while (length);
        return *this;
    }
    // The prefix counts bytes, not characters, so a two-byte UTF-8 letter adds 2 to it.
    NrbfBuilder& Lps(std::string_view text) {
        Varint(text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }

    // With the defaults this gives 17 bytes: the code 0, then 1, -1, 1 and 0 as four bytes each.
    // root must be the id of the object that the stream is about.
    NrbfBuilder& Header(int32_t root = 1, int32_t header = -1, int32_t major = 1, int32_t minor = 0) {
        return U8(rec::HEADER).I32(root).I32(header).I32(major).I32(minor);
    }
    NrbfBuilder& Library(int32_t id, std::string_view name = GAME_LIBRARY) {
        return U8(rec::LIBRARY).I32(id).Lps(name);
    }
    NrbfBuilder& End() { return U8(rec::END); }

    // The order is fixed: id, name, member count, member names, member types, library id. The
    // caller then writes one value per member, in the order of members.
    NrbfBuilder& ClassWithMembersAndTypes(int32_t id, std::string_view name,
                                          const std::vector<MemberSpec>& members, int32_t library) {
        U8(rec::CLASS_WITH_MEMBERS_AND_TYPES);
        ClassInfo(id, name, members);
        TypeInfo(members);
        return I32(library);
    }
    // Has no library id, because a system class belongs to the .NET core library and needs no
    // Library record.
    NrbfBuilder& SystemClassWithMembersAndTypes(int32_t id, std::string_view name,
                                                const std::vector<MemberSpec>& members) {
        U8(rec::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES);
        ClassInfo(id, name, members);
        return TypeInfo(members);
    }
    // Leaves the member types out of the stream, so a reader has to know them from elsewhere.
    NrbfBuilder& ClassWithMembers(int32_t id, std::string_view name, const std::vector<std::string>& names,
                                  int32_t library) {
        U8(rec::CLASS_WITH_MEMBERS);
        ClassInfo(id, name, Untyped(names));
        return I32(library);
    }
    NrbfBuilder& SystemClassWithMembers(int32_t id, std::string_view name,
                                        const std::vector<std::string>& names) {
        U8(rec::SYSTEM_CLASS_WITH_MEMBERS);
        return ClassInfo(id, name, Untyped(names));
    }
    // A further object of a class described earlier. metadataId is the id of the object whose
    // record holds the names and types, so only the member values follow.
    NrbfBuilder& ClassWithId(int32_t id, int32_t metadataId) {
        return U8(rec::CLASS_WITH_ID).I32(id).I32(metadataId);
    }

    NrbfBuilder& String(int32_t id, std::string_view text) {
        return U8(rec::OBJECT_STRING).I32(id).Lps(text);
    }
    // The id may belong to an object that comes later in the stream, so a reader cannot always
    // resolve it on the spot.
    NrbfBuilder& Ref(int32_t id) { return U8(rec::REFERENCE).I32(id); }
    NrbfBuilder& Null() { return U8(rec::NULL_OBJECT); }
    // One record stands for count nulls in a row. The count is a single byte here, so longer runs
    // than 255 need Nulls.
    NrbfBuilder& Nulls256(uint8_t count) { return U8(rec::NULL_MULTIPLE_256).U8(count); }
    NrbfBuilder& Nulls(int32_t count) { return U8(rec::NULL_MULTIPLE).I32(count); }
    // A boxed primitive; its value bytes follow.
    NrbfBuilder& Typed(uint8_t type) { return U8(rec::PRIMITIVE_TYPED).U8(type); }

    // An array of primitives; its values follow (or use the helpers below).
    NrbfBuilder& ArrayPrimitive(int32_t id, int32_t length, uint8_t type) {
        return U8(rec::ARRAY_PRIMITIVE).I32(id).I32(length).U8(type);
    }
    NrbfBuilder& Int32Array(int32_t id, const std::vector<int32_t>& values) {
        ArrayPrimitive(id, static_cast<int32_t>(values.size()), pt::INT32);
        for (int32_t v : values) {
            I32(v);
        }
        return *this;
    }
    // Each value takes a whole byte in the stream, although a vector of bool packs them as bits in
    // memory.
    NrbfBuilder& BoolArray(int32_t id, const std::vector<bool>& values) {
        ArrayPrimitive(id, static_cast<int32_t>(values.size()), pt::BOOLEAN);
        for (bool v : values) {
            Bool(v);
        }
        return *this;
    }
    // The elements follow as records of their own, and a run of nulls counts as that many
    // elements.
    NrbfBuilder& ArrayObject(int32_t id, int32_t length) { return U8(rec::ARRAY_OBJECT).I32(id).I32(length); }
    NrbfBuilder& ArrayString(int32_t id, int32_t length) { return U8(rec::ARRAY_STRING).I32(id).I32(length); }
    // A BinaryArray head; the element type's additional info and the elements follow.
    NrbfBuilder& BinaryArray(int32_t id, uint8_t shape, const std::vector<int32_t>& lengths,
                             const std::vector<int32_t>& lowerBounds, uint8_t elementType) {
        // The rank comes from the number of lengths. The lower bounds are written as given, so
        // pass an empty vector for shapes without offsets and one bound per dimension for the
        // others.
        U8(rec::BINARY_ARRAY).I32(id).U8(shape).I32(static_cast<int32_t>(lengths.size()));
        for (int32_t l : lengths) {
            I32(l);
        }
        for (int32_t b : lowerBounds) {
            I32(b);
        }
        return U8(elementType);
    }

    // A generic list of Int32 or Boolean: its metadata (or a ClassWithId when metadataId is given) and
    // the members _items (a reference), _size and _version.
    NrbfBuilder& List(int32_t id, bool ints, int32_t itemsId, int32_t size, int32_t metadataId = 0) {
        // Zero stands for no earlier list, so an object with id 0 cannot serve as the metadata
        // here.
        if (metadataId) {
            ClassWithId(id, metadataId);
        } else {
            SystemClassWithMembersAndTypes(
                id, ints ? INT_LIST : BOOL_LIST,
                {MemberSpec::PrimitiveArray("_items", ints ? pt::INT32 : pt::BOOLEAN),
                 MemberSpec::Primitive("_size", pt::INT32), MemberSpec::Primitive("_version", pt::INT32)});
        }
        // Only the reference is written; the caller adds the array under itemsId, for example with
        // Int32Array. size is independent of that array's length, as a .NET list may have spare
        // capacity.
        return Ref(itemsId).I32(size).I32(0);
    }

    // Splices in bytes built elsewhere, such as those of another builder.
    NrbfBuilder& Append(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

  private:
    // The OBJECT type set here never reaches the stream, because ClassInfo writes only the names;
    // it just lets the untyped records share that method.
    static std::vector<MemberSpec> Untyped(const std::vector<std::string>& names) {
        std::vector<MemberSpec> members;
        for (const auto& n : names) {
            members.push_back(MemberSpec::Object(n));
        }
        return members;
    }
    NrbfBuilder& ClassInfo(int32_t id, std::string_view name, const std::vector<MemberSpec>& members) {
        I32(id).Lps(name).I32(static_cast<int32_t>(members.size()));
        for (const auto& m : members) {
            Lps(m.name);
        }
        return *this;
    }
    NrbfBuilder& TypeInfo(const std::vector<MemberSpec>& members) {
        // Two passes are needed, because the format lists the type codes of all members before the
        // first additional info. The three members of a list give 7, 0, 0 and then 8, 8, 8.
        for (const auto& m : members) {
            U8(m.binaryType);
        }
        for (const auto& m : members) {
            if (m.binaryType == bt::PRIMITIVE || m.binaryType == bt::PRIMITIVE_ARRAY) {
                U8(m.primitive);
            } else if (m.binaryType == bt::SYSTEM_CLASS) {
                Lps(m.className);
            } else if (m.binaryType == bt::CLASS) {
                Lps(m.className).I32(m.libraryId);
            }
        }
        return *this;
    }
};

// Names each field in which two records differ, for readable test failures.
inline std::string Differences(const Data& a, const Data& b) {
    std::ostringstream out;
    // Generic so that it takes vectors of both int32_t and bool; the latter print as 0 and 1.
    auto list = [](const auto& v) {
        std::ostringstream s;
        s << '[';
        for (size_t i = 0; i < v.size(); ++i) {
            s << (i ? "," : "") << v[i];
        }
        s << ']';
        return s.str();
    };
    // An absent array prints differently from an empty one, which shows as [].
    auto array = [&](const std::optional<std::vector<int32_t>>& v) {
        return v ? list(*v) : std::string("absent");
    };
    // Numbers compare by their bits: NaN equals the same NaN, and -0.0 differs from 0.0.
    auto equal = [](const auto& x, const auto& y) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, double>) {
            return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
        } else if constexpr (std::is_same_v<T, float>) {
            return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
        } else {
            return x == y;
        }
    };
// The macro uses a, b, out and equal from this function and turns the field's name into the label.
// show is the function that makes the value printable.
#define QV_DIFF(field, show)                                                    \
    if (!equal(a.field, b.field)) {                                             \
        out << #field ": " << show(a.field) << " vs " << show(b.field) << "\n"; \
    }
    auto same = [](const auto& v) { return v; };
    // Only fields listed here are compared, so a new field of Data needs a line of its own or its
    // differences go unreported.
    QV_DIFF(coins, same)
    QV_DIFF(gems, same)
    QV_DIFF(highestTier, same)
    QV_DIFF(lastOnline, same)
    QV_DIFF(tiersOwned, list)
    QV_DIFF(specialsOwned, list)
    QV_DIFF(tiersBought, array)
    QV_DIFF(boxesOnBoard, list)
    QV_DIFF(pendingGoldenBoxes, same)
    QV_DIFF(goldenBoxesOnBoard, list)
    QV_DIFF(doubleRewardDuration, same)
    QV_DIFF(quintupleRewardDuration, same)
    QV_DIFF(lastDailyRewardRedeemed, same)
    QV_DIFF(dailyRewardStreak, same)
    QV_DIFF(lastSpinRedeemed, same)
    QV_DIFF(lastPremiumRedeemed, same)
    QV_DIFF(tutorialStage, same)
    QV_DIFF(spinsToday, same)
    QV_DIFF(soundOn, same)
    QV_DIFF(musicOn, same)
    QV_DIFF(unlimitedMoney, same)
    QV_DIFF(mergedToday, same)
    QV_DIFF(mergeTaskRedeemed, same)
    QV_DIFF(watchedAdsToday, same)
    QV_DIFF(adsTaskRedeemed, same)
    QV_DIFF(tierAmountGotCount, array)
    QV_DIFF(tierTaskRedeemed, array)
    QV_DIFF(earnings, same)
    QV_DIFF(username, same)
#undef QV_DIFF
    return out.str();
}

}  // namespace quorvane::test
