/*
 * Reads a .NET binary serialization stream in one forward pass into a Document of offsets and
 * small entries. Read makes a Parser, whose Run checks the header and then takes records until the
 * end record; the contents of classes and object arrays are worked off an explicit stack of
 * frames, one value a step. The caller's Interest picks the classes and members to keep, and the
 * rest is checked and stepped over. At the end the object list is sorted, which lookups by id
 * need, and references are resolved against it. DecodeText stands apart and turns stored string
 * bytes into well-formed UTF-8.
 */
#include "state/nrbf/NrbfReader.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <vector>

namespace quorvane::nrbf {

namespace {

// Stands both for a frame whose object is not kept and for a member nobody asked for.
constexpr uint32_t NO_VALUES = UINT32_MAX;
constexpr int32_t MAX_RANK = 32;
constexpr uint64_t MAX_ARRAY_ELEMENTS = INT32_MAX;

// Gives nullptr for a code that is no record type, which is how Unexpected tells a misplaced
// record from an unknown one.
const char* RecordName(uint8_t code) {
    switch (static_cast<RecordType>(code)) {
        case RecordType::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    return nullptr;
}

std::string Hex(uint8_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

std::string At(size_t offset) {
    return " at offset " + std::to_string(offset);
}

// Ids looked up while reading: the few of a usual stream are searched in place; with many, most sit
// sorted and only the latest are searched one by one, so that no stream can make lookups slow (the
// ids are the stream's choice: a hash of them could be made to collide).
class IdMap {
  public:
    // Entry(id, 0) is the smallest pair an id can have, as the values are unsigned, so lower_bound
    // lands on the id's own entry if there is one.
    bool Find(int32_t id, uint32_t& value) const {
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), Entry(id, 0));
        if (it != sorted_.end() && it->first == id) {
            value = it->second;
            return true;
        }
        for (const Entry& entry : recent_) {
            if (entry.first == id) {
                value = entry.second;
                return true;
            }
        }
        return false;
    }
    // False when the id is already there.
    bool Insert(int32_t id, uint32_t value) {
        uint32_t held;
        if (Find(id, held)) {
            return false;
        }
        // Room is taken with the first id, so a map that stays empty allocates nothing. After a
        // merge the capacity is still there and the call does nothing.
        if (recent_.empty()) {
            recent_.reserve(MIN_RECENT);
        }
        recent_.emplace_back(id, value);
        // The latest ones join the sorted part once they outnumber its square root.
        size_t limit = MIN_RECENT;
        // Up to 256 sorted entries the limit stays 16. With 1,000 it doubles once to 32, because
        // 32 * 32 = 1,024 is enough, and the 32nd recent id sets off the merge.
        while (limit * limit < sorted_.size()) {
            limit *= 2;
        }
        if (recent_.size() >= limit) {
            Merge();
        }
        return true;
    }

  private:
    using Entry = std::pair<int32_t, uint32_t>;

    // From the back, in place: no room beyond the sorted part's own.
    void Merge() {
        std::sort(recent_.begin(), recent_.end());
        size_t i = sorted_.size();
        size_t j = recent_.size();
        sorted_.resize(i + j);
        // Since k is i + j, a write never lands on a sorted entry that is still to be moved. Once
        // j is 0 the rest already sits where it belongs. Sorted {2, 9} and recent {5}: 9 moves to
        // place 2, 5 goes to place 1 and 2 stays.
        for (size_t k = i + j; j > 0;) {
            if (i > 0 && sorted_[i - 1].first > recent_[j - 1].first) {
                sorted_[--k] = sorted_[--i];
            } else {
                sorted_[--k] = recent_[--j];
            }
        }
        recent_.clear();
    }
    static constexpr size_t MIN_RECENT = 16;
    // An id stands in one of the two lists at most, since Insert looks through both before adding.
    std::vector<Entry> sorted_;
    std::vector<Entry> recent_;
};

// One object whose members or elements are still being read.
struct Frame {
    bool isArray = false;
    bool typed = false;  // class: the member types are known
    uint32_t classIndex = 0;
    uint32_t next = 0;                // class: the next member to read
    uint32_t count = 0;               // class: member count
    uint32_t valuesBase = NO_VALUES;  // class: where the first wanted member goes in Document::values
    uint32_t nextWanted = 0;          // class: the next of its class's wanted members
    uint64_t remaining = 0;           // array: elements still to read
};

// A reading method that returns false has already set error_, so callers pass the false on without
// a message of their own. Offsets handed down as at or idAt serve the messages. Any call that can
// open a nested object may grow stack_ and the lists of doc_, so references into them must not be
// used after it.
class Parser {
  public:
    Parser(std::span<const uint8_t> bytes, NrbfReader::Interest interest, Document& doc, std::string& error)
        : data_(bytes.data()), size_(bytes.size()), interest_(interest), doc_(doc), error_(error) {
        // A Document used before is emptied first, so nothing of an earlier stream mixes with this
        // one. The error text is not cleared and means something only after a false result.
        doc_ = Document{};
        doc_.bytes = bytes;
        // Room for what a saved record holds, so that reading one grows no list.
        doc_.classes.reserve(4);
        doc_.memberTypes.reserve(40);
        doc_.wanted.reserve(40);
        doc_.objects.reserve(16);
        doc_.values.reserve(40);
        stack_.reserve(8);
        references_.reserve(16);
    }

