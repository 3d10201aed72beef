#pragma once

#include <cstdint>
#include <functional>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace game {

// Walks encoded messages for what their decoded form loses: the order in
// which map entries were written.
using EncodedFieldVisitor = std::function<bool(google::protobuf::io::CodedInputStream&)>;

// Calls `visit` on every length-delimited occurrence of field `number` of the
// message being read, with the stream limited to that occurrence, and skips
// every other field. False when the bytes cannot be walked.
inline bool ForEachOccurrence(google::protobuf::io::CodedInputStream& input, int number,
                              const EncodedFieldVisitor& visit) {
  using google::protobuf::internal::WireFormatLite;
  while (const std::uint32_t tag = input.ReadTag()) {
    if (WireFormatLite::GetTagFieldNumber(tag) == number &&
        WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      std::uint32_t length = 0;
      if (!input.ReadVarint32(&length)) return false;
      const auto limit = input.PushLimit(static_cast<int>(length));
      if (!visit(input)) return false;
      input.PopLimit(limit);
    } else if (!WireFormatLite::SkipField(&input, tag)) {
      return false;
    }
  }
  // A zero tag also ends the loop when it is no end but damage.
  return input.ConsumedEntireMessage();
}

}  // namespace game
