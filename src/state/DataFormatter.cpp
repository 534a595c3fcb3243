// Writing follows the platform's formatter record for record, so that the stored text is the same.
// Reading takes any well-formed stream whose root is a class named Data (in any library, with or without
// a namespace) and matches members by name:
// - members it does not know are read, checked and skipped, whatever their type;
// - members it lacks stay blank (zero, false, empty, absent) for the load step to repair;
// - a number stored under another numeric type is taken when it converts exactly (coins as Int64 5e9,
//   gems as Int16); anything else of the wrong type (0.5 as gems, 0.1 as a Single, a Boolean stored as
//   a number, a string as coins, ...) refuses the whole stream, naming the member;
// - texts that are not well-formed UTF-8 are mended the way the platform decodes them (U+FFFD);
// - lists are matched on their element type alone, whichever core library they name; their items array
//   may be longer than their count, or shared with another list.
#include "state/DataFormatter.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/BitCast.h"
#include "state/nrbf/NrbfDocument.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

namespace quorvane {

namespace {

using nrbf::BinaryType;
using nrbf::NrbfReader;
using nrbf::NrbfWriter;
using nrbf::PrimitiveType;
using nrbf::Value;
using nrbf::WrittenMemberType;

// What the game's own build wrote: the record lives in the game's scripts assembly.
constexpr std::string_view LIBRARY_NAME =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The name is written without a namespace. On reading, IsDataClass also takes longer names that
// end in it.
constexpr std::string_view CLASS_NAME = "Data";
// Ends right after the two brackets, so what follows it in a class name is the element type.
// KeepObject, MemberSlot and ListElement all test for it.
constexpr std::string_view LIST_PREFIX = "System.Collections.Generic.List`1[[";
// These full names are for writing only. Reading goes through ListElement, which ignores
// everything after the element type's name.
constexpr std::string_view INT_LIST =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view BOOL_LIST =
    "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// Serialize writes each list's three values, and their types, in exactly this order: reference to
// the items, count, version.
constexpr std::array<std::string_view, 3> LIST_MEMBERS = {"_items", "_size", "_version"};

// Ids as the platform's formatter hands them out: the record, its library, then each object in the
// order it is first referenced.
constexpr int32_t ROOT_ID = 1;
constexpr int32_t LIBRARY_ID = 2;
// Serialize counts up from here, since 1 and 2 are taken by the record and its library.
constexpr int32_t FIRST_OBJECT_ID = 3;
// Lists are written as if freshly built from their items: capacity equal to the count, never modified.
constexpr int32_t LIST_VERSION = 0;

// Says which member pointer of a Field is set, which type the metadata declares and how the value
// is written and read.
enum class Kind : uint8_t { Double, Int32, Single, Boolean, Text, IntList, BoolList, IntArray };

// Ties a member's stored name to its place in Data. Only the pointer that belongs to kind is set
// and the others stay null, so code must look at kind before it goes through one of them.
struct Field {
    std::string_view name;
    Kind kind;
    double Data::*asDouble = nullptr;
    int32_t Data::*asInt32 = nullptr;
    float Data::*asSingle = nullptr;
    bool Data::*asBoolean = nullptr;
    std::string Data::*asText = nullptr;
    std::vector<int32_t> Data::*asIntList = nullptr;
    std::vector<bool> Data::*asBoolList = nullptr;
    std::optional<std::vector<int32_t>> Data::*asIntArray = nullptr;
};

// The overloads of F let the type of the member pointer choose the kind, so the two cannot
// disagree: &Data::gems is an int32_t Data::* and yields Kind::Int32. A member of a new type needs
// its own Kind, pointer and overload.
constexpr Field F(std::string_view name, double Data::*member) {
    Field f{name, Kind::Double};
    f.asDouble = member;
    return f;
}
constexpr Field F(std::string_view name, int32_t Data::*member) {
    Field f{name, Kind::Int32};
    f.asInt32 = member;
    return f;
}
constexpr Field F(std::string_view name, float Data::*member) {
    Field f{name, Kind::Single};
    f.asSingle = member;
    return f;
}
constexpr Field F(std::string_view name, bool Data::*member) {
    Field f{name, Kind::Boolean};
    f.asBoolean = member;
    return f;
}
constexpr Field F(std::string_view name, std::string Data::*member) {
    Field f{name, Kind::Text};
    f.asText = member;
    return f;
}
constexpr Field F(std::string_view name, std::vector<int32_t> Data::*member) {
    Field f{name, Kind::IntList};
    f.asIntList = member;
    return f;
}
constexpr Field F(std::string_view name, std::vector<bool> Data::*member) {
    Field f{name, Kind::BoolList};
    f.asBoolList = member;
    return f;
}
constexpr Field F(std::string_view name, std::optional<std::vector<int32_t>> Data::*member) {
    Field f{name, Kind::IntArray};
    f.asIntArray = member;
    return f;
}

// The members of the record, in declaration order: the order in which they are written.
constexpr std::array<Field, Data::FIELD_COUNT> FIELDS = {
    F("coins", &Data::coins),
    F("gems", &Data::gems),
    F("highestTier", &Data::highestTier),
    F("lastOnline", &Data::lastOnline),
    F("tiersOwned", &Data::tiersOwned),
    F("specialsOwned", &Data::specialsOwned),
    F("tiersBought", &Data::tiersBought),
    F("boxesOnBoard", &Data::boxesOnBoard),
    F("pendingGoldenBoxes", &Data::pendingGoldenBoxes),
    F("goldenBoxesOnBoard", &Data::goldenBoxesOnBoard),
    F("doubleRewardDuration", &Data::doubleRewardDuration),
    F("quintupleRewardDuration", &Data::quintupleRewardDuration),
    F("lastDailyRewardRedeemed", &Data::lastDailyRewardRedeemed),
    F("dailyRewardStreak", &Data::dailyRewardStreak),
    F("lastSpinRedeemed", &Data::lastSpinRedeemed),
    F("lastPremiumRedeemed", &Data::lastPremiumRedeemed),
    F("tutorialStage", &Data::tutorialStage),
    F("spinsToday", &Data::spinsToday),
    F("soundOn", &Data::soundOn),
    F("musicOn", &Data::musicOn),
    F("unlimitedMoney", &Data::unlimitedMoney),
    F("mergedToday", &Data::mergedToday),
    F("mergeTaskRedeemed", &Data::mergeTaskRedeemed),
    F("watchedAdsToday", &Data::watchedAdsToday),
    F("adsTaskRedeemed", &Data::adsTaskRedeemed),
    F("tierAmountGotCount", &Data::tierAmountGotCount),
    F("tierTaskRedeemed", &Data::tierTaskRedeemed),
    F("earnings", &Data::earnings),
    F("username", &Data::username),
};
static_assert(Data::FIELD_COUNT <= 256, "a member's slot is a byte");

// Gives the type that the record's metadata declares for a member. It must agree with what
// Serialize then writes for the same kind, because the values carry no type of their own.
WrittenMemberType TypeOf(Kind kind) {
    switch (kind) {
        case Kind::Double:
            return WrittenMemberType::Primitive(PrimitiveType::Double);
        case Kind::Int32:
            return WrittenMemberType::Primitive(PrimitiveType::Int32);
        case Kind::Single:
            return WrittenMemberType::Primitive(PrimitiveType::Single);
        case Kind::Boolean:
            return WrittenMemberType::Primitive(PrimitiveType::Boolean);
        case Kind::Text:
            return WrittenMemberType::String();
        case Kind::IntList:
            return WrittenMemberType::SystemClass(INT_LIST);
        case Kind::BoolList:
            return WrittenMemberType::SystemClass(BOOL_LIST);
        case Kind::IntArray:
            return WrittenMemberType::PrimitiveArray(PrimitiveType::Int32);
    }
    return {};
}

// The header, the library and the record's metadata never change: they are built once.
const std::vector<uint8_t>& Preamble() {
    // A function's static is initialised once, even when several threads arrive together. The
    // bytes end where the record's first member value belongs, so Serialize can copy them and
    // carry on writing directly behind.
    static const std::vector<uint8_t> preamble = [] {
        std::vector<uint8_t> out;
        NrbfWriter writer(out);
        writer.SerializedStreamHeader(ROOT_ID, -1);
        writer.BinaryLibrary(LIBRARY_ID, LIBRARY_NAME);
        std::array<std::string_view, Data::FIELD_COUNT> names;
        std::array<WrittenMemberType, Data::FIELD_COUNT> types;
        // Names and types run in FIELDS order, the same order in which Serialize writes the
        // values. Position alone links a value to its member, so the two loops must not diverge.
        for (size_t i = 0; i < FIELDS.size(); ++i) {
            names[i] = FIELDS[i].name;
            types[i] = TypeOf(FIELDS[i].kind);
        }
        writer.ClassWithMembersAndTypes(ROOT_ID, CLASS_NAME, names, types, LIBRARY_ID);
        return out;
    }();
    return preamble;
}

// An object referenced from a member, written after the record's member values.
struct Pending {
    // Selects which of the two pointers below is set: ints for IntList and IntArray, bools for
    // BoolList and BoolArray.
    enum class What : uint8_t { IntList, BoolList, IntArray, BoolArray } what;
    int32_t id;
    // Both pointers lead into the Data being serialized and own nothing, so that record must stay
    // unchanged until the queue is written.
    const std::vector<int32_t>* ints = nullptr;
    const std::vector<bool>* bools = nullptr;
};

// ---- reading ----

// The list members read, by slot.
constexpr int ITEMS_SLOT = 0;
constexpr int SIZE_SLOT = 1;

// The dot or plus has to stand before the name: "Game.Data" and "Outer+Data" pass, "MetaData" does
// not.
bool IsDataClass(std::string_view name) {
    return name == CLASS_NAME || name.ends_with(".Data") || name.ends_with("+Data");
}

// Returns -1 for a name the record does not have, which MemberSlot passes on to mark a member that
// is not wanted.
int FieldIndex(std::string_view name) {
    for (size_t i = 0; i < FIELDS.size(); ++i) {
        if (FIELDS[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Besides the root, only lists are kept; of those only the items and the count, of the root its fields.
bool KeepObject(std::string_view className) {
    // The element type is not looked at here. A list of some other type is kept too, and is
    // refused in Resolver::List if a known member refers to it.
    return className.starts_with(LIST_PREFIX);
}

// Members usually stand in the order the record declares them, which is tried first.
int MemberSlot(std::string_view className, uint32_t index, std::string_view member) {
    // Slot numbers mean something only together with the class: 0 is _items in a list but coins in
    // the record. A list's _version gets -1, as its value is not needed.
    if (className.starts_with(LIST_PREFIX)) {
        return member == "_items" ? ITEMS_SLOT : member == "_size" ? SIZE_SLOT : -1;
    }
    if (!IsDataClass(className)) {
        return -1;
    }
    // The index comes from the stream, whose class may have more members than FIELDS, hence the
    // bounds check. When a member is missing or added, the later ones shift and are found by name
    // instead.
    if (index < FIELDS.size() && FIELDS[index].name == member) {
        return static_cast<int>(index);
    }
    return FieldIndex(member);
}

// The element type of a generic list, matched on its argument alone so that any core library name goes.
PrimitiveType ListElement(std::string_view className) {
    // Null stands for every element type other than the two supported ones. List never asks for
    // it, so such a class cannot match.
    if (!className.starts_with(LIST_PREFIX) || !className.ends_with("]]")) {
        return PrimitiveType::Null;
    }
    std::string_view rest = className.substr(LIST_PREFIX.size());
    size_t end = 0;
    // Stops at the comma before the library name, or at the bracket if there is none: both
    // "System.Int32, mscorlib, ...]]" and "System.Int32]]" give "System.Int32". A nested generic
    // argument yields a longer text that matches neither name below.
    while (end < rest.size() && rest[end] != ',' && rest[end] != ']') {
        ++end;
    }
    std::string_view argument = rest.substr(0, end);
    if (argument == "System.Int32") {
        return PrimitiveType::Int32;
    }
    if (argument == "System.Boolean") {
        return PrimitiveType::Boolean;
    }
    return PrimitiveType::Null;
}

// Serves error messages only; the default covers types that have no entry here, such as Null.
const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        default:
            return "?";
    }
}

// A stored number, by the family of its type.
struct Number {
    // Only the field that belongs to family is meaningful. Three are needed because no single one
    // holds every value: a large UInt64 does not fit i, and a large Int64 would lose digits in f.
    enum class Family : uint8_t { Signed, Unsigned, Float } family;
    int64_t i = 0;
    uint64_t u = 0;
    double f = 0;
};

// Yields nothing for references and nulls, nor for Boolean, Char, Decimal, TimeSpan and DateTime.
// This is what stops a stored true from being taken as 1 gem.
std::optional<Number> AsNumber(const nrbf::Document& doc, const Value& value) {
    if (value.kind != Value::Kind::Primitive) {
        return std::nullopt;
    }
    uint64_t bits = doc.Bits(value);
    Number n{Number::Family::Signed};
    switch (value.primitiveType) {
        case PrimitiveType::SByte:
            // The cast to the stored width comes first so that widening to 64 bits extends the
            // sign: bits 0xFF stored as an SByte become -1, not 255.
            n.i = static_cast<int8_t>(bits);
            return n;
        case PrimitiveType::Int16:
            n.i = static_cast<int16_t>(bits);
            return n;
        case PrimitiveType::Int32:
            n.i = static_cast<int32_t>(bits);
            return n;
        case PrimitiveType::Int64:
            n.i = static_cast<int64_t>(bits);
            return n;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            n.family = Number::Family::Unsigned;
            // Taken whole, without narrowing, so this relies on Bits leaving the upper bits zero
            // for the shorter types.
            n.u = bits;
            return n;
        case PrimitiveType::Single:
            n.family = Number::Family::Float;
            // Widening a Single to a double is exact, so one Float family can serve both types.
            n.f = BitCast<float>(static_cast<uint32_t>(bits));
            return n;
        case PrimitiveType::Double:
            n.family = Number::Family::Float;
            n.f = BitCast<double>(bits);
            return n;
        default:
            return std::nullopt;
    }
}

// Numbers stored under another numeric type are taken only when they convert exactly.
std::optional<double> ExactDouble(const Number& n) {
    // A power of two, so a double holds it exactly. INT64_MAX itself would be rounded up to this
    // value, which is why the bound is tested with a strict less-than.
    constexpr double TWO_63 = 9223372036854775808.0;
    switch (n.family) {
        case Number::Family::Float:
            // NaN and the infinities pass as well, since a double can hold them.
            return n.f;
        case Number::Family::Signed: {
            double d = static_cast<double>(n.i);
            // Converts back and compares. 5000000000 survives, but 9007199254740993 (2^53 + 1)
            // rounds to ...992 and is refused. The range test must come first: INT64_MAX rounds to
            // 2^63, and casting that back to int64_t would be undefined.
            if (d >= -TWO_63 && d < TWO_63 && static_cast<int64_t>(d) == n.i) {
                return d;
            }
            return std::nullopt;
        }
        case Number::Family::Unsigned: {
            double d = static_cast<double>(n.u);
            // The same round trip with 2^64 as its bound, because UINT64_MAX rounds up to exactly
            // that.
            if (d < 2 * TWO_63 && static_cast<uint64_t>(d) == n.u) {
                return d;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<int32_t> ExactInt32(const Number& n) {
    switch (n.family) {
        case Number::Family::Signed:
            if (n.i >= INT32_MIN && n.i <= INT32_MAX) {
                return static_cast<int32_t>(n.i);
            }
            return std::nullopt;
        case Number::Family::Unsigned:
            // An unsigned value cannot be too small, so the upper bound is the only test.
            if (n.u <= static_cast<uint64_t>(INT32_MAX)) {
                return static_cast<int32_t>(n.u);
            }
            return std::nullopt;
        case Number::Family::Float:
            // 20.0 gives 20, while 0.5 differs from its truncation and is refused. NaN fails every
            // comparison and the infinities fail the range, so neither reaches the cast, which
            // would be undefined for them.
            if (n.f >= INT32_MIN && n.f <= INT32_MAX && n.f == std::trunc(n.f)) {
                return static_cast<int32_t>(n.f);
            }
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<float> ExactSingle(const Number& n) {
    // Going through a double loses no candidates: an integer too long for a double's mantissa is
    // too long for a float's as well.
    std::optional<double> d = ExactDouble(n);
    if (!d) {
        return std::nullopt;
    }
    // Handled ahead of the tests below, which would refuse both: infinity exceeds the largest
    // float, and NaN is unequal even to itself.
    if (std::isnan(*d) || std::isinf(*d)) {
        return static_cast<float>(*d);
    }
    // Casting a double beyond float's range is undefined, so such values must leave before the
    // cast.
    if (std::fabs(*d) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    float f = static_cast<float>(*d);
    // 0.5 comes back unchanged. 0.1 as a Double turns into about 0.1000000015 and is refused, as
    // is 16777217, which a float rounds to 16777216.
    if (static_cast<double>(f) != *d) {
        return std::nullopt;
    }
    return f;
}

// Moves values from a parsed document into the fields of a Data. It keeps references to the
// document and to the caller's error text, so both must outlive it. When a value is refused, the
// reason is left in that text.
class Resolver {
  public:
    Resolver(const nrbf::Document& doc, std::string& error) : doc_(doc), error_(error) {}

    // Writes only the given field, and only after the value has passed its checks, so a refused
    // value leaves the field as it was. Numbers of the field's own type are copied directly;
    // others go through AsNumber and an Exact conversion.
    bool Assign(const Field& field, const Value& value, Data& data) {
        switch (field.kind) {
            case Kind::Double: {
                if (value.kind == Value::Kind::Primitive && value.primitiveType == PrimitiveType::Double) {
                    data.*field.asDouble = BitCast<double>(doc_.Bits(value));  // every bit kept, NaNs too
                    return true;
                }
                std::optional<Number> n = AsNumber(doc_, value);
                std::optional<double> d = n ? ExactDouble(*n) : std::nullopt;
                if (!d) {
                    return Mismatch(field, value, "a Double");
                }
                data.*field.asDouble = *d;
                return true;
            }
            case Kind::Int32: {
                // The usual case, taken without the detour through Number. Every Int32 fits, so
                // nothing needs checking.
                if (value.kind == Value::Kind::Primitive && value.primitiveType == PrimitiveType::Int32) {
                    data.*field.asInt32 = static_cast<int32_t>(static_cast<uint32_t>(doc_.Bits(value)));
                    return true;
                }
                std::optional<Number> n = AsNumber(doc_, value);
                std::optional<int32_t> i = n ? ExactInt32(*n) : std::nullopt;
                if (!i) {
                    return Mismatch(field, value, "an Int32");
                }
                data.*field.asInt32 = *i;
                return true;
            }
            case Kind::Single: {
                // Copied as bits, because the way through a double in ExactSingle could alter a
                // NaN's bits.
                if (value.kind == Value::Kind::Primitive && value.primitiveType == PrimitiveType::Single) {
                    data.*field.asSingle = BitCast<float>(static_cast<uint32_t>(doc_.Bits(value)));
                    return true;
                }
                std::optional<Number> n = AsNumber(doc_, value);
                std::optional<float> f = n ? ExactSingle(*n) : std::nullopt;
                if (!f) {
                    return Mismatch(field, value, "a Single");
                }
                data.*field.asSingle = *f;
                return true;
            }
            case Kind::Boolean:
                // No conversion is tried in this direction either: an Int32 of 1 is refused as a
                // Boolean.
                if (value.kind != Value::Kind::Primitive || value.primitiveType != PrimitiveType::Boolean) {
                    return Mismatch(field, value, "a Boolean");
                }
                // Any byte other than zero counts as true, so an unusual value such as 2 is not an
                // error.
                data.*field.asBoolean = doc_.Bits(value) != 0;
                return true;
            case Kind::Text:
                return Text(field, value, data.*field.asText);
            case Kind::IntList:
                // List does all the checking and calls the lambda only on success. The bytes may
                // cover more than n entries, so the lambda must go by n and not by the span's
                // length.
                return List(field, value, PrimitiveType::Int32,
                            [&](std::span<const uint8_t> bytes, size_t n) {
                                Int32s(bytes, n, data.*field.asIntList);
                            });
            case Kind::BoolList:
                return List(field, value, PrimitiveType::Boolean,
                            [&](std::span<const uint8_t> bytes, size_t n) {
                                std::vector<bool>& out = data.*field.asBoolList;
                                // std::vector<bool> packs its entries into bits, so the stored
                                // bytes cannot be copied over in one block as Int32s does.
                                // Assigning first also drops the old entries when n is 0.
                                out.assign(n, false);
                                for (size_t i = 0; i < n; ++i) {
                                    out[i] = bytes[i] != 0;
                                }
                            });
            case Kind::IntArray: {
                // Null means that the array is absent, which differs from an array that is present
                // with no entries. Serialize keeps the two apart in the same way.
                if (value.kind == Value::Kind::Null) {
                    (data.*field.asIntArray).reset();
                    return true;
                }
                const nrbf::Object* array = ObjectOf(value);
                if (!array || array->kind != nrbf::Object::Kind::PrimitiveArray ||
                    array->elementType != PrimitiveType::Int32) {
                    return Mismatch(field, value, "an Int32 array");
                }
                auto& out = data.*field.asIntArray;
                // A vector that is already there is kept, so that Int32s can reuse its memory.
                if (!out) {
                    out.emplace();
                }
                // A bare array has no separate count as a list has, so all of its entries are
                // taken.
                Int32s(doc_.Payload(*array), array->count, *out);
                return true;
            }
        }
        return false;
    }

  private:
    // Fills out in place, reusing the room it has.
    static void Int32s(std::span<const uint8_t> bytes, size_t count, std::vector<int32_t>& out) {
        // The span's length is not checked here. Callers must pass a count that the bytes cover:
        // an array's own count, or a list's _size once it has been compared with that.
        out.resize(count);
        // The stream stores integers lowest byte first, which is already the memory layout on such
        // a machine, so one copy does it.
        if constexpr (std::endian::native == std::endian::little) {
            // With no entries either pointer may be null, and memcpy must not be given a null
            // pointer even for zero bytes.
            if (count > 0) {
                std::memcpy(out.data(), bytes.data(), 4 * count);
            }
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = bytes.data() + 4 * i;
            // Puts the bytes together lowest first: 10 27 00 00 (hex) gives 0x2710, or 10000. The
            // bytes are made unsigned before shifting because a top byte of 0x80 or more would not
            // fit a signed int.
            out[i] =
                static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
        }
    }

    // Null for a value that is not a reference. Callers test the result before using it and report
    // a null as a wrong type.
    const nrbf::Object* ObjectOf(const Value& value) const {
        return value.kind == Value::Kind::Object ? doc_.Find(value.ObjectId()) : nullptr;
    }

    static std::string Article(std::string_view name) {
        bool vowel = !name.empty() && std::string_view("AEIOU").find(name[0]) != std::string_view::npos;
        return (vowel ? "an " : "a ") + std::string(name);
    }

    // Words a value for an error message, article included. Only its type or class is named, not
    // its content.
    std::string Describe(const Value& value) const {
        switch (value.kind) {
            case Value::Kind::Null:
                return "null";
            case Value::Kind::Primitive:
            case Value::Kind::Unreadable:
                return Article(PrimitiveName(value.primitiveType));
            case Value::Kind::Object:
                break;
        }
        const nrbf::Object* object = ObjectOf(value);
        if (!object) {
            return "an object of another kind";
        }
        switch (object->kind) {
            case nrbf::Object::Kind::String:
                return "a string";
            case nrbf::Object::Kind::PrimitiveArray:
                return "an array of " + std::string(PrimitiveName(object->elementType));
            case nrbf::Object::Kind::Class:
                return "an object of class " + std::string(doc_.ClassName(doc_.classes[object->classIndex]));
            case nrbf::Object::Kind::Dropped:
                break;
        }
        return "an object";
    }

    // Returns false in every case, so that callers can report and leave in one statement. A Double
    // stored as gems reads "member gems holds a Double where an Int32 belongs"; wanted brings its
    // own article.
    bool Mismatch(const Field& field, const Value& value, const char* wanted) {
        error_ = "member " + std::string(field.name) + " holds " + Describe(value) + " where " + wanted +
                 " belongs";
        return false;
    }

    bool Text(const Field& field, const Value& value, std::string& out) {
        if (value.kind == Value::Kind::Null) {
            out.clear();  // an empty text is stored as null
            return true;
        }
        const nrbf::Object* text = ObjectOf(value);
        // The field is not touched until the object is known to be a string, as its payload would
        // otherwise be read as text.
        if (!text || text->kind != nrbf::Object::Kind::String) {
            return Mismatch(field, value, "a string");
        }
        NrbfReader::DecodeText(doc_.Payload(*text), out);
        return true;
    }

    // A generic list: its _items array holds at least _size entries, of which the first _size count.
    template <typename Take>
    bool List(const Field& field, const Value& value, PrimitiveType element, Take take) {
        // A null list is read as an empty one. take is still called, so that entries already in
        // the field are cleared.
        if (value.kind == Value::Kind::Null) {
            take({}, 0);
            return true;
        }
        const nrbf::Object* list = ObjectOf(value);
        const char* listType = element == PrimitiveType::Int32 ? "a list of Int32" : "a list of Boolean";
        // The order of the tests matters: classIndex is used only once the object is known to be a
        // class.
        if (!list || list->kind != nrbf::Object::Kind::Class ||
            ListElement(doc_.ClassName(doc_.classes[list->classIndex])) != element) {
            return Mismatch(field, value, listType);
        }
        const nrbf::ClassInfo& info = doc_.classes[list->classIndex];
        // With _items or _size declared twice, the loop below would silently let the later one
        // win, so the list is refused first.
        if (info.repeatedSlot >= 0) {
            error_ = "the list in member " + std::string(field.name) + " has its " +
                     (info.repeatedSlot == ITEMS_SLOT ? "_items" : "_size") + " twice";
            return false;
        }
        std::span<const Value> members = doc_.Members(*list);
        const Value* items = nullptr;
        const Value* size = nullptr;
        std::span<const nrbf::WantedMember> wanted = doc_.Wanted(info);
        // wanted[i] describes the value at members[i]. MemberSlot gives lists only the slots for
        // _items and _size, so whatever is not the items must be the size.
        for (size_t i = 0; i < wanted.size(); ++i) {
            (wanted[i].slot == ITEMS_SLOT ? items : size) = &members[i];
        }
        if (!items || !size) {
            error_ =
                "the list in member " + std::string(field.name) + " lacks " + (items ? "_size" : "_items");
            return false;
        }
        std::optional<Number> n = AsNumber(doc_, *size);
        std::optional<int32_t> count = n ? ExactInt32(*n) : std::nullopt;
        // The count may be stored under another numeric type as long as it converts exactly.
        // Refusing negatives here is what makes the unsigned cast in the later comparison correct.
        if (!count || *count < 0) {
            error_ = "the list in member " + std::string(field.name) + " has an invalid _size";
            return false;
        }
        if (items->kind == Value::Kind::Null) {
            // A list without an items array is accepted only if it claims no entries.
            if (*count != 0) {
                error_ = "the list in member " + std::string(field.name) + " has no _items for its " +
                         std::to_string(*count) + " entries";
                return false;
            }
            take({}, 0);
            return true;
        }
        const nrbf::Object* array = ObjectOf(*items);
        // The array's own type is checked too, because the list's class name says nothing certain
        // about the object its _items refers to.
        if (!array || array->kind != nrbf::Object::Kind::PrimitiveArray || array->elementType != element) {
            error_ = "the list in member " + std::string(field.name) + " holds " + Describe(*items) +
                     " as its _items";
            return false;
        }
        // A _size of 3 with 4 items is fine and the fourth is ignored. A _size of 5 with 4 items
        // must be refused, or take would read past the end of the payload.
        if (static_cast<uint32_t>(*count) > array->count) {
            error_ = "the list in member " + std::string(field.name) + " counts " + std::to_string(*count) +
                     " entries but its _items holds " + std::to_string(array->count);
            return false;
        }
        take(doc_.Payload(*array), static_cast<size_t>(*count));
        return true;
    }

    const nrbf::Document& doc_;
    std::string& error_;
};

}  // namespace

// Works in two passes behind the copied preamble: first the member values in FIELDS order, handing
// out ids and queueing lists and arrays, then the queued objects in turn. Each reference and its
// object must carry the same id.
std::vector<uint8_t> DataFormatter::Serialize(const Data& data) const {
    const std::vector<uint8_t>& preamble = Preamble();
    // Only sets memory aside; a wrong guess costs a reallocation, not correctness. Entries count 4
    // bytes for an Int32 and 1 for a Boolean, plus an allowance for record headers.
    size_t estimate = preamble.size() + 512;
    for (const Field& field : FIELDS) {
        if (field.kind == Kind::Text) {
            estimate += (data.*field.asText).size() + 10;
        } else if (field.kind == Kind::IntList) {
            estimate += 4 * (data.*field.asIntList).size() + 40;
        } else if (field.kind == Kind::BoolList) {
            estimate += (data.*field.asBoolList).size() + 40;
        } else if (field.kind == Kind::IntArray && (data.*field.asIntArray)) {
            estimate += 4 * (data.*field.asIntArray)->size() + 10;
        }
    }
    std::vector<uint8_t> out;
    out.reserve(estimate);
    // Assigned after the reserve so that the copy goes into the room already set aside.
    out = preamble;
    NrbfWriter writer(out);

    int32_t nextId = FIRST_OBJECT_ID;
    std::vector<Pending> pending;
    // Enough for the present fields: four lists, three arrays and the lists' four items arrays
    // make at most 11 entries.
    pending.reserve(16);
    for (const Field& field : FIELDS) {
        switch (field.kind) {
            case Kind::Double:
                writer.Double(data.*field.asDouble);
                break;
            case Kind::Int32:
                writer.Int32(data.*field.asInt32);
                break;
            case Kind::Single:
                writer.Single(data.*field.asSingle);
                break;
            case Kind::Boolean:
                writer.Boolean(data.*field.asBoolean);
                break;
            case Kind::Text: {
                const std::string& text = data.*field.asText;
                // Reading turns the null back into an empty text. A null takes no id, so the ids
                // of all later objects depend on which texts are filled.
                if (text.empty()) {
                    writer.ObjectNull();
                } else {
                    // A text is written in place, as the member's value, and is not queued like
                    // the lists. With lastOnline filled it gets id 3 and tiersOwned gets 4; with
                    // it empty, tiersOwned gets 3.
                    writer.BinaryObjectString(nextId++, text);
                }
                break;
            }
            case Kind::IntList:
                // The reference uses the id without advancing it; the next line stores the same id
                // with the queued object and only then moves on.
                writer.MemberReference(nextId);
                pending.push_back({Pending::What::IntList, nextId++, &(data.*field.asIntList)});
                break;
            case Kind::BoolList:
                writer.MemberReference(nextId);
                pending.push_back({Pending::What::BoolList, nextId++, nullptr, &(data.*field.asBoolList)});
                break;
            case Kind::IntArray: {
                const auto& array = data.*field.asIntArray;
                // Only an absent array becomes null. One that is present but empty is queued and
                // written with no entries, so that reading restores the difference.
                if (!array) {
                    writer.ObjectNull();
                } else {
                    writer.MemberReference(nextId);
                    pending.push_back({Pending::What::IntArray, nextId++, &*array});
                }
                break;
            }
        }
    }

    // Referenced objects follow in the order they were first referenced; a list's items array joins
    // the end of the queue when the list is written. The second list of a type reuses the first's metadata.
    int32_t intListMetadata = 0;
    int32_t boolListMetadata = 0;
    // The size is read anew on each round, because lists append their items arrays while the loop
    // runs and those must be written too.
    for (size_t i = 0; i < pending.size(); ++i) {
        // A copy, not a reference: the push_back calls below may move the queue's storage, which
        // would leave a reference dangling.
        Pending item = pending[i];
        switch (item.what) {
            case Pending::What::IntList:
            case Pending::What::BoolList: {
                bool ints = item.what == Pending::What::IntList;
                int32_t& metadata = ints ? intListMetadata : boolListMetadata;
                // Zero can mark "not written yet" because object ids start at 3.
                if (metadata == 0) {
                    // In the order of LIST_MEMBERS: the items array, the count and the version.
                    std::array<WrittenMemberType, 3> types = {
                        WrittenMemberType::PrimitiveArray(ints ? PrimitiveType::Int32
                                                               : PrimitiveType::Boolean),
                        WrittenMemberType::Primitive(PrimitiveType::Int32),
                        WrittenMemberType::Primitive(PrimitiveType::Int32),
                    };
                    writer.SystemClassWithMembersAndTypes(item.id, ints ? INT_LIST : BOOL_LIST, LIST_MEMBERS,
                                                          types);
                    metadata = item.id;
                } else {
                    // Refers back to the first list of the same type. tiersOwned carries the
                    // metadata for the Int32 lists; boxesOnBoard and goldenBoxesOnBoard just name
                    // its id.
                    writer.ClassWithId(item.id, metadata);
                }
                size_t size = ints ? item.ints->size() : item.bools->size();
                // The three values follow in LIST_MEMBERS order. Count and items array come from
                // the same vector, so the count always equals the array's length.
                writer.MemberReference(nextId);
                writer.Int32(static_cast<int32_t>(size));
                writer.Int32(LIST_VERSION);
                if (ints) {
                    // Ids taken here continue after those of the first pass, so the queue stays in
                    // ascending id order.
                    pending.push_back({Pending::What::IntArray, nextId++, item.ints});
                } else {
                    pending.push_back({Pending::What::BoolArray, nextId++, nullptr, item.bools});
                }
                break;
            }
            // Covers the record's own arrays as well as the items of Int32 lists; both are written
            // as the same kind of object.
            case Pending::What::IntArray:
                writer.ArraySinglePrimitive(item.id, *item.ints);
                break;
            case Pending::What::BoolArray:
                writer.ArraySinglePrimitive(item.id, *item.bools);
                break;
        }
    }
    writer.MessageEnd();
    return out;
}

// Parses the whole stream first, then checks the root, then assigns its members. ok is set only
// after the last member has been taken; each earlier return leaves a reason in error.
DataFormatter::ReadResult DataFormatter::Deserialize(std::span<const uint8_t> bytes) const {
    ReadResult result;
    nrbf::Document doc;
    // The two callbacks decide during parsing what the document keeps, so the steps below meet
    // only members that have a slot.
    if (!NrbfReader::Read(bytes, {KeepObject, MemberSlot}, doc, result.error)) {
        return result;
    }
    const nrbf::Object* root = doc.Find(doc.rootId);
    // Finding the root does not settle its type, so its kind is tested before its class index is
    // used.
    if (!root || root->kind != nrbf::Object::Kind::Class ||
        !IsDataClass(doc.ClassName(doc.classes[root->classIndex]))) {
        result.error = "the root object is not a Data record";
        return result;
    }
    const nrbf::ClassInfo& info = doc.classes[root->classIndex];
    // For the record a slot is an index into FIELDS, which gives the name for the message. Without
    // this check the later of two values would silently replace the earlier one.
    if (info.repeatedSlot >= 0) {
        result.error = "member " + std::string(FIELDS[info.repeatedSlot].name) + " appears twice";
        return result;
    }
    std::span<const Value> members = doc.Members(*root);
    // The resolver writes its messages straight into result.error, so nothing has to be copied
    // when a member fails.
    Resolver resolver(doc, result.error);
    std::span<const nrbf::WantedMember> wanted = doc.Wanted(info);
    // Goes by the members the stream has, not by FIELDS, so an absent member is simply never
    // assigned.
    for (size_t i = 0; i < wanted.size(); ++i) {
        const Field& field = FIELDS[wanted[i].slot];
        if (!resolver.Assign(field, members[i], result.data)) {
            // Members before the failing one are already stored, for instance coins and gems when
            // tiersOwned is wrong. Starting over from blank keeps a half-read record from reaching
            // the caller.
            result.data = Data::Blank();
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace quorvane