    bool Run() {
        // Offsets and lengths are kept in 32 bits throughout the Document, so a larger stream is
        // refused before a cast could cut one short.
        if (size_ > UINT32_MAX) {
            return Fail("the stream is too large (" + std::to_string(size_) + " bytes)");
        }
        if (!Header()) {
            return false;
        }
        for (;;) {
            // With a frame open, the next bytes belong to the innermost object and are Step's to
            // read. A top-level record or the end record can stand only where the stack is empty,
            // so an end record in the place of a member's record is refused.
            if (!stack_.empty()) {
                if (!Step()) {
                    return false;
                }
                continue;
            }
            size_t at;
            uint8_t code;
            if (!NextRecord(code, at)) {
                return false;
            }
            if (static_cast<RecordType>(code) == RecordType::MessageEnd) {
                return Finish();
            }
            if (!IsReferenceable(code)) {
                return Unexpected(code, at);
            }
            // A top-level object is no member's or element's value, so there is no Value to fill
            // in; others reach it by its id.
            if (!Referenceable(code, at, nullptr)) {
                return false;
            }
        }
    }

  private:
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool Truncated() { return Fail("truncated stream" + At(pos_)); }
    bool Unexpected(uint8_t code, size_t at) {
        if (const char* name = RecordName(code)) {
            return Fail(std::string("unexpected ") + name + " record" + At(at));
        }
        return Fail("unknown record type " + Hex(code) + At(at));
    }

    // Reads the type of the next record that is not a library's (libraries only name themselves, wherever
    // they stand), and where it starts.
    bool NextRecord(uint8_t& code, size_t& at) {
        for (;;) {
            // Taken anew in each round, so that it names the start of the record returned and not
            // that of a library before it.
            at = pos_;
            if (!U8(code)) {
                return false;
            }
            if (static_cast<RecordType>(code) != RecordType::BinaryLibrary) {
                return true;
            }
            if (!Library(at)) {
                return false;
            }
        }
    }

    // The records that define an object a reference can name: classes, strings and arrays.
    static bool IsReferenceable(uint8_t code) {
        switch (static_cast<RecordType>(code)) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            // Nulls, references and typed primitives make sense only where a value is expected, so
            // Run refuses them at the top level.
            default:
                return false;
        }
    }

