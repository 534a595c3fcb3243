/*
 * Feeds damaged and contradictory binary streams to DataFormatter and checks that each is refused
 * with a fitting reason, or read consistently. NrbfBuilder writes the streams record by record,
 * which lets a case state a false count, id or type that a normal writer would not produce. A
 * table covers single faults, from the header down to the members of the Data record, and one
 * parameterized test runs them. The remaining tests cut and flip a real serialized record, use
 * very long null runs and many ids, and check what a failed read leaves in its result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NrbfTestBuilder.h"
#include "common/SampleRecords.h"
#include "state/DataFormatter.h"

namespace quorvane {
namespace {

using test::MemberSpec;
using test::NrbfBuilder;
namespace bt = test::bt;
namespace pt = test::pt;
namespace rec = test::rec;
using M = MemberSpec;

// Writes the opening shared by many cases: root id 1 in the header, library 2, and a class record
// with object id 1 that belongs to that library. The caller must then write one value per member,
// in declared order, followed by any referenced objects and the end record.
NrbfBuilder DataHead(const std::vector<MemberSpec>& members) {
    NrbfBuilder b;
    b.Header(1).Library(2).ClassWithMembersAndTypes(1, "Data", members, 2);
    return b;
}

// A Data record whose single member `thing` (declared Object) holds what `value` writes.
std::vector<uint8_t> WithThing(const std::function<void(NrbfBuilder&)>& value,
                               const std::function<void(NrbfBuilder&)>& objects = nullptr) {
    auto b = DataHead({M::Object("thing")});
    value(b);
    // Objects written here stand at the top level, after the root's only member and before the end
    // record, which is where a record reached through a reference can be placed. The default
    // leaves the function empty, and calling an empty std::function would throw.
    if (objects) {
        objects(b);
    }
    b.End();
    return b.bytes;
}

// The stream is a function, not bytes, so a case's stream is built only when its test runs and not
// while the tests are being registered.
struct RefusedCase {
    const char* name;
    std::function<std::vector<uint8_t>()> stream;
    // Only a part is matched, so a case can leave out an offset or the tail of a long class name.
    const char* error;  // a part of the reason given
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

// Offsets in the expected reasons count from the start of the stream. A header is one type byte
// and four Int32 values, 17 bytes, which is why the record right after it is reported at offset
// 17.
std::vector<RefusedCase> RefusedCases() {
    // The number cases pick values that a conversion would change: 1.5 and 2^31 do not fit an
    // Int32, 2^53 + 1 has no exact double, and 0.1 as a double differs from 0.1 as a Single.
    // Rounding them quietly would alter a player's record.
    return {
        {"Empty", [] { return std::vector<uint8_t>{}; }, "truncated stream at offset 0"},
        {"NotAHeader", [] { return NrbfBuilder().U8(rec::LIBRARY).bytes; },
         "does not start with a serialization header (found 0x0C"},
        {"OtherVersion", [] { return NrbfBuilder().Header(1, -1, 2, 0).End().bytes; },
         "unsupported stream version 2.0"},
        {"RootIdZero", [] { return NrbfBuilder().Header(0).End().bytes; }, "root object id 0"},
        {"NoEndRecord",
         [] {
             // Object and value are complete here; only the end record is absent, so reaching the
             // end of the bytes must not count as a normal finish.
             auto b = DataHead({M::Primitive("gems", pt::INT32)});
             b.I32(1);
             return b.bytes;
         },
         "truncated stream at offset"},
        {"UnknownRecordType", [] { return WithThing([](NrbfBuilder& b) { b.U8(0x13); }); },
         "unknown record type 0x13 at offset"},
        {"RemotingRecord", [] { return NrbfBuilder().Header().U8(21).bytes; },
         "unexpected MethodCall record at offset 17"},
        {"SecondHeader", [] { return WithThing([](NrbfBuilder& b) { b.Header(); }); },
         "unexpected SerializedStreamHeader record"},
        {"EndInsideAnObject",
         [] {
             // The end record stands where the value of thing belongs, while gems is also still to
             // come. The Int32 after it keeps the stream from simply running out.
             auto b = DataHead({M::Object("thing"), M::Primitive("gems", pt::INT32)});
             b.End().I32(0);
             return b.bytes;
         },
         "unexpected MessageEnd record"},
        {"UnknownMemberType",
         [] {
             // Written by hand up to the type byte, since the fault lies in the member type
             // itself. The format defines member types 0 to 7, so 8 is the first unknown one.
             NrbfBuilder b;
             b.Header()
                 .Library(2)
                 .U8(rec::CLASS_WITH_MEMBERS_AND_TYPES)
                 .I32(1)
                 .Lps("Data")
                 .I32(1)
                 .Lps("x")
                 .U8(8);
             return b.bytes;
         },
         "unknown member type 0x08 at offset"},
        {"PrimitiveTypeFour", [] { return DataHead({M::Primitive("x", 4)}).End().bytes; },
         "invalid primitive type 0x04"},
        {"PrimitiveTypeNull", [] { return DataHead({M::Primitive("x", 17)}).End().bytes; },
         "invalid primitive type 0x11"},
        {"PrimitiveTypeString", [] { return WithThing([](NrbfBuilder& b) { b.Typed(18).Lps("s"); }); },
         "invalid primitive type 0x12"},
        {"ArrayOfPrimitiveZero", [] { return WithThing([](NrbfBuilder& b) { b.ArrayPrimitive(3, 0, 0); }); },
         "invalid primitive type 0x00"},
        {"UnknownArrayShape",
         [] {
             // The fields are the record type, id 3, shape 6, rank 1, length 0 and the element
             // type. The format defines shapes 0 to 5, so 6 is the first that means nothing.
             return WithThing(
                 [](NrbfBuilder& b) { b.U8(rec::BINARY_ARRAY).I32(3).U8(6).I32(1).I32(0).U8(0).U8(8); });
         },
         "unknown array shape 0x06"},
        {"SingleArrayOfRankTwo",
         [] {
             return WithThing([](NrbfBuilder& b) {
                 // Shape 0 is a single-dimensional array, which must have rank 1. The lengths 1
                 // and 1 match the one Int32 that follows, so nothing but the rank is wrong.
                 b.BinaryArray(3, 0, {1, 1}, {}, bt::PRIMITIVE).U8(pt::INT32).I32(0);
             });
         },
         "invalid array rank 2"},
        {"RankAboveThirtyTwo",
         [] {
             return WithThing([](NrbfBuilder& b) {
                 // All 33 lengths are 1, so the array has just one element and its value is
                 // present. The case therefore tests the limit on the rank and not one on the
                 // size.
                 b.BinaryArray(3, 2, std::vector<int32_t>(33, 1), {}, bt::PRIMITIVE).U8(pt::INT32).I32(0);
             });
         },
         "invalid array rank 33"},
        {"StringLengthOfSixBytes",
         [] {
             return WithThing([](NrbfBuilder& b) {
                 // Lengths are stored seven bits per byte, lowest first, with the high bit meaning
                 // that more follows. Five bytes are enough for 31 bits; here the fifth still
                 // announces another, so the length is refused even though its low bits are all
                 // zero.
                 b.U8(rec::OBJECT_STRING).I32(3).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
             });
         },
         "does not fit in 31 bits"},
        {"StringLengthAbove31Bits",
         [] {
             return WithThing([](NrbfBuilder& b) {
                 // Four bytes of 0xFF fill bits 0 to 27, and 0x08 in the fifth sets bit 31, one
                 // beyond the range. A fifth byte of 0x07 would give 0x7FFFFFFF, the largest
                 // length that passes this check.
                 b.U8(rec::OBJECT_STRING).I32(3).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x08});
             });
         },
         "does not fit in 31 bits"},
        {"HugeStringLength",
         [] {
             return WithThing(
                 [](NrbfBuilder& b) { b.U8(rec::OBJECT_STRING).I32(3).Varint(0x7FFFFFFF).Raw({'a'}); });
         },
         "a string of 2147483647 bytes does not fit"},
        {"HugeMemberCount",
         [] {
             // The record claims 2147483647 member names and holds one. The expected reason names
             // the count, not a truncated stream, so the claim must be weighed against the
             // remaining bytes before the names are read.
             NrbfBuilder b;
             b.Header()
                 .Library(2)
                 .U8(rec::CLASS_WITH_MEMBERS_AND_TYPES)
                 .I32(1)
                 .Lps("Data")
                 .I32(0x7FFFFFFF)
                 .Lps("x");
             return b.bytes;
         },
         "2147483647 member names do not fit"},
        {"NegativeMemberCount",
         [] {
             // Read as unsigned, -1 would become 4294967295, so the sign needs a check of its own.
             return NrbfBuilder()
                 .Header()
                 .U8(rec::SYSTEM_CLASS_WITH_MEMBERS)
                 .I32(1)
                 .Lps("Data")
                 .I32(-1)
                 .bytes;
         },
         "negative member count"},
        {"HugeArrayLength",
         [] { return WithThing([](NrbfBuilder& b) { b.ArrayPrimitive(3, 0x7FFFFFFF, pt::INT64).I64(0); }); },
         "2147483647 values do not fit"},
        {"HugeArrayOfObjectsCutShort",
         [] { return WithThing([](NrbfBuilder& b) { b.ArrayObject(3, 0x7FFFFFFF).Nulls(0x7FFFFFFE); }); },
         "unexpected MessageEnd record"},
        {"HugeRectangularArray",
         [] {
             return WithThing([](NrbfBuilder& b) {
                 // 65536 times 65536 is 2^32, which wraps to 0 in 32 bits and would pass for an
                 // empty array. The product has to be limited or computed in a wider type.
                 b.BinaryArray(3, 2, {65536, 65536}, {}, bt::OBJECT).Nulls(1);
             });
         },
         "has more than 2147483647 elements"},
        {"NegativeArrayLength", [] { return WithThing([](NrbfBuilder& b) { b.ArrayObject(3, -1); }); },
         "negative array length"},
        {"TruncatedCharacter", [] { return WithThing([](NrbfBuilder& b) { b.Typed(pt::CHAR).U8(0xE2); }); },
         "truncated stream"},
        {"InvalidCharacter",
         [] { return WithThing([](NrbfBuilder& b) { b.ArrayPrimitive(3, 1, pt::CHAR).U8(0xFF); }); },
         "invalid character"},
        {"DanglingReference", [] { return WithThing([](NrbfBuilder& b) { b.Ref(9); }); },
         "reference to object 9, which the stream does not hold"},
        {"ReferenceToIdZero", [] { return WithThing([](NrbfBuilder& b) { b.Ref(0); }); },
         "reference to object id 0"},
        {"ReferenceToNegativeId", [] { return WithThing([](NrbfBuilder& b) { b.Ref(-4); }); },
         "reference to object id -4"},
        {"DuplicateObjectIds",
         [] {
             // The member refers to id 3 and two strings claim it. Refusing the repeat avoids a
             // result that depends on which string was stored last.
             return WithThing([](NrbfBuilder& b) { b.Ref(3); },
                              [](NrbfBuilder& b) { b.String(3, "a").String(3, "b"); });
         },
         "object id 3 is defined twice"},
        {"StringWithTheRootsId", [] { return WithThing([](NrbfBuilder& b) { b.String(1, "a"); }); },
         "object id 1 is defined twice"},
        {"ClassIdsDefinedTwice",
         [] { return WithThing([](NrbfBuilder& b) { b.SystemClassWithMembersAndTypes(1, "X", {}); }); },
         "object id 1 is defined twice"},
        {"ObjectIdZero", [] { return WithThing([](NrbfBuilder& b) { b.String(0, "a"); }); },
         "object id 0 at offset"},
        {"NegativeArrayId", [] { return WithThing([](NrbfBuilder& b) { b.ArrayObject(-3, 0); }); },
         "negative object id -3"},
        {"MetadataOfUnknownObject", [] { return WithThing([](NrbfBuilder& b) { b.ClassWithId(3, 1234); }); },
         "reuses the metadata of object 1234"},
        {"UndefinedLibrary",
         [] { return NrbfBuilder().Header().ClassWithMembersAndTypes(1, "Data", {}, 5).End().bytes; },
         "library id 5 at offset"},
        {"MemberTypeOfUndefinedLibrary",
         [] {
             // The class itself uses library 2, which is defined. Only the type of member x names
             // library 9, so ids inside member types must be checked as well.
             return NrbfBuilder()
                 .Header()
                 .Library(2)
                 .ClassWithMembersAndTypes(1, "Data", {M::Class("x", "T", 9)}, 2)
                 .bytes;
         },
         "library id 9"},
        {"LibraryDefinedTwice", [] { return NrbfBuilder().Header().Library(2).Library(2).bytes; },
         "library id 2 at offset 93 is defined twice"},
        {"NullRunOutsideAnArray", [] { return WithThing([](NrbfBuilder& b) { b.Nulls256(2); }); },
         "a run of nulls outside an array"},
        {"NullRunOverflowingItsArray",
         [] { return WithThing([](NrbfBuilder& b) { b.ArrayObject(3, 3).Null().Nulls256(3); }); },
         "a run of 3 nulls"},
        {"EmptyNullRun", [] { return WithThing([](NrbfBuilder& b) { b.ArrayObject(3, 3).Nulls(0); }); },
         "a run of 0 nulls"},
        {"NestingTooDeep",
         [] {
             return WithThing([](NrbfBuilder& b) {
                 // Each Box has one member that holds the next Box inline. The first record
                 // defines the class, and the loop adds 197 more that reuse its metadata through
                 // id -2, making 198 nested boxes, well past the limit of 64. Without a limit, a
                 // short stream could drive a recursive reader as deep as it liked.
                 b.SystemClassWithMembersAndTypes(-2, "Box", {M::Object("inner")});
                 for (int i = 3; i < 200; ++i) {
                     b.ClassWithId(-i, -2);
                 }
                 b.Null();
             });
         },
         "nested more than 64 deep"},
        {"TrailingBytes",
         [] {
             // The inner stream is complete, end record included, so the two zeros are the only
             // fault.
             return NrbfBuilder().Append(DataHead({}).End().bytes).Raw({0, 0}).bytes;
         },
         "2 unexpected bytes after the end record"},
        {"RootMissing",
         [] {
             // The header names object 5 as the root, while the only object in the stream has id
             // 1. A Data record that happens to be present must not be taken in its place.
             return NrbfBuilder().Header(5).Library(2).ClassWithMembersAndTypes(1, "Data", {}, 2).End().bytes;
         },
         "the root object 5 is missing"},
        {"RootIsAString", [] { return NrbfBuilder().Header(1).String(1, "Data").End().bytes; },
         "the root object is not a Data record"},
        {"RootOfAnotherClass",
         [] {
             // "Database" begins with "Data", so a comparison of prefixes would wrongly accept it.
             return NrbfBuilder()
                 .Header(1)
                 .Library(2)
                 .ClassWithMembersAndTypes(1, "Database", {}, 2)
                 .End()
                 .bytes;
         },
         "the root object is not a Data record"},
        {"CoinsAsAString", [] { return DataHead({M::String("coins")}).String(3, "100").End().bytes; },
         "member coins holds a string where a Double belongs"},
        {"GemsNotAWholeNumber",
         [] { return DataHead({M::Primitive("gems", pt::DOUBLE)}).F64(1.5).End().bytes; },
         "member gems holds a Double where an Int32 belongs"},
        {"GemsBeyondInt32",
         [] { return DataHead({M::Primitive("gems", pt::INT64)}).I64(1LL << 31).End().bytes; },
         "member gems holds an Int64 where an Int32 belongs"},
        {"CoinsBeyondExactDoubles",
         [] { return DataHead({M::Primitive("coins", pt::INT64)}).I64((1LL << 53) + 1).End().bytes; },
         "member coins holds an Int64"},
        {"BoostTimeLosingPrecision",
         [] { return DataHead({M::Primitive("doubleRewardDuration", pt::DOUBLE)}).F64(0.1).End().bytes; },
         "member doubleRewardDuration holds a Double where a Single belongs"},
        {"BooleanStoredAsInt32",
         [] { return DataHead({M::Primitive("soundOn", pt::INT32)}).I32(1).End().bytes; },
         "member soundOn holds an Int32 where a Boolean belongs"},
        {"CoinsAsDecimal", [] { return DataHead({M::Primitive("coins", pt::DECIMAL)}).Lps("1").End().bytes; },
         "member coins holds a Decimal"},
        {"TextAsAnArray",
         [] { return DataHead({M::Object("username")}).Ref(3).Int32Array(3, {1}).End().bytes; },
         "member username holds an array of Int32 where a string belongs"},
        {"TierArrayOfWrongType",
         [] {
             // The single element, 1, would fit an Int32, so it is the element type of the array
             // that gets it refused.
             return DataHead({M::Object("tiersBought")})
                 .Ref(3)
                 .ArrayPrimitive(3, 1, pt::INT64)
                 .I64(1)
                 .End()
                 .bytes;
         },
         "member tiersBought holds an array of Int64 where an Int32 array belongs"},
        {"TierArrayOfObjects",
         [] { return DataHead({M::Object("tiersBought")}).Ref(3).ArrayObject(3, 1).Null().End().bytes; },
         "member tiersBought holds an object of another kind"},
        {"ListOfTheWrongElementType",
         [] {
             auto b = DataHead({M::Object("tiersOwned")});
             // The arguments give the list's id, whether it is a list of Int32, the id of its
             // items array and its size. Items and size agree here, leaving the element type as
             // the fault.
             b.Ref(3).List(3, false, 4, 1).BoolArray(4, {true}).End();
             return b.bytes;
         },
         "member tiersOwned holds an object of class System.Collections.Generic.List`1[[System.Boolean"},
        {"ListSizeBeyondItsItems",
         [] {
             auto b = DataHead({M::Object("tiersOwned")});
             // The size is one more than the 12 items. Trusting it would read past the end of the
             // array.
             b.Ref(3).List(3, true, 4, 13).Int32Array(4, std::vector<int32_t>(12, 0)).End();
             return b.bytes;
         },
         "counts 13 entries but its _items holds 12"},
        {"ListWithNegativeSize",
         [] {
             auto b = DataHead({M::Object("tiersOwned")});
             b.Ref(3).List(3, true, 4, -1).Int32Array(4, {}).End();
             return b.bytes;
         },
         "has an invalid _size"},
        {"ListWithItemsTwice",
         [] {
             auto b = DataHead({M::Object("tiersOwned")});
             // The list is spelled out by hand so that _items can be declared twice.
             b.Ref(3).SystemClassWithMembersAndTypes(
                 3, test::INT_LIST,
                 {M::PrimitiveArray("_items", pt::INT32), M::Primitive("_size", pt::INT32),
                  M::PrimitiveArray("_items", pt::INT32)});
             // Values follow the declared order: _items, _size, _items. Both references lead to
             // the same empty array, so the case fails for the repetition and not for differing
             // contents.
             return b.Ref(4).I32(0).Ref(4).Int32Array(4, {}).End().bytes;
         },
         "the list in member tiersOwned has its _items twice"},
        {"ListWithoutItems",
         [] {
             auto b = DataHead({M::Object("tiersOwned")});
             // The size is 0, so no entry is missing, yet a list without the member is still
             // refused.
             b.Ref(3)
                 .SystemClassWithMembersAndTypes(3, test::INT_LIST, {M::Primitive("_size", pt::INT32)})
                 .I32(0);
             return b.End().bytes;
         },
         "lacks _items"},
        {"ListWithNullItemsAndEntries",
         [] {
             auto b = DataHead({M::Object("tiersOwned")});
             // Declaring _items as Object lets a null record stand as its value. The null then
             // contradicts the size of 2.
             b.Ref(3).SystemClassWithMembersAndTypes(3, test::INT_LIST,
                                                     {M::Object("_items"), M::Primitive("_size", pt::INT32)});
             return b.Null().I32(2).End().bytes;
         },
         "has no _items for its 2 entries"},
        {"ListItemsReferringToTheList",
         [] {
             auto b = DataHead({M::Object("tiersOwned")});
             // The items id equals the list's own id, so _items points back at the list. The
             // reference does resolve, which means the kind of object it leads to must be checked
             // before it is used as an array.
             b.Ref(3).List(3, true, 3, 1).End();
             return b.bytes;
         },
         "holds an object of class System.Collections.Generic.List`1[[System.Int32"},
        {"ListMemberReferringToTheRecord",
         [] { return DataHead({M::Object("boxesOnBoard")}).Ref(1).End().bytes; },
         "member boxesOnBoard holds an object of class Data where a list of Int32 belongs"},
        {"MemberTwice",
         [] {
             // The values 1 and 2 differ, so keeping either the first or the last would be a
             // silent choice between them.
             return DataHead({M::Primitive("gems", pt::INT32), M::Primitive("gems", pt::INT32)})
                 .I32(1)
                 .I32(2)
                 .End()
                 .bytes;
         },
         "member gems appears twice"},
    };
}

class DataFormatterRefusesTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DataFormatterRefusesTest, GivesTheReason) {
    // A failed expectation does not stop the test, so a wrongly accepted stream is reported along
    // with whatever reason it carries.
    DataFormatter::ReadResult read = DataFormatter().Deserialize(GetParam().stream());
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

// GoogleTest requires these names to be unique and made of letters and digits, so a new case needs
// a fresh name without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Streams, DataFormatterRefusesTest, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every proper prefix of a valid stream lacks its end record and must be refused, whatever it cuts.
TEST(DataFormatterHostileTest, RefusesEveryTruncation) {
    DataFormatter formatter;
    std::vector<uint8_t> bytes = formatter.Serialize(test::MidGameRecord());
    // Starts with an empty span and stops one byte short of the whole stream, which would be
    // valid.
    for (size_t length = 0; length < bytes.size(); ++length) {
        DataFormatter::ReadResult read = formatter.Deserialize(std::span(bytes.data(), length));
        ASSERT_FALSE(read.ok) << "a stream cut to " << length << " bytes was read";
        ASSERT_FALSE(read.error.empty());
    }
}

// A damaged byte either still makes a record that writes and reads back the same, or is refused. Each
// byte gets its lowest bit, its highest bit (sign and continuation bits) and all its bits flipped.
TEST(DataFormatterHostileTest, SurvivesFlippedBitsAtEveryByte) {
    DataFormatter formatter;
    std::vector<uint8_t> bytes = formatter.Serialize(test::MidGameRecord());
    size_t accepted = 0;
    for (size_t at = 0; at < bytes.size(); ++at) {
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            bytes[at] ^= mask;
            DataFormatter::ReadResult read = formatter.Deserialize(bytes);
            // A second XOR with the same mask restores the byte. It happens before any check or
            // continue, so each trial starts from the valid stream with one damaged byte.
            bytes[at] ^= mask;
            if (!read.ok) {
                ASSERT_FALSE(read.error.empty());
                continue;
            }
            // The count guards against an empty success: a reader that refused everything would
            // never reach the comparison below.
            ++accepted;
            // A damaged value may differ from the one first written, so the result is compared
            // with itself after another round trip and not with the starting record.
            DataFormatter::ReadResult reread = formatter.Deserialize(formatter.Serialize(read.data));
            ASSERT_TRUE(reread.ok) << reread.error;
            ASSERT_EQ(test::Differences(reread.data, read.data), "")
                << "mask " << int(mask) << " at byte " << at;
        }
    }
    // Flips inside values (numbers, texts, names of members the record does not know) are legitimately read.
    EXPECT_GT(accepted, 0u);
}

// Runs of nulls stand for many elements in a few bytes: nothing is allocated per element.
TEST(DataFormatterHostileTest, ReadsAHugeArrayOfNullRunsWithoutAllocating) {
    DataFormatter::ReadResult read = DataFormatter().Deserialize(
        WithThing([](NrbfBuilder& b) { b.ArrayObject(3, 0x7FFFFFFF).Nulls(0x7FFFFFFF); }));
    EXPECT_TRUE(read.ok) << read.error;
}

// With many libraries and class records their ids are kept sorted; a repeat is found all the same.
TEST(DataFormatterHostileTest, FindsARepeatedIdAmongMany) {
    for (bool library : {true, false}) {
        NrbfBuilder b;
        b.Header().Library(2);
        for (int32_t i = 0; i < 100; ++i) {
            // Gives libraries 10 to 109 and classes 300 to 399. The classes have no members, so no
            // values need to follow them.
            b.Library(10 + i, "L").SystemClassWithMembers(300 + i, "C", {});
        }
        // Taken before the repeated record is added, so it is the offset of that record's first
        // byte.
        size_t at = b.bytes.size();
        if (library) {
            // The repeated id, 11 here and 301 below, was defined second of a hundred, so
            // comparing with only the latest id would miss it.
            b.Library(11, "L");
        } else {
            b.SystemClassWithMembers(301, "C", {});
        }
        DataFormatter::ReadResult read = DataFormatter().Deserialize(b.bytes);
        ASSERT_FALSE(read.ok);
        // The two reasons point at different bytes: the library one at the start of its record,
        // the object one at the id itself, one byte later, after the record type.
        std::string expected = library ? "library id 11 at offset " + std::to_string(at) + " is defined twice"
                                       : "object id 301 is defined twice at offset " + std::to_string(at + 1);
        EXPECT_NE(read.error.find(expected), std::string::npos) << read.error;
    }
}

TEST(DataFormatterHostileTest, ErrorLeavesTheRecordBlank) {
    DataFormatter::ReadResult read = DataFormatter().Deserialize(
        DataHead({M::Primitive("gems", pt::INT32), M::String("coins")}).I32(5).String(3, "x").End().bytes);
    ASSERT_FALSE(read.ok);
    EXPECT_EQ(test::Differences(read.data, Data::Blank()), "");
}

}  // namespace
}  // namespace quorvane
