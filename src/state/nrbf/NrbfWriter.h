#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "state/nrbf/NrbfTypes.h"

namespace quorvane::nrbf {

// The declared type of one member as the writer spells it in a class record.
struct WrittenMemberType {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitiveType = PrimitiveType::Int32;  // for Primitive and PrimitiveArray
    std::string_view className;                          // for SystemClass and Class
    int32_t libraryId = 0;                               // for Class

    static WrittenMemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static WrittenMemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, 0}; }
    static WrittenMemberType SystemClass(std::string_view name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, name, 0};
    }
    static WrittenMemberType PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, 0};
    }
};

// Appends records of a .NET binary serialization stream to a byte buffer, little-endian throughout.
class NrbfWriter {
  public:
    explicit NrbfWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Byte(uint8_t value) { out_.push_back(value); }
    void Int32(int32_t value);
    void Int64(int64_t value);
    void Single(float value);
    void Double(double value);
    void Boolean(bool value) { Byte(value ? 1 : 0); }
    // A length (7 bits per byte, low first) followed by the UTF-8 bytes.
    void LengthPrefixedString(std::string_view text);

    void SerializedStreamHeader(int32_t rootId, int32_t headerId);
    void BinaryLibrary(int32_t libraryId, std::string_view name);
    // The record head and its member types; the member values follow, written by the caller.
    void ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                  std::span<const std::string_view> memberNames,
                                  std::span<const WrittenMemberType> memberTypes, int32_t libraryId);
    void SystemClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                        std::span<const std::string_view> memberNames,
                                        std::span<const WrittenMemberType> memberTypes);
    // Another object of a class whose record carried the metadata under metadataId.
    void ClassWithId(int32_t objectId, int32_t metadataId);
    void BinaryObjectString(int32_t objectId, std::string_view text);
    void MemberReference(int32_t idRef);
    void ObjectNull() { Byte(static_cast<uint8_t>(RecordType::ObjectNull)); }
    void ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values);
    void ArraySinglePrimitive(int32_t objectId, const std::vector<bool>& values);
    void MessageEnd() { Byte(static_cast<uint8_t>(RecordType::MessageEnd)); }

  private:
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void ClassInfo(int32_t objectId, std::string_view name, std::span<const std::string_view> memberNames);
    void MemberTypeInfo(std::span<const WrittenMemberType> memberTypes);

    std::vector<uint8_t>& out_;
};

}  // namespace quorvane::nrbf
