// The memory a stream makes the reader take stays proportional to the stream's size, whatever the
// stream declares. Every allocation of this test program is counted while a measurement runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "NrbfTestBuilder.h"
#include "state/DataFormatter.h"

namespace {

// Each block carries its size in front, so that freeing it can be counted too.
constexpr size_t HEADER = alignof(std::max_align_t);
thread_local bool counting = false;  // only the thread that measures counts
long long live = 0;
long long peak = 0;

void* Allocate(size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + HEADER));
    if (!block) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<size_t*>(block) = size;
    if (counting) {
        live += static_cast<long long>(size);
        peak = std::max(peak, live);
    }
    return block + HEADER;
}

void Release(void* pointer) {
    if (!pointer) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(pointer) - HEADER;
    if (counting) {
        live -= static_cast<long long>(*reinterpret_cast<size_t*>(block));
    }
    std::free(block);
}

}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* pointer) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, size_t) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
    Release(pointer);
}

namespace quorvane {
namespace {

using test::MemberSpec;
using test::NrbfBuilder;
namespace pt = test::pt;
using M = MemberSpec;

// The most memory held at once while work runs, and what it still holds after, beyond what was held
// before it.
struct Held {
    long long peak;
    long long after;
};
Held Measure(const std::function<void()>& work) {
    live = 0;
    peak = 0;
    counting = true;
    work();
    counting = false;
    return {peak, live};
}

// A stream of about `size` bytes: a Data record with one member `thing`, an array of `thing`s
// holding what `element` writes for each index, then the end.
std::vector<uint8_t> ArrayOf(size_t size, const std::function<void(NrbfBuilder&, int32_t)>& element,
                             const std::function<void(NrbfBuilder&)>& before = nullptr) {
    NrbfBuilder b;
    b.Header(1).Library(2);
    if (before) {
        before(b);
    }
    b.ClassWithMembersAndTypes(1, "Data", {M::Object("thing")}, 2);
    NrbfBuilder items;
    int32_t count = 0;
    while (items.bytes.size() < size) {
        element(items, count++);
    }
    b.ArrayObject(3, count).Append(items.bytes);
    return b.End().bytes;
}

struct Shape {
    const char* name;
    std::function<std::vector<uint8_t>()> stream;
    bool readable = true;
    friend void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
};

constexpr size_t SIZE = 256 * 1024;
constexpr int32_t FIRST = 10;  // ids from here on are free

std::vector<Shape> Shapes() {
    return {
        {"EmptyStrings",
         [] { return ArrayOf(SIZE, [](NrbfBuilder& b, int32_t i) { b.String(FIRST + i, ""); }); }},
        {"EmptyClassRecords",
         [] {
             return ArrayOf(SIZE,
                            [](NrbfBuilder& b, int32_t i) { b.SystemClassWithMembers(FIRST + i, "", {}); });
         }},
        {"ListsOfOneSharedClass",  // every list is kept: the record might refer to any of them
         [] {
             return ArrayOf(
                 SIZE, [](NrbfBuilder& b, int32_t i) { b.ClassWithId(FIRST + i, 4).Null(); },
                 [](NrbfBuilder& b) { b.SystemClassWithMembers(4, test::INT_LIST, {"_items"}).Null(); });
         }},
        {"ListClassNamingItemsOverAndOver",  // objects of it keep one _items each, not one per name
         [] {
             constexpr size_t NAMES = SIZE / 16;
             auto nulls = [](NrbfBuilder& b) {
                 for (size_t i = 0; i < NAMES; ++i) {
                     b.Null();
                 }
             };
             return ArrayOf(
                 SIZE / 2,
                 [&](NrbfBuilder& b, int32_t i) {
                     b.ClassWithId(FIRST + i, 4);
                     nulls(b);
                 },
                 [&](NrbfBuilder& b) {
                     b.SystemClassWithMembers(4, test::INT_LIST, std::vector<std::string>(NAMES, "_items"));
                     nulls(b);
                 });
         },
         true},
        {"RecordNamingAMemberOverAndOver",
         [] {
             std::vector<MemberSpec> members(SIZE / 6, M::Primitive("gems", pt::BOOLEAN));
             NrbfBuilder b;
             b.Header(1).Library(2).ClassWithMembersAndTypes(1, "Data", members, 2);
             for (size_t i = 0; i < members.size(); ++i) {
                 b.Bool(false);
             }
             return b.End().bytes;
         },
         false},
        {"References", [] { return ArrayOf(SIZE, [](NrbfBuilder& b, int32_t) { b.Ref(3); }); }},
        {"Libraries",
         [] { return ArrayOf(SIZE, [](NrbfBuilder& b, int32_t i) { b.Library(FIRST + i, "").Null(); }); }},
        {"PrimitiveArrays",
         [] {
             return ArrayOf(SIZE,
                            [](NrbfBuilder& b, int32_t i) { b.ArrayPrimitive(FIRST + i, 0, pt::INT32); });
         }},
        {"NestedArrays",  // each array holds the next, as deep as allowed, over and over
         [] {
             return ArrayOf(SIZE, [](NrbfBuilder& b, int32_t i) {
                 for (int depth = 0; depth < 60; ++depth) {
                     b.ArrayObject(FIRST + i * 64 + depth, 1);
                 }
                 b.Null();
             });
         }},
        {"OneIllFormedTextInEveryTextMember",  // the record holds five copies, each mended to thrice the size
         [] {
             std::vector<MemberSpec> members;
             NrbfBuilder values;
             for (const char* name : {"lastOnline", "lastDailyRewardRedeemed", "lastSpinRedeemed",
                                      "lastPremiumRedeemed", "username"}) {
                 members.push_back(M::String(name));
                 values.Ref(3);
             }
             NrbfBuilder b;
             b.Header(1).Library(2).ClassWithMembersAndTypes(1, "Data", members, 2).Append(values.bytes);
             b.String(3, std::string(SIZE, '\xFF'));
             return b.End().bytes;
         }},
        {"OneArrayInEveryListMember",
         [] {
             std::vector<MemberSpec> members;
             NrbfBuilder values;
             for (const char* name : {"tiersOwned", "boxesOnBoard", "goldenBoxesOnBoard"}) {
                 members.push_back(M::Object(name));
                 values.Ref(4);
             }
             for (const char* name : {"tiersBought", "tierAmountGotCount", "tierTaskRedeemed"}) {
                 members.push_back(M::PrimitiveArray(name, pt::INT32));
                 values.Ref(3);
             }
             NrbfBuilder b;
             b.Header(1).Library(2).ClassWithMembersAndTypes(1, "Data", members, 2).Append(values.bytes);
             b.Int32Array(3, std::vector<int32_t>(SIZE / 4, 7)).List(4, true, 3, SIZE / 4);
             return b.End().bytes;
         }},
        {"RunsOfNulls",
         [] {
             return ArrayOf(SIZE, [](NrbfBuilder& b, int32_t i) {
                 b.ArrayObject(FIRST + i, 0x7FFFFFFF).Nulls(0x7FFFFFFF);
             });
         }},
    };
}

// Besides the record it builds, reading holds at most 8 bytes for each byte of the stream (the worst
// being a stream made of nothing but empty class records), never more because of what the stream
// declares. The record itself holds at most 16 bytes for each: five texts may share one stored string,
// and each stored byte that is not UTF-8 reads as the three bytes of U+FFFD.
constexpr long long MAX_WORK_PER_STREAM_BYTE = 8;
constexpr long long MAX_RECORD_PER_STREAM_BYTE = 16;
constexpr long long FIXED_BYTES = 16 * 1024;

class DataFormatterMemoryTest : public ::testing::TestWithParam<Shape> {};

TEST_P(DataFormatterMemoryTest, HoldsAtMostAFewTimesTheStream) {
    std::vector<uint8_t> stream = GetParam().stream();
    DataFormatter formatter;
    DataFormatter::ReadResult read;
    Held held = Measure([&] { read = formatter.Deserialize(stream); });
    EXPECT_EQ(read.ok, GetParam().readable) << read.error;
    long long size = static_cast<long long>(stream.size());
    long long work = held.peak - held.after;
    EXPECT_LE(work, MAX_WORK_PER_STREAM_BYTE * size + FIXED_BYTES)
        << size << " bytes of stream, " << double(work) / double(size) << " times as many held";
    EXPECT_LE(held.after, MAX_RECORD_PER_STREAM_BYTE * size + FIXED_BYTES)
        << size << " bytes of stream, " << double(held.after) / double(size) << " times as many kept";
}

INSTANTIATE_TEST_SUITE_P(Streams, DataFormatterMemoryTest, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
