/*
 * Each record is built by appending its code byte and then its fields to the caller's buffer,
 * through small helpers that turn numbers and text into bytes. Nothing already written is
 * revisited, so the order of calls is the order of the stream. Ids go out exactly as passed in,
 * and the caller keeps them consistent between records. After a class record the caller appends
 * the member values itself.
 */
#include "state/nrbf/NrbfWriter.h"

#include "engine/BitCast.h"

namespace quorvane::nrbf {

namespace {
// Shifting, rather than copying memory, gives the same bytes on any host: 0x0102 in 4 bytes
// becomes 02 01 00 00.
void PutLittleEndian(std::vector<uint8_t>& out, uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
}
}  // namespace

void NrbfWriter::Int32(int32_t value) {
    PutLittleEndian(out_, static_cast<uint32_t>(value), 4);
}

void NrbfWriter::Int64(int64_t value) {
    PutLittleEndian(out_, static_cast<uint64_t>(value), 8);
}

void NrbfWriter::Single(float value) {
    PutLittleEndian(out_, BitCast<uint32_t>(value), 4);
}

void NrbfWriter::Double(double value) {
    PutLittleEndian(out_, BitCast<uint64_t>(value), 8);
}

// The length counts bytes, not characters. A length of 300 is written as AC 02: the low seven bits
// 2C with the high bit set, then 300 >> 7 = 2.
void NrbfWriter::LengthPrefixedString(std::string_view text) {
    uint64_t length = text.size();
    // The body runs at least once, so empty text still writes its single 0 length byte.
    do {
        uint8_t low = length & 0x7F;
        length >>= 7;
        Byte(length ? (low | 0x80) : low);
    } while (length);
    out_.insert(out_.end(), text.begin(), text.end());
}

void NrbfWriter::SerializedStreamHeader(int32_t rootId, int32_t headerId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(1);  // major version
    Int32(0);  // minor version
}

void NrbfWriter::BinaryLibrary(int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixedString(name);
}

// The count comes from the names alone and MemberTypeInfo writes none, so callers must pass as
// many types as names, in the same order.
void NrbfWriter::ClassInfo(int32_t objectId, std::string_view name,
                           std::span<const std::string_view> memberNames) {
    Int32(objectId);
    LengthPrefixedString(name);
    Int32(static_cast<int32_t>(memberNames.size()));
    for (std::string_view member : memberNames) {
        LengthPrefixedString(member);
    }
}

void NrbfWriter::MemberTypeInfo(std::span<const WrittenMemberType> memberTypes) {
    // All the type codes come first and the details follow in a second pass. Members Int32,
    // String, Boolean give 00 01 00, then 08 01, as String has no detail.
    for (const WrittenMemberType& type : memberTypes) {
        Byte(static_cast<uint8_t>(type.binaryType));
    }
    for (const WrittenMemberType& type : memberTypes) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<uint8_t>(type.primitiveType));
                break;
            case BinaryType::SystemClass:
                LengthPrefixedString(type.className);
                break;
            case BinaryType::Class:
                LengthPrefixedString(type.className);
                Int32(type.libraryId);
                break;
            default:
                break;
        }
    }
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                          std::span<const std::string_view> memberNames,
                                          std::span<const WrittenMemberType> memberTypes, int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    ClassInfo(objectId, name, memberNames);
    MemberTypeInfo(memberTypes);
    // The library id follows the member types; the system class record ends without one.
    Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                                std::span<const std::string_view> memberNames,
                                                std::span<const WrittenMemberType> memberTypes) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    ClassInfo(objectId, name, memberNames);
    MemberTypeInfo(memberTypes);
}

// Names and types are not repeated, so the values that follow must match the members of the
// earlier record in order and type.
void NrbfWriter::ClassWithId(int32_t objectId, int32_t metadataId) {
    Record(RecordType::ClassWithId);
    Int32(objectId);
    Int32(metadataId);
}

void NrbfWriter::BinaryObjectString(int32_t objectId, std::string_view text) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    LengthPrefixedString(text);
}

void NrbfWriter::MemberReference(int32_t idRef) {
    Record(RecordType::MemberReference);
    Int32(idRef);
}

void NrbfWriter::ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    size_t at = out_.size();
    out_.resize(at + values.size() * 4);
    // Taken after the resize, which may move the buffer.
    uint8_t* p = out_.data() + at;
    for (int32_t v : values) {
        uint32_t u = static_cast<uint32_t>(v);
        p[0] = static_cast<uint8_t>(u);
        p[1] = static_cast<uint8_t>(u >> 8);
        p[2] = static_cast<uint8_t>(u >> 16);
        p[3] = static_cast<uint8_t>(u >> 24);
        p += 4;
    }
}

void NrbfWriter::ArraySinglePrimitive(int32_t objectId, const std::vector<bool>& values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(PrimitiveType::Boolean));
    // Each value takes a whole byte, though the vector may pack them as bits.
    for (bool v : values) {
        Boolean(v);
    }
}

}  // namespace quorvane::nrbf