    // pos_ moves forward only after a check against this, so it never passes size_ and the
    // subtraction cannot wrap.
    size_t Left() const { return size_ - pos_; }
    // Compares n with what is left instead of adding it to pos_, where a huge n could wrap.
    // Truncated gives false and is called here for its message.
    bool Need(size_t n) { return Left() >= n || Truncated(); }
    // Starts from the highest byte, so the host's own byte order does not matter: 2C 01 00 00
    // gives 0x12C, which is 300. The caller has made sure that n bytes are there.
    uint64_t LoadLittleEndian(size_t at, int n) const {
        uint64_t bits = 0;
        for (int i = n - 1; i >= 0; --i) {
            bits = (bits << 8) | data_[at + i];
        }
        return bits;
    }
    bool U8(uint8_t& value) {
        if (!Need(1)) {
            return false;
        }
        value = data_[pos_++];
        return true;
    }
    bool I32(int32_t& value) {
        if (!Need(4)) {
            return false;
        }
        value = static_cast<int32_t>(static_cast<uint32_t>(LoadLittleEndian(pos_, 4)));
        pos_ += 4;
        return true;
    }
    // A string's length (7 bits a byte, at most five bytes, below 2^31) and the place of its bytes.
    bool String(uint32_t& offset, uint32_t& length) {
        size_t start = pos_;
        uint32_t value = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!U8(b)) {
                return false;
            }
            // The fifth byte supplies bits 28 to 30 only. A value above 7 would reach the sign bit
            // or announce a sixth byte, and both are refused.
            if (i == 4) {
                if (b > 0x07) {
                    return Fail("string length" + At(start) + " does not fit in 31 bits");
                }
                value |= static_cast<uint32_t>(b) << 28;
                break;
            }
            // The low group comes first: AC 02 gives 44, then 2 << 7 = 256, together 300. A clear
            // top bit ends the length.
            value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) {
                break;
            }
        }
        if (Left() < value) {
            return Fail("truncated stream" + At(pos_) + ": a string of " + std::to_string(value) +
                        " bytes does not fit");
        }
        // Only place and length are noted. Whether the bytes are well-formed UTF-8 is not looked
        // at here; DecodeText deals with that when the text is wanted.
        offset = static_cast<uint32_t>(pos_);
        length = value;
        pos_ += value;
        return true;
    }
    // The view points into the stream's bytes; nothing is copied.
    bool Name(std::string_view& name) {
        uint32_t offset, length;
        if (!String(offset, length)) {
            return false;
        }
        name = std::string_view(reinterpret_cast<const char*>(data_ + offset), length);
        return true;
    }

    bool Header() {
        uint8_t code;
        if (!U8(code)) {
            return false;
        }
        if (code != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            return Fail("the stream does not start with a serialization header (found " + Hex(code) +
                        " at offset 0)");
        }
        int32_t root, header, major, minor;
        if (!I32(root) || !I32(header) || !I32(major) || !I32(minor)) {
            return false;
        }
        if (major != 1 || minor != 0) {
            return Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        }
        if (root <= 0) {
            return Fail("root object id " + std::to_string(root) + " is not a valid id");
        }
        // Needed before any object is read: ClassRecord compares ids with it to keep the root's
        // members whatever its class.
        doc_.rootId = root;
        return true;
    }

    bool Library(size_t at) {
        int32_t id;
        std::string_view name;
        if (!I32(id) || !Name(name)) {
            return false;
        }
        if (id <= 0) {
            return Fail("library id " + std::to_string(id) + At(at) + " is not positive");
        }
        // The map serves as a set here, so the stored 0 has no meaning.
        if (!libraries_.Insert(id, 0)) {
            return Fail("library id " + std::to_string(id) + At(at) + " is defined twice");
        }
        return true;
    }
    // Libraries must come before the records that name them; unlike object references, a library
    // id is looked up at once.
    bool KnownLibrary(int32_t id, size_t at) {
        uint32_t unused;
        if (!libraries_.Find(id, unused)) {
            return Fail("library id " + std::to_string(id) + At(at) + " is not defined before its use");
        }
        return true;
    }

    // Each primitive type code from the stream passes this check before the cast. That matters
    // because SkipPrimitives takes whatever has no fixed size and is not a Char for a Decimal.
    bool Primitive(uint8_t code, size_t at, PrimitiveType& type) {
        if (!IsStoredPrimitive(code)) {
            return Fail("invalid primitive type " + Hex(code) + At(at));
        }
        type = static_cast<PrimitiveType>(code);
        return true;
    }
    bool TypeCode(MemberType& type) {
        size_t at = pos_;
        uint8_t code;
        if (!U8(code)) {
            return false;
        }
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            return Fail("unknown member type " + Hex(code) + At(at));
        }
        type.binaryType = static_cast<BinaryType>(code);
        return true;
    }
    // What follows a type code depends on it: a primitive's own code, a system class's name, or a
    // class's name and library id. The other kinds have nothing to read. Only the primitive code
    // is kept; the names are read to get past them.
    bool AdditionalInfo(MemberType& type) {
        size_t at = pos_;
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                uint8_t code;
                return U8(code) && Primitive(code, at, type.primitiveType);
            }
            case BinaryType::SystemClass: {
                std::string_view name;
                return Name(name);
            }
            case BinaryType::Class: {
                std::string_view name;
                int32_t library;
                if (!Name(name)) {
                    return false;
                }
                at = pos_;
                return I32(library) && KnownLibrary(library, at);
            }
            default:
                return true;
        }
    }

    // Characters are stored as UTF-8; a four-byte sequence stands for two UTF-16 units.
    bool SkipChars(uint64_t count) {
        while (count > 0) {
            size_t at = pos_;
            uint8_t lead;
            if (!U8(lead)) {
                return false;
            }
            int extra;
            if (lead < 0x80) {
                extra = 0;
            } else if (lead >= 0xC2 && lead <= 0xDF) {
                extra = 1;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                extra = 2;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                extra = 3;
            } else {
                // Bytes 80 to BF only continue a character, C0 and C1 could only start overlong
                // forms, and F5 upwards lies beyond Unicode.
                return Fail("invalid character" + At(at));
            }
            if (!Need(extra)) {
                return false;
            }
            for (int i = 0; i < extra; ++i) {
                if ((data_[pos_ + i] & 0xC0) != 0x80) {
                    return Fail("invalid character" + At(at));
                }
            }
            pos_ += extra;
            // The count is in UTF-16 units: three chars can be one ASCII letter and one four-byte
            // character (1 + 2), while that same character in a place for a single char is
            // refused.
            uint64_t units = extra == 3 ? 2 : 1;
            if (units > count) {
                return Fail("a character" + At(at) + " does not fit where it stands");
            }
            count -= units;
        }
        return true;
    }
    bool SkipPrimitives(PrimitiveType type, uint64_t count) {
        if (int size = FixedPrimitiveSize(type)) {
            // Dividing what is left, instead of multiplying the count, keeps a huge count from
            // overflowing. With 10 bytes left and 4-byte values, a count of 2 passes and 3 does
            // not.
            if (count > Left() / size) {
                return Fail("truncated stream" + At(pos_) + ": " + std::to_string(count) +
                            " values do not fit");
            }
            pos_ += count * size;
            return true;
        }
        if (type == PrimitiveType::Char) {
            return SkipChars(count);
        }
        for (uint64_t i = 0; i < count; ++i) {  // Decimal: each a string; every one takes a byte at least
            uint32_t offset, length;
            if (!String(offset, length)) {
                return false;
            }
        }
        return true;
    }
    bool ReadPrimitive(PrimitiveType type, Value& value) {
        value = Value{};
        value.primitiveType = type;
        if (int size = FixedPrimitiveSize(type)) {
            if (!Need(size)) {
                return false;
            }
            value.kind = Value::Kind::Primitive;
            // Only the place of the bytes is noted; Document::Bits puts the number together when
            // it is asked for.
            value.payload = static_cast<uint32_t>(pos_);
            pos_ += size;
            return true;
        }
        // Without a fixed size there is no payload to note, yet the value still has to be walked
        // through, because the next member starts where it ends.
        value.kind = Value::Kind::Unreadable;
        return SkipPrimitives(type, 1);
    }

    // Every object is listed, its contents or not: ids are checked for repeats once reading is done.
    bool Register(int32_t id, size_t at, bool negativeAllowed, Object object = Object{}) {
        // Id 0 is refused for every object. Strings and arrays need positive ids; ClassRecord
        // alone allows negative ones.
        if (id == 0) {
            return Fail("object id 0" + At(at));
        }
        if (id < 0 && !negativeAllowed) {
            return Fail("negative object id " + std::to_string(id) + At(at));
        }
        object.id = id;
        doc_.objects.push_back(object);
        return true;
    }
    bool Push(const Frame& frame, size_t at) {
        // Bounds how far objects can nest. The frames live in this vector and not on the call
        // stack, so the limit is the parser's own and does not depend on the thread.
        if (stack_.size() >= NrbfReader::MAX_DEPTH) {
            return Fail("objects nested more than " + std::to_string(NrbfReader::MAX_DEPTH) + " deep" +
                        At(at));
        }
        stack_.push_back(frame);
        return true;
    }

    // Reads the head of a class object: its id, then either the id of an earlier class record to
    // share or the metadata itself. It then opens a frame, and the member values are left to later
    // steps.
    bool ClassRecord(RecordType type, size_t at, Value* out) {
        size_t idAt = pos_;
        int32_t id;
        if (!I32(id)) {
            return false;
        }
        uint32_t classIndex;
        if (type == RecordType::ClassWithId) {
            int32_t metadataId;
            if (!I32(metadataId)) {
                return false;
            }
            // Only records that bring their own metadata are entered in the map, so a ClassWithId
            // cannot point at another ClassWithId.
            if (!metadata_.Find(metadataId, classIndex)) {
                return Fail("class record" + At(at) + " reuses the metadata of object " +
                            std::to_string(metadataId) + ", which has none before it");
            }
        } else {
            ClassInfo info;
            int32_t count;
            if (!String(info.nameOffset, info.nameLength)) {
                return false;
            }
            std::string_view className = doc_.ClassName(info);
            size_t countAt = pos_;
            if (!I32(count)) {
                return false;
            }
            if (count < 0) {
                return Fail("negative member count" + At(countAt));
            }
            // Each name takes at least its length byte, so a count above the bytes left is refused
            // before the loop and the resize below work with it.
            if (static_cast<uint64_t>(count) > Left()) {
                return Fail("truncated stream" + At(pos_) + ": " + std::to_string(count) +
                            " member names do not fit");
            }
            info.memberCount = static_cast<uint32_t>(count);
            info.firstWanted = static_cast<uint32_t>(doc_.wanted.size());
            std::bitset<UINT8_MAX + 1> slots;  // each slot is read once, which bounds the values kept
            for (uint32_t i = 0; i < info.memberCount; ++i) {
                std::string_view member;
                if (!Name(member)) {
                    return false;
                }
                // The caller is asked once for each class record, not for each object: objects
                // that reuse the metadata reuse the answers. A result outside 0 to 255 leaves the
                // member out.
                int slot = interest_.memberSlot(className, i, member);
                if (slot < 0 || slot > UINT8_MAX) {
                    continue;
                }
                if (slots[slot]) {
                    // The first repeat is the one remembered. Members asking for slots 3, 3 and 5
                    // give wanted entries for 3 and 5, and repeatedSlot is 3.
                    if (info.repeatedSlot < 0) {
                        info.repeatedSlot = static_cast<int16_t>(slot);
                    }
                    continue;
                }
                slots[slot] = true;
                doc_.wanted.push_back({i, static_cast<uint8_t>(slot)});
            }
            info.wantedCount = static_cast<uint16_t>(doc_.wanted.size() - info.firstWanted);
            if (type == RecordType::SystemClassWithMembersAndTypes ||
                type == RecordType::ClassWithMembersAndTypes) {
                info.firstType = static_cast<uint32_t>(doc_.memberTypes.size());
                doc_.memberTypes.resize(doc_.memberTypes.size() + info.memberCount);
                std::span<MemberType> types(doc_.memberTypes.data() + info.firstType, info.memberCount);
                for (MemberType& member : types) {
                    if (!TypeCode(member)) {
                        return false;
                    }
                }
                // The stream lists all the type codes first and then the extra information in the
                // same member order, hence a second pass.
                for (MemberType& member : types) {
                    if (!AdditionalInfo(member)) {
                        return false;
                    }
                }
            }
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                size_t libraryAt = pos_;
                int32_t library;
                if (!I32(library) || !KnownLibrary(library, libraryAt)) {
                    return false;
                }
            }
            classIndex = static_cast<uint32_t>(doc_.classes.size());
            doc_.classes.push_back(std::move(info));
            // Id 0 is left to Register, which has its own message for it. Two metadata records
            // under one id must be caught here, since later records look metadata up by that id;
            // other repeats wait for Finish.
            if (id != 0 && !metadata_.Insert(id, classIndex)) {
                return Fail("object id " + std::to_string(id) + " is defined twice" + At(idAt));
            }
        }

        // Taken only now, because the push_back above may move the list.
        const ClassInfo& info = doc_.classes[classIndex];
        uint32_t count = info.memberCount;
        // Every member value takes a byte at least, so a count beyond the rest of the stream is a lie.
        if (count > Left()) {
            return Fail("truncated stream" + At(pos_) + ": " + std::to_string(count) + " members do not fit");
        }
        Frame frame;
        frame.classIndex = classIndex;
        frame.count = count;
        frame.typed = info.firstType != ClassInfo::UNTYPED;
        Object object;
        // The root is kept whatever its class; for the others keepObject decides. An object that
        // is not kept gets its frame all the same, since its bytes must be read to find what comes
        // after it.
        if (id == doc_.rootId || interest_.keepObject(doc_.ClassName(info))) {
            object.kind = Object::Kind::Class;
            object.classIndex = classIndex;
            object.first = static_cast<uint32_t>(doc_.values.size());
            // All the places are made at once, as Null, before any member is read. The values of a
            // nested object therefore come after them and never in between.
            doc_.values.resize(doc_.values.size() + info.wantedCount);
            frame.valuesBase = object.first;
        }
        // Objects written in place for value types carry negative ids.
        if (!Register(id, idAt, true, object)) {
            return false;
        }
        // The id is handed up whether or not the contents are kept; for a dropped object
        // Document::Find gives nullptr.
        if (out) {
            out->kind = Value::Kind::Object;
            out->payload = static_cast<uint32_t>(id);
        }
        // An object without members is complete already and needs no frame.
        return count == 0 || Push(frame, at);
    }

    // Also reads the id of a string.
    bool ArrayId(int32_t& id, size_t& idAt) {
        idAt = pos_;
        return I32(id);
    }
    bool Length(int32_t& length) {
        size_t at = pos_;
        if (!I32(length)) {
            return false;
        }
        return length >= 0 || Fail("negative array length" + At(at));
    }
    // Keeps a view of a fixed-size primitive array, then steps over its values.
    bool PrimitiveElements(int32_t id, size_t idAt, PrimitiveType type, uint64_t count, bool keep) {
        Object object;
        // Char and Decimal arrays have no fixed element size and are not kept. A count that does
        // not fit leaves the object Dropped as well, and SkipPrimitives then reports it, so no
        // view reaches past the stream.
        if (keep && FixedPrimitiveSize(type) != 0 && count <= Left() / FixedPrimitiveSize(type)) {
            object.kind = Object::Kind::PrimitiveArray;
            object.elementType = type;
            object.first = static_cast<uint32_t>(pos_);
            object.count = static_cast<uint32_t>(count);
        }
        return Register(id, idAt, false, object) && SkipPrimitives(type, count);
    }
    // The array is listed as Dropped, as its elements are checked but not stored. Objects written
    // in place inside it are registered on their own and may be kept. The count only sets the
    // frame's countdown, so a large stated length takes no memory by itself.
    bool RecordElements(int32_t id, size_t idAt, uint64_t count, size_t at) {
        if (!Register(id, idAt, false)) {
            return false;
        }
        if (count == 0) {
            return true;
        }
        Frame frame;
        frame.isArray = true;
        frame.remaining = count;
        return Push(frame, at);
    }

    bool BinaryArray(size_t at) {
        int32_t id, rank;
        size_t idAt;
        uint8_t shape;
        if (!ArrayId(id, idAt)) {
            return false;
        }
        size_t shapeAt = pos_;
        if (!U8(shape)) {
            return false;
        }
        if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            return Fail("unknown array shape " + Hex(shape) + At(shapeAt));
        }
        auto arrayType = static_cast<BinaryArrayType>(shape);
        size_t rankAt = pos_;
        if (!I32(rank)) {
            return false;
        }
        bool rectangular =
            arrayType == BinaryArrayType::Rectangular || arrayType == BinaryArrayType::RectangularOffset;
        // Single and jagged arrays have exactly one dimension; only the rectangular shapes may
        // have more.
        if (rank < 1 || rank > MAX_RANK || (!rectangular && rank != 1)) {
            return Fail("invalid array rank " + std::to_string(rank) + At(rankAt));
        }
        uint64_t count = 1;
        bool empty = false;
        for (int32_t i = 0; i < rank; ++i) {
            int32_t length;
            if (!Length(length)) {
                return false;
            }
            // One length of 0 empties the whole array, and from there on the product is left
            // alone: 5 by 0 by 7 holds nothing. Later lengths are still read and must not be
            // negative.
            empty = empty || length == 0;
            if (!empty) {
                // Cannot overflow: the product so far is at most 2^31 - 1 and so is the length,
                // which keeps the result below 2^62.
                count *= static_cast<uint64_t>(length);
                if (count > MAX_ARRAY_ELEMENTS) {
                    return Fail("array" + At(at) + " has more than " + std::to_string(MAX_ARRAY_ELEMENTS) +
                                " elements");
                }
            }
        }
        if (empty) {
            count = 0;
        }
        if (arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset ||
            arrayType == BinaryArrayType::RectangularOffset) {
            if (!Need(static_cast<size_t>(rank) * 4)) {
                return false;
            }
            pos_ += static_cast<size_t>(rank) * 4;  // lower bounds: any value will do for skipping
        }
        MemberType element;
        if (!TypeCode(element) || !AdditionalInfo(element)) {
            return false;
        }
        // Primitive elements lie bare, one after another. An Object has room for one length but
        // not for a rank or lower bounds, so only the Single shape can be kept.
        if (element.binaryType == BinaryType::Primitive) {
            return PrimitiveElements(id, idAt, element.primitiveType, count,
                                     arrayType == BinaryArrayType::Single);
        }
        return RecordElements(id, idAt, count, at);
    }

    // Expects a code that IsReferenceable has passed. When the object stands in the place of a
    // value, out receives its id.
    bool Referenceable(uint8_t code, size_t at, Value* out) {
        auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ClassRecord(type, at, out);
            default:
                break;
        }
        int32_t id = 0;
        size_t idAt = 0;
        if (!ArrayId(id, idAt)) {
            return false;
        }
        if (out) {
            out->kind = Value::Kind::Object;
            out->payload = static_cast<uint32_t>(id);
        }
        switch (type) {
            case RecordType::BinaryObjectString: {
                Object object;
                object.kind = Object::Kind::String;
                if (!String(object.first, object.count)) {
                    return false;
                }
                return Register(id, idAt, false, object);
            }
            case RecordType::ArraySinglePrimitive: {
                int32_t length;
                uint8_t typeCode;
                PrimitiveType element;
                if (!Length(length)) {
                    return false;
                }
                size_t typeAt = pos_;
                if (!U8(typeCode) || !Primitive(typeCode, typeAt, element)) {
                    return false;
                }
                return PrimitiveElements(id, idAt, element, static_cast<uint64_t>(length), true);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                int32_t length;
                if (!Length(length)) {
                    return false;
                }
                return RecordElements(id, idAt, static_cast<uint64_t>(length), at);
            }
            // BinaryArray is the one code left. It reads the id itself, so the cursor goes back to
            // it first.
            default:
                pos_ = idAt;
                return BinaryArray(at);
        }
    }

    // A value written as a record of its own: a member of a class without types, of a non-primitive
    // type, or an element of an array of objects. Only arrays may hold runs of nulls.
    bool ValueRecord(Value& value, uint64_t* nullRun, uint64_t slotsLeft) {
        value = Value{};
        size_t at;
        uint8_t code;
        if (!NextRecord(code, at)) {
            return false;
        }
        switch (static_cast<RecordType>(code)) {
            case RecordType::MemberPrimitiveTyped: {
                size_t typeAt = pos_;
                uint8_t typeCode;
                PrimitiveType type;
                return U8(typeCode) && Primitive(typeCode, typeAt, type) && ReadPrimitive(type, value);
            }
            case RecordType::MemberReference: {
                int32_t id;
                if (!I32(id)) {
                    return false;
                }
                if (id <= 0) {
                    return Fail("reference to object id " + std::to_string(id) + At(at));
                }
                // The object may come later in the stream, so the id is only noted here and looked
                // up in Finish.
                references_.push_back(id);
                value.kind = Value::Kind::Object;
                value.payload = static_cast<uint32_t>(id);
                return true;
            }
            case RecordType::ObjectNull:
                // The value was reset to Null above, so there is nothing more to set.
                return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!nullRun) {
                    return Fail("a run of nulls outside an array" + At(at));
                }
                int64_t count;
                if (static_cast<RecordType>(code) == RecordType::ObjectNullMultiple256) {
                    uint8_t small;
                    if (!U8(small)) {
                        return false;
                    }
                    count = small;
                } else {
                    int32_t large;
                    if (!I32(large)) {
                        return false;
                    }
                    count = large;
                }
                // The first test stops a negative count before the cast could turn it into a huge
                // one. slotsLeft includes the element now being read: with 3 left, a run of 3 fits
                // and a run of 4 does not.
                if (count < 1 || static_cast<uint64_t>(count) > slotsLeft) {
                    return Fail("a run of " + std::to_string(count) + " nulls" + At(at) +
                                " does not fit its array");
                }
                *nullRun = static_cast<uint64_t>(count);
                return true;
            }
            default:
                // An object written in place only opens its frame here; its contents are read in
                // the following steps, before the outer frame goes on.
                return IsReferenceable(code) ? Referenceable(code, at, &value) : Unexpected(code, at);
        }
    }

    // Reads one value for the innermost frame, or closes the frame when nothing is left in it. A
    // frame opened meanwhile lies on top and is finished first.
    bool Step() {
        size_t top = stack_.size() - 1;
        Frame& frame = stack_[top];
        Value value;
        if (frame.isArray) {
            if (frame.remaining == 0) {
                stack_.pop_back();
                return true;
            }
            uint64_t slots = frame.remaining;
            frame.remaining = slots - 1;  // before reading: a nested record may move the stack
            uint64_t nullRun = 0;
            if (!ValueRecord(value, &nullRun, slots)) {
                return false;
            }
            // One element has been taken off already, so the run takes off the others: from 5
            // remaining, a run of 3 nulls leaves 5 - 1 - 2 = 2. The frame is reached by its index,
            // which stays right even if the stack has moved.
            if (nullRun > 1) {
                stack_[top].remaining -= nullRun - 1;
            }
            return true;
        }
        if (frame.next == frame.count) {
            stack_.pop_back();
            return true;
        }
        const ClassInfo& info = doc_.classes[frame.classIndex];
        uint32_t member = frame.next++;
        uint32_t slot = NO_VALUES;
        // The wanted list is in member order, so comparing with its next entry is enough. With
        // members 1 and 4 wanted, members 0, 2 and 3 get no slot, 1 goes to valuesBase and 4 to
        // valuesBase + 1.
        if (frame.valuesBase != NO_VALUES && frame.nextWanted < info.wantedCount &&
            doc_.wanted[info.firstWanted + frame.nextWanted].member == member) {
            slot = frame.valuesBase + frame.nextWanted++;
        }
        bool ok;
        const MemberType* type = frame.typed ? &doc_.memberTypes[info.firstType + member] : nullptr;
        // Only a primitive member of known type is written bare. Any other begins with a record
        // type, and so does every member of a class without types.
        if (type && type->binaryType == BinaryType::Primitive) {
            ok = ReadPrimitive(type->primitiveType, value);
        } else {
            ok = ValueRecord(value, nullptr, 0);  // may move frames and classes: neither is used after
        }
        // The slot is an index and not a pointer, because an object written in place may have
        // grown doc_.values in the meantime.
        if (ok && slot != NO_VALUES) {
            doc_.values[slot] = value;
        }
        return ok;
    }

    // Makes the checks that need the whole stream: nothing after the end record, no id used twice,
    // and an object for each reference and for the root.
    bool Finish() {
        if (pos_ != size_) {
            return Fail(std::to_string(size_ - pos_) + " unexpected bytes after the end record" + At(pos_));
        }
        auto& objects = doc_.objects;
        auto byId = [](const Object& a, const Object& b) { return a.id < b.id; };
        // Brings equal ids side by side for the check below, and gives the order that the searches
        // here and in Document::Find rely on.
        std::sort(objects.begin(), objects.end(), byId);
        for (size_t i = 1; i < objects.size(); ++i) {
            if (objects[i].id == objects[i - 1].id) {
                return Fail("object id " + std::to_string(objects[i].id) + " is defined twice");
            }
        }
        // Counts dropped objects too, unlike Document::Find: a reference to an object that was not
        // kept is no error.
        auto defined = [&](int32_t id) {
            auto it = std::lower_bound(objects.begin(), objects.end(), id,
                                       [](const Object& object, int32_t key) { return object.id < key; });
            return it != objects.end() && it->id == id;
        };
        for (int32_t id : references_) {
            if (!defined(id)) {
                return Fail("reference to object " + std::to_string(id) + ", which the stream does not hold");
            }
        }
        // The root need not be a class here; a string or an array under that id passes as well.
        if (!defined(doc_.rootId)) {
            return Fail("the root object " + std::to_string(doc_.rootId) + " is missing");
        }
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    NrbfReader::Interest interest_;
    // doc_ and error_ belong to the caller of Read and are written while parsing.
    Document& doc_;
    std::string& error_;
    std::vector<Frame> stack_;
    IdMap metadata_;   // object id of a class record → its ClassInfo
    IdMap libraries_;  // the ids of the libraries defined so far
    // One entry for each reference record, repeats included, in stream order.
    std::vector<int32_t> references_;
};

}  // namespace

