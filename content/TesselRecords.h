#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Tessel {

using Bytes = std::vector<std::uint8_t>;

// One record of a pack's entry table. The offset counts from the start of the
// content region, not of the file.
struct TesselEntryMeta {
  TesselEntryMeta() = default;
  TesselEntryMeta(std::int32_t id, std::optional<std::vector<std::int32_t>> tags, std::optional<Bytes> meta,
                  const Bytes& contents)
      : Id(id),
        Tags(std::move(tags)),
        Meta(std::move(meta)),
        ContentLength(static_cast<std::int32_t>(contents.size())) {}
  TesselEntryMeta(std::int32_t id, std::optional<std::vector<std::int32_t>> tags, std::optional<Bytes> meta,
                  std::int32_t contentLength, std::int64_t contentOffset)
      : Id(id),
        Tags(std::move(tags)),
        Meta(std::move(meta)),
        ContentLength(contentLength),
        ContentOffset(contentOffset) {}

  std::int32_t Id = 0;
  std::optional<std::vector<std::int32_t>> Tags;
  std::optional<Bytes> Meta;
  std::int32_t ContentLength = 0;
  std::int64_t ContentOffset = 0;
};

// An entry as callers see it: its contents and its tags by name.
struct TesselEntry {
  std::int32_t Id = 0;
  Bytes Contents;
  std::optional<std::vector<std::string>> Tags;
  std::optional<Bytes> MetaData;
  std::int64_t ContentOffset = 0;
  std::int32_t ContentLength = 0;
};

// An entry's contents read in place, and the bytes of the file read with
// them: the contents first, then whatever the read window holds after them.
// A parser that looks ahead past an entry's end reads those instead of a copy
// of the entry's last bytes. Both stay valid until the next read of the file.
struct TesselContents {
  std::span<const std::uint8_t> Contents;
  std::span<const std::uint8_t> ReadAhead;
};

// Statistics of one build. Nothing in the client reads them; TotalLength and
// PerEntryMetaLength are never filled.
struct TesselBuildReport {
  bool Successful = false;
  std::int32_t NumEntries = 0;
  std::int64_t TotalLength = 0;
  std::int64_t MetaLength = 0;
  std::int64_t PayloadLength = 0;
  std::int64_t PerEntryMetaLength = 0;
  std::int64_t UniqueTags = 0;
};

}  // namespace Tessel
