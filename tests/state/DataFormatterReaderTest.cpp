/*
 * Feeds the record reader byte streams that are well formed but take an unusual shape, and checks
 * that each yields the expected record. A case pairs a function that builds the stream with one
 * that edits a blank record into the expected result; the parameterized test reads the stream,
 * requires success and compares the two records. Most cases begin with a shared helper that
 * declares the root record, after which they must write the member values in declared order, then
 * whatever objects are still only referred to, then the end. Two further tests take their streams
 * from files of the fuzzing corpus instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "NrbfTestBuilder.h"
#include "state/DataFormatter.h"

namespace quorvane {
namespace {

using test::MemberSpec;
using test::NrbfBuilder;
namespace bt = test::bt;
namespace pt = test::pt;
using M = MemberSpec;

// Each entry equals its own index, so a lost, shifted or surplus entry shows up in the comparison.
const std::vector<int32_t> TWELVE = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Starts a stream whose root is a Data record (id 1, library 2) with the given members; the caller
// writes the member values, the referenced objects and the end record.
NrbfBuilder DataHead(const std::vector<MemberSpec>& members,
                     const std::function<void(NrbfBuilder&)>& before = nullptr) {
    NrbfBuilder b;
    b.Header(1).Library(2);
    // Extra libraries and class records go in ahead of the root, because the root's member types
    // may already name a library id, such as 3, that has to be defined by then.
    if (before) {
        before(b);
    }
    // The declared types fix how the caller must write each value: a member declared primitive
    // takes bare bytes, while a number in a member declared as an object needs its type written
    // first, through Typed.
    b.ClassWithMembersAndTypes(1, "Data", members, 2);
    return b;
}

struct AcceptedCase {
    // Also becomes the end of the test's name, so it must be unique and hold only characters that
    // GoogleTest allows there.
    const char* name;
    // A function rather than the bytes, so that a stream is built only when its test runs and not
    // when the list of cases is made.
    std::function<std::vector<uint8_t>()> stream;
    // Whatever this leaves alone must still be blank after reading, so the comparison also catches
    // values that landed in the wrong member.
    std::function<void(Data&)> expect;  // applied to a blank record
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the raw bytes of the struct.
    friend void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<AcceptedCase> AcceptedCases() {
    return {
        {"StringWrittenOnceAndReferenced",
         [] {
             auto b =
                 DataHead({M::String("lastOnline"), M::String("lastSpinRedeemed"), M::Object("username")});
             // The text is written in place as the value of the first member and gets id 3; the
             // other two members only refer back to it. The last one is declared as a plain
             // object, yet must still be read as text.
             b.String(3, "05/03/2024 17:04:09").Ref(3).Ref(3).End();
             return b.bytes;
         },
         [](Data& d) { d.lastOnline = d.lastSpinRedeemed = d.username = "05/03/2024 17:04:09"; }},

        {"ListItemsLongerThanItsSize",
         [] {
             auto b = DataHead({M::SystemClass("tiersOwned", test::INT_LIST)});
             // The list claims 12 entries while its array holds 16, as happens when a list has
             // spare capacity. Only the first 12 may reach the record; the four padding zeros must
             // not.
             b.Ref(3).List(3, true, 4, 12);
             std::vector<int32_t> items = TWELVE;
             items.resize(16, 0);
             b.Int32Array(4, items).End();
             return b.bytes;
         },
         [](Data& d) { d.tiersOwned = TWELVE; }},

        {"ListsSharingOneItemsArray",
         [] {
             auto b = DataHead({M::SystemClass("tiersOwned", test::INT_LIST),
                                M::SystemClass("boxesOnBoard", test::INT_LIST)});
             // Both lists come before the array they refer to, so references can only be resolved
             // once the later object has been read. List 5 takes its class layout from list 3 and
             // has size 3, so the shared array gives it 0, 1, 2 while list 3 gets all twelve
             // entries.
             b.Ref(3).Ref(5).List(3, true, 4, 12).List(5, true, 4, 3, 3).Int32Array(4, TWELVE).End();
             return b.bytes;
         },
         [](Data& d) {
             d.tiersOwned = TWELVE;
             d.boxesOnBoard = {0, 1, 2};
         }},

        {"OneListInTwoMembers",
         [] {
             auto b = DataHead({M::SystemClass("tiersOwned", test::INT_LIST),
                                M::SystemClass("goldenBoxesOnBoard", test::INT_LIST)});
             // One list object fills two members, so resolving the first reference must not use
             // the object up for the second.
             b.Ref(3).Ref(3).List(3, true, 4, 2).Int32Array(4, {7, 8}).End();
             return b.bytes;
         },
         [](Data& d) {
             d.tiersOwned = d.goldenBoxesOnBoard = {7, 8};
         }},

        {"ListsNamingOtherCoreLibraries",
         [] {
             // The element type is qualified with an assembly other than mscorlib, so recognising
             // a list must not hang on that part of the name.
             const std::string ints =
                 "System.Collections.Generic.List`1[[System.Int32, System.Private.CoreLib, Version=8.0.0.0, "
                 "Culture=neutral, PublicKeyToken=7cec85d7bea7798e]]";
             const std::string bools =
                 "System.Collections.Generic.List`1[[System.Boolean, netstandard, Version=2.0.0.0, "
                 "Culture=neutral, PublicKeyToken=cc7b13ffcd2ddd51]]";
             auto b = DataHead({M::SystemClass("tiersOwned", ints), M::SystemClass("specialsOwned", bools)});
             b.Ref(3).Ref(4);
             b.SystemClassWithMembersAndTypes(
                 3, ints,
                 {M::PrimitiveArray("_items", pt::INT32), M::Primitive("_size", pt::INT32),
                  M::Primitive("_version", pt::INT32)});
             b.Ref(5).I32(1).I32(9);
             // Here _size and _version come before _items, the reverse of the list above, so the
             // members of a list have to be found by name and not by position.
             b.SystemClassWithMembersAndTypes(
                 4, bools,
                 {M::Primitive("_size", pt::INT32), M::Primitive("_version", pt::INT32),
                  M::PrimitiveArray("_items", pt::BOOLEAN)});
             // Size 2 over an array of three leaves true, false; the third entry is dropped.
             b.I32(2).I32(9).Ref(6);
             b.Int32Array(5, {-1}).BoolArray(6, {true, false, true}).End();
             return b.bytes;
         },
         [](Data& d) {
             d.tiersOwned = {-1};
             d.specialsOwned = {true, false};
         }},

        {"ListAsClassOfANamedLibrary",
         [] {
             // The list is declared as a class of library 3 instead of a system class. That
             // library has to precede the root, whose member type already names it.
             auto b = DataHead({M::Class("tiersOwned", test::INT_LIST, 3)},
                               [](NrbfBuilder& b) { b.Library(3, "mscorlib"); });
             b.Ref(4);
             b.ClassWithMembersAndTypes(
                 4, test::INT_LIST,
                 {M::PrimitiveArray("_items", pt::INT32), M::Primitive("_size", pt::INT32),
                  M::Primitive("_version", pt::INT32)},
                 3);
             b.Ref(5).I32(2).I32(0).Int32Array(5, {3, 4}).End();
             return b.bytes;
         },
         [](Data& d) {
             d.tiersOwned = {3, 4};
         }},

        {"ListWithoutMemberTypes",
         [] {
             auto b = DataHead({M::SystemClass("boxesOnBoard", test::INT_LIST)});
             b.Ref(3).SystemClassWithMembers(3, test::INT_LIST, {"_items", "_size", "_version"});
             // Without declared member types each number carries its own type tag. The size of 2
             // cuts the array 6, 7, 8 down to 6, 7.
             b.Ref(4).Typed(pt::INT32).I32(2).Typed(pt::INT32).I32(5);
             b.Int32Array(4, {6, 7, 8}).End();
             return b.bytes;
         },
         [](Data& d) {
             d.boxesOnBoard = {6, 7};
         }},

        {"MembersInAnyOrder",
         [] {
             auto b = DataHead({M::String("username"), M::Primitive("earnings", pt::DOUBLE),
                                M::Primitive("soundOn", pt::BOOLEAN), M::Primitive("gems", pt::INT32),
                                M::Primitive("coins", pt::DOUBLE)});
             // The values follow the order declared just above, so this passes only if the reader
             // assigns them by member name.
             b.String(3, "Ann").F64(99).Bool(true).I32(12).F64(42).End();
             return b.bytes;
         },
         [](Data& d) {
             d.username = "Ann";
             d.earnings = 99;
             d.soundOn = true;
             d.gems = 12;
             d.coins = 42;
         }},

        {"MissingMembersLeftBlank",
         [] {
             // Only one member is declared; the rest must keep their blank values without the read
             // failing.
             auto b = DataHead({M::Primitive("gems", pt::INT32)});
             b.I32(3).End();
             return b.bytes;
         },
         [](Data& d) { d.gems = 3; }},

        {"AnyLibraryAndANamespacedClass",
         [] {
             NrbfBuilder b;
             b.Header(1).Library(7, "Quorvane.Game, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
             // The root class may carry a namespace, and its library may have any name and id, as
             // long as the id matches the library record before it.
             b.ClassWithMembersAndTypes(1, "Quorvane.State.Data", {M::Primitive("gems", pt::INT32)}, 7);
             b.I32(8).End();
             return b.bytes;
         },
         [](Data& d) { d.gems = 8; }},

        {"RecordWithoutMemberTypes",
         [] {
             NrbfBuilder b;
             b.Header(1).Library(2).ClassWithMembers(
                 1, "Data", {"coins", "gems", "soundOn", "username", "tiersBought"}, 2);
             // With names but no types declared, every primitive states its type before its value,
             // while the text and the array are ordinary object records or references.
             b.Typed(pt::DOUBLE).F64(2.5).Typed(pt::INT32).I32(-4).Typed(pt::BOOLEAN).Bool(true);
             b.String(3, "Bo").Ref(4).Int32Array(4, {1, 2}).End();
             return b.bytes;
         },
         [](Data& d) {
             d.coins = 2.5;
             d.gems = -4;
             d.soundOn = true;
             d.username = "Bo";
             d.tiersBought = std::vector<int32_t>{1, 2};
         }},

        {"NumbersOfOtherTypesThatConvertExactly",
         [] {
             auto b =
                 DataHead({M::Primitive("coins", pt::INT64), M::Primitive("earnings", pt::SINGLE),
                           M::Primitive("gems", pt::INT16), M::Primitive("highestTier", pt::BYTE),
                           M::Primitive("doubleRewardDuration", pt::DOUBLE), M::Object("tutorialStage"),
                           M::Primitive("spinsToday", pt::UINT32), M::Object("quintupleRewardDuration")});
             // Each value fits its target without loss although the stored type differs.
             // 5000000000 exceeds 32 bits but is exact as a double, and the byte 200 would turn
             // into -56 if it were taken as signed.
             b.I64(5000000000LL).F32(0.5f).I16(-3).U8(200).F64(2.25).Typed(pt::DOUBLE).F64(7);
             // Le writes a value in the given number of little-endian bytes, here 3 in four.
             // 16777216 is 2 to the 24th, which a float still holds exactly; the next integer up
             // would not fit.
             b.Le(3, 4).Typed(pt::INT32).I32(16777216).End();
             return b.bytes;
         },
         [](Data& d) {
             d.coins = 5e9;
             d.earnings = 0.5;
             d.gems = -3;
             d.highestTier = 200;
             d.doubleRewardDuration = 2.25f;
             d.tutorialStage = 7;
             d.spinsToday = 3;
             d.quintupleRewardDuration = 16777216.0f;
         }},

        {"NullListsArraysAndTexts",
         [] {
             auto b = DataHead({M::SystemClass("tiersOwned", test::INT_LIST),
                                M::PrimitiveArray("tiersBought", pt::INT32), M::String("username")});
             // One null for each member, in a list, an array and a text. The expected record stays
             // untouched, so null has to read the same as a missing member.
             b.Null().Null().Null().End();
             return b.bytes;
         },
         [](Data&) {}},

        {"EmptyStringObject",
         [] {
             auto b = DataHead({M::String("username")});
             // A text that is present but empty must also come out equal to the blank one.
             b.String(3, "").End();
             return b.bytes;
         },
         [](Data&) {}},

        {"IllFormedTextReplacedLikeThePlatform",
         [] {
             auto b = DataHead({M::String("username")});
             // The literal is split after each escape because B and C are hexadecimal digits and
             // would otherwise be taken into the escape before them.
             b.String(3,
                      "A\xFF"
                      "B\xE2\x82"
                      "C\xED\xA0\x80")
                 .End();
             return b.bytes;
         },
         [](Data& d) {
             // EF BF BD is U+FFFD in UTF-8. The lone FF gives one, the cut-off sequence E2 82
             // gives one as a whole, and the encoded surrogate ED A0 80 gives three, one for each
             // byte.
             d.username =
                 "A\xEF\xBF\xBD"
                 "B\xEF\xBF\xBD"
                 "C\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
         }},

        {"TierArrayAsBinaryArray",
         [] {
             auto b = DataHead({M::PrimitiveArray("tiersBought", pt::INT32)});
             // The general array record, with one dimension of length 3 and no lower bounds, must
             // give the same result as the compact record for primitive arrays.
             b.Ref(3).BinaryArray(3, 0, {3}, {}, bt::PRIMITIVE).U8(pt::INT32).I32(4).I32(5).I32(6).End();
             return b.bytes;
         },
         [](Data& d) {
             d.tiersBought = std::vector<int32_t>{4, 5, 6};
         }},

        {"UnknownClassesOfAnotherLibraryInPlaceAndReferenced",
         [] {
             auto b = DataHead({M::Primitive("coins", pt::DOUBLE), M::Class("node", "Other.Node", 3),
                                M::Class("point", "Other.Point", 3), M::Class("point2", "Other.Point", 3),
                                M::Object("other"), M::Primitive("gems", pt::INT32)},
                               [](NrbfBuilder& b) { b.Library(3, "Other.Lib, Version=1.0.0.0"); });
             // The coins and gems stand on either side of the foreign members. Records carry no
             // overall length to jump over, so gems is only right if every foreign value in
             // between was parsed to its exact end.
             b.F64(1);
             b.ClassWithMembersAndTypes(
                 4, "Other.Node", {M::String("label"), M::Class("next", "Other.Node", 3), M::Object("boxed")},
                 3);
             // These three values belong to the node written in place: its label, a reference
             // forward to node 7, and a boxed 64-bit number.
             b.String(5, "n1").Ref(7).Typed(pt::INT64).I64(7);
             // value types are written in place with negative ids, the second one reusing the metadata
             b.ClassWithMembersAndTypes(-6, "Other.Point",
                                        {M::Primitive("x", pt::INT32), M::Primitive("y", pt::DOUBLE)}, 3);
             b.I32(1).F64(2);
             b.ClassWithId(-9, -6).I32(3).F64(4);
             // Back at the root's own members: the reference fills the plain object member and 9
             // is the value of gems.
             b.Ref(7).I32(9);
             b.ClassWithId(7, 4).Null().Ref(4).String(8, "s");  // a cycle among objects the record ignores
             b.End();
             return b.bytes;
         },
         [](Data& d) {
             d.coins = 1;
             d.gems = 9;
         }},

        {"UnknownArraysOfEveryShape",
         [] {
             auto b = DataHead({M::Object("jagged"), M::Object("rect"), M::Object("offset"),
                                M::Object("objs"), M::Object("strs"), M::Object("structs"),
                                M::Object("rectOffset"), M::Object("empty"), M::Primitive("gems", pt::INT32)},
                               [](NrbfBuilder& b) { b.Library(3, "Other.Lib"); });
             // One reference for each object member, in declared order, and then gems. The arrays
             // themselves all follow later, so an error in skipping any of them makes the whole
             // read fail.
             b.Ref(3).Ref(4).Ref(5).Ref(6).Ref(7).Ref(8).Ref(9).Ref(17).I32(5);
             // Three rows: an array, a null and an empty array.
             b.BinaryArray(3, 1, {3}, {}, bt::PRIMITIVE_ARRAY).U8(pt::INT32).Ref(10).Null().Ref(11);
             // A rectangular array stores the product of its lengths, here 2 times 3, so six
             // numbers follow.
             b.BinaryArray(4, 2, {2, 3}, {}, bt::PRIMITIVE).U8(pt::INT32);
             for (int i = 0; i < 6; ++i) {
                 b.I32(i);
             }
             // The lower bound 5 shifts the indexes only; the length 2 still means two entries, a
             // text and a null.
             b.BinaryArray(5, 3, {2}, {5}, bt::STRING).String(12, "a").Null();
             // The entries must add up to 600 across single values and runs of nulls: 1 number, 1
             // text, 200 nulls, 397 nulls and 1 reference. That last one points to the array
             // itself, so following references blindly would never end.
             b.ArrayObject(6, 600).Typed(pt::INT32).I32(1).String(13, "x").Nulls256(200).Nulls(397).Ref(6);
             b.ArrayString(7, 4).String(14, "p").Ref(14).Nulls256(2);
             // An array of a library's class names both the class and the library id after its
             // type. Its two entries are written in place, the second borrowing the layout of the
             // first through id -15.
             b.BinaryArray(8, 0, {2}, {}, bt::CLASS).Lps("Other.Point").I32(3);
             b.ClassWithMembersAndTypes(-15, "Other.Point", {M::Primitive("x", pt::INT32)}, 3).I32(1);
             b.ClassWithId(-16, -15).I32(2);
             // Two dimensions of length 2 make four entries whatever the lower bounds are, and a
             // single run of nulls covers them all.
             b.BinaryArray(9, 5, {2, 2}, {1, 1}, bt::OBJECT).Nulls256(4);
             b.Int32Array(10, {1, 2}).Int32Array(11, {});
             // One dimension of length 0 makes the product 0, so no numbers follow and the next
             // record starts at once.
             b.BinaryArray(17, 2, {0, 5}, {}, bt::PRIMITIVE).U8(pt::DOUBLE);
             b.End();
             return b.bytes;
         },
         [](Data& d) { d.gems = 5; }},

        {"UnknownPrimitiveArraysOfEveryType",
         [] {
             std::vector<MemberSpec> members;
             for (int i = 0; i < 15; ++i) {
                 members.push_back(M::Object("a" + std::to_string(i)));
             }
             members.push_back(M::Primitive("gems", pt::INT32));
             auto b = DataHead(members);
             for (int i = 0; i < 15; ++i) {
                 // Members a0 to a14 refer to ids 3 to 17, which are the ids of the fifteen arrays
                 // below.
                 b.Ref(3 + i);
             }
             b.I32(6);
             b.ArrayPrimitive(3, 2, pt::BOOLEAN).Raw({1, 0});
             b.ArrayPrimitive(4, 3, pt::BYTE).Raw({1, 2, 3});
             // h, euro sign, l, l, o and an emoji that stands for two UTF-16 units: seven chars
             b.ArrayPrimitive(5, 7, pt::CHAR)
                 .Raw({'h', 0xE2, 0x82, 0xAC, 'l', 'l', 'o', 0xF0, 0x9F, 0x98, 0x80});
             // Decimals are stored as length-prefixed text, so their size cannot be worked out
             // from the count; each one has to be read to find the next. The second is the lowest
             // value a decimal can hold.
             b.ArrayPrimitive(6, 2, pt::DECIMAL).Lps("1.1").Lps("-79228162514264337593543950335");
             b.ArrayPrimitive(7, 1, pt::DOUBLE).F64(2.5);
             b.ArrayPrimitive(8, 1, pt::INT16).I16(-2);
             b.ArrayPrimitive(9, 1, pt::INT32).I32(-3);
             b.ArrayPrimitive(10, 1, pt::INT64).I64(-4);
             b.ArrayPrimitive(11, 1, pt::SBYTE).U8(0xFF);
             b.ArrayPrimitive(12, 1, pt::SINGLE).F32(1.5f);
             b.ArrayPrimitive(13, 1, pt::TIMESPAN).I64(36000000000LL);
             b.ArrayPrimitive(14, 1, pt::DATETIME).I64(0x48DB8B6D2E0F5C00LL);
             b.ArrayPrimitive(15, 1, pt::UINT16).Le(2, 2);
             b.ArrayPrimitive(16, 1, pt::UINT32).Le(3, 4);
             b.ArrayPrimitive(17, 1, pt::UINT64).Le(4, 8);
             b.End();
             return b.bytes;
         },
         [](Data& d) { d.gems = 6; }},

        {"UnknownBoxedAndDeclaredPrimitivesOfEveryType",
         [] {
             auto b = DataHead({M::Object("b1"), M::Object("b2"), M::Object("b3"), M::Object("b4"),
                                M::Object("b5"), M::Object("b6"), M::Primitive("p1", pt::DECIMAL),
                                M::Primitive("p2", pt::DATETIME), M::Primitive("p3", pt::TIMESPAN),
                                M::Primitive("p4", pt::CHAR), M::Primitive("gems", pt::INT32)});
             // The six members declared as plain objects come first, each value led by its type.
             // The char takes two bytes here, since chars are stored as UTF-8.
             b.Typed(pt::CHAR).Raw({0xC3, 0xA9}).Typed(pt::DECIMAL).Lps("12.345").Typed(pt::DATETIME).I64(1);
             b.Typed(pt::TIMESPAN).I64(-1).Typed(pt::UINT64).Le(~0ULL, 8).Typed(pt::SBYTE).U8(0x80);
             // The members declared primitive follow without type tags: the decimal, the date, the
             // time span, a char of three bytes, and last gems with 7.
             b.Lps("0.5").I64(2).I64(3).Raw({0xE2, 0x82, 0xAC}).I32(7).End();
             return b.bytes;
         },
         [](Data& d) { d.gems = 7; }},

        {"UnknownDictionary",
         [] {
             // The type names nest, with brackets and commas inside the generic arguments, so they
             // must be taken as whole strings.
             const std::string str =
                 "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
                 "PublicKeyToken=b77a5c561934e089]";
             const std::string i32 =
                 "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
                 "PublicKeyToken=b77a5c561934e089]";
             const std::string dict = "System.Collections.Generic.Dictionary`2[" + str + "," + i32 + "]";
             const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[" + str + "]";
             const std::string pair = "System.Collections.Generic.KeyValuePair`2[" + str + "," + i32 + "]";
             auto b = DataHead({M::SystemClass("dict", dict), M::Primitive("gems", pt::INT32)});
             b.Ref(3).I32(11);
             b.SystemClassWithMembersAndTypes(
                 3, dict,
                 {M::Primitive("Version", pt::INT32), M::SystemClass("Comparer", comparer),
                  M::Primitive("HashSize", pt::INT32), M::SystemClass("KeyValuePairs", pair + "[]")});
             // Version 2, the comparer, hash size 3 and the array of pairs, in the order just
             // declared.
             b.I32(2).Ref(4).I32(3).Ref(5);
             b.SystemClassWithMembersAndTypes(4, comparer, {});
             // Unlike an array of a library's class, an array of a system class names only the
             // class; no library id follows.
             b.BinaryArray(5, 0, {2}, {}, bt::SYSTEM_CLASS).Lps(pair);
             b.SystemClassWithMembersAndTypes(-6, pair, {M::String("key"), M::Primitive("value", pt::INT32)});
             b.String(7, "a").I32(1);
             // The second pair reuses the layout defined by the first, so only its key and value
             // are written.
             b.ClassWithId(-8, -6).String(9, "b").I32(2);
             b.End();
             return b.bytes;
         },
         [](Data& d) { d.gems = 11; }},

        {"UnknownClassesWithoutMemberTypes",
         [] {
             auto b = DataHead({M::Object("thing"), M::Primitive("gems", pt::INT32)},
                               [](NrbfBuilder& b) { b.Library(3, "Other.Lib"); });
             b.Ref(4).I32(12);
             // Object 5 is written before object 4, which refers to it, while the root refers
             // forward to 4. Untyped members of foreign classes again need a type tag on each
             // number.
             b.SystemClassWithMembers(5, "System.Some.Type", {"a", "b"})
                 .Typed(pt::INT32)
                 .I32(1)
                 .String(6, "z");
             b.ClassWithMembers(4, "Other.Thing", {"x", "y"}, 3).Ref(5).Null();
             b.End();
             return b.bytes;
         },
         [](Data& d) { d.gems = 12; }},

        {"MetadataAndLibraryDefinedLongBefore",  // among many others, which are looked up differently
         [] {
             auto b = DataHead({M::SystemClass("tiersOwned", test::INT_LIST), M::Object("thing")},
                               [](NrbfBuilder& b) {
                                   // List 200 exists to define the list layout early on. The
                                   // record never refers to it, so its empty contents must not
                                   // show up in the result.
                                   b.List(200, true, 201, 0).Int32Array(201, {});
                                   // Adds libraries 10 to 109 and class records 300 to 399, which
                                   // puts many definitions between list 200 and its later use.
                                   for (int32_t i = 0; i < 100; ++i) {
                                       b.Library(10 + i, "L").SystemClassWithMembers(300 + i, "C", {});
                                   }
                               });
             // The object member is given a class without members from library 10, the first of
             // the hundred.
             b.Ref(400).ClassWithMembersAndTypes(500, "Late", {}, 10);
             // The list that the record does refer to takes its layout from list 200, so a failed
             // lookup of that old definition would lose the twelve entries.
             b.List(400, true, 401, 12, 200).Int32Array(401, TWELVE).End();
             return b.bytes;
         },
         [](Data& d) { d.tiersOwned = TWELVE; }},

        {"LibrariesWhereverTheyAreFirstNeeded",
         [] {
             auto b = DataHead({M::Object("thing"), M::Primitive("gems", pt::INT32)});
             // A library may stand between two member values, right before the object that needs
             // it, and must not be counted as a value itself.
             b.Library(3, "Other.Lib")
                 .ClassWithMembersAndTypes(4, "Other.Thing", {M::Primitive("x", pt::INT32)}, 3);
             b.I32(0).I32(13);
             // This library is not used by anything after it; it must be passed over rather than
             // end the read with an error.
             b.Library(5, "Late.Lib").End();
             return b.bytes;
         },
         [](Data& d) { d.gems = 13; }},
    };
}

class DataFormatterAcceptsTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(DataFormatterAcceptsTest, ReadsTheRecordOutOfTheStream) {
    DataFormatter::ReadResult read = DataFormatter().Deserialize(GetParam().stream());
    // Stops here on a failed read, so that the message of the reader is reported and not a list of
    // differences in a record that was never filled.
    ASSERT_TRUE(read.ok) << read.error;
    Data expected = Data::Blank();
    GetParam().expect(expected);
    // The differences come back as text, empty when the records agree, so a failure shows them
    // directly.
    EXPECT_EQ(test::Differences(read.data, expected), "");
}

// Every case runs as a test of its own under its own name, so one failing form does not hide the
// others.
INSTANTIATE_TEST_SUITE_P(Forms, DataFormatterAcceptsTest, ::testing::ValuesIn(AcceptedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<uint8_t> ReadSeed(const std::string& name) {
    const char* root = std::getenv("QUORVANE_SOURCE_DIR");
    // Without the environment variable the source root is derived from this file's own path:
    // dropping the file name, then state, then tests leaves the root.
    std::filesystem::path source =
        root ? std::filesystem::path(root)
             : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::filesystem::path path = source / "fuzz/corpus/fuzz_save_record" / name;
    // Binary mode keeps line-ending translation from altering the bytes. A file that cannot be
    // opened yields an empty vector, not an error, which is why callers check for emptiness first.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Streams that the platform's own formatter wrote for a class of that name with these members.
TEST(DataFormatterPlatformStreamTest, ReadsADefaultBuiltRecordOfThePlatform) {
    std::vector<uint8_t> bytes = ReadSeed("platform-list-capacity.nrbf");
    ASSERT_FALSE(bytes.empty());
    DataFormatter::ReadResult read = DataFormatter().Deserialize(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    // Lists grown one entry at a time: capacity 16 for twelve entries; the second stamp is the same string.
    Data expected = Data();
    // The starting point is a default-built record, not a blank one, so whatever the lines below
    // leave alone must match the built-in defaults.
    expected.lastOnline = expected.lastSpinRedeemed = "05/03/2024 17:04:09";
    expected.username = "Player_482913";
    expected.tiersBought = expected.tierAmountGotCount = expected.tierTaskRedeemed =
        std::vector<int32_t>(47, 0);
    // Changes single entries of the default lists, which therefore must have at least four
    // entries, as the index is not checked.
    expected.tiersOwned[3] = 5;
    expected.specialsOwned[3] = true;
    EXPECT_EQ(test::Differences(read.data, expected), "");
}

TEST(DataFormatterPlatformStreamTest, SkipsForeignMembersOfEveryKind) {
    std::vector<uint8_t> bytes = ReadSeed("platform-foreign-members.nrbf");
    ASSERT_FALSE(bytes.empty());
    DataFormatter::ReadResult read = DataFormatter().Deserialize(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    // Starts blank, so the foreign members in the stream must leave no trace beyond the values set
    // below.
    Data expected = Data::Blank();
    expected.coins = 777.5;
    expected.gems = 5;
    // The two escaped bytes are one letter in UTF-8, e with a diaeresis, and must come through
    // unchanged.
    expected.username = "Zo\xC3\xAB";
    expected.lastOnline = expected.lastSpinRedeemed = "05/03/2024 17:04:09";
    expected.tiersOwned = TWELVE;
    expected.specialsOwned = std::vector<bool>(12, false);
    expected.specialsOwned[3] = true;
    // Eleven entries starting from 1, unlike the twelve starting from 0 above, so mixing up the
    // two lists would be noticed.
    expected.boxesOnBoard = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    expected.tiersBought = std::vector<int32_t>{9, 8, 7};
    EXPECT_EQ(test::Differences(read.data, expected), "");
}

}  // namespace
}  // namespace quorvane