// After a false result doc may hold part of the stream, with its objects not yet sorted, so only
// error is of use then.
bool NrbfReader::Read(std::span<const uint8_t> bytes, Interest interest, Document& doc, std::string& error) {
    Parser parser(bytes, interest, doc, error);
    return parser.Run();
}

namespace {

// The end of the sequence that starts at i: a well-formed character (valid) or the longest start of
// one that breaks off, which counts as one bad character (.NET's rule for U+FFFD).
size_t NextSequence(std::span<const uint8_t> utf8, size_t i, bool& valid) {
    // i must lie before the end. The result is always past i, so a loop that continues from it
    // comes to an end.
    const size_t n = utf8.size();
    uint8_t b = utf8[i];
    valid = true;
    if (b < 0x80) {
        return i + 1;
    }
    // Lead byte → how many continuation bytes follow and the range the first of them must be in.
    int need;
    uint8_t low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
    } else if (b == 0xE0) {
        need = 2;
        // E0 with a lower second byte would be an overlong form of a character that fits in two
        // bytes.
        low = 0xA0;
    } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
        need = 2;
    } else if (b == 0xED) {
        need = 2;
        // ED with a higher second byte would encode a surrogate half (D800 to DFFF), which is no
        // character.
        high = 0x9F;
    } else if (b == 0xF0) {
        need = 3;
        // As with E0: a lower byte here would be an overlong form, of a character that fits in
        // three bytes.
        low = 0x90;
    } else if (b >= 0xF1 && b <= 0xF3) {
        need = 3;
    } else if (b == 0xF4) {
        need = 3;
        // Anything higher would lie beyond U+10FFFF, the last code point.
        high = 0x8F;
    } else {
        valid = false;
        return i + 1;
    }
    size_t j = i + 1;
    int got = 0;
    while (got < need && j < n) {
        uint8_t c = utf8[j];
        // The narrowed range holds for the first continuation byte only. In E2 82 41 the 82 fits
        // and the 41 does not, so two bytes count as one bad character and 41 is read anew as a
        // letter.
        if (c < (got == 0 ? low : 0x80) || c > (got == 0 ? high : 0xBF)) {
            break;
        }
        ++got;
        ++j;
    }
    valid = got == need;
    return j;
}

}  // namespace

void NrbfReader::DecodeText(std::span<const uint8_t> utf8, std::string& out) {
    static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
    const size_t n = utf8.size();
    // The length once mended, so that the text takes exactly its room (and usually just a copy).
    size_t length = 0;
    bool wellFormed = true;
    for (size_t i = 0; i < n;) {
        if (utf8[i] < 0x80) {
            ++length;
            ++i;
            continue;
        }
        bool valid;
        size_t j = NextSequence(utf8, i, valid);
        // A bad sequence takes three bytes once replaced, however long it was: 61 FF 62 comes to 1
        // + 3 + 1 = 5.
        length += valid ? j - i : REPLACEMENT.size();
        wellFormed = wellFormed && valid;
        i = j;
    }
    const char* chars = reinterpret_cast<const char*>(utf8.data());
    if (wellFormed) {
        out.assign(chars, n);
        return;
    }
    // utf8 must not be a view of out itself, which is emptied here while utf8 is still to be read.
    out.clear();
    out.reserve(length);
    for (size_t i = 0; i < n;) {
        bool valid;
        // The same splitting as in the measuring pass, so the text comes out at exactly the length
        // reserved.
        size_t j = NextSequence(utf8, i, valid);
        if (valid) {
            out.append(chars + i, j - i);
        } else {
            out += REPLACEMENT;
        }
        i = j;
    }
}

}  // namespace quorvane::nrbf
