#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory_resource>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/TesselRecords.h"

namespace Tessel {

// The content pack: a tagged archive of numbered opaque entries with optional
// global metadata. A file is either being built (mutable, contents in memory)
// or opened for reading (immutable: only its header, tag table and entry table
// are read at open; an entry's contents are read from disk when it is asked
// for, through a window of 64 KB that serves the entries lying in it, and the
// file stays open until Dispose). One object serves one thread.
class TesselFile {
 public:
  // A new empty file of version 1.
  explicit TesselFile(bool isMutable);
  // Opens an existing pack for reading; fails with TesselFileNotFoundError or
  // TesselReadError (also for an id that the entry table lists twice), never
  // with a partly read object.
  explicit TesselFile(const std::string& filePath);
  explicit TesselFile(const char* filePath) : TesselFile(std::string(filePath)) {}
  ~TesselFile();
  TesselFile(const TesselFile&) = delete;
  TesselFile& operator=(const TesselFile&) = delete;

  bool Mutable() const { return mutable_; }
  const std::optional<Bytes>& GlobalMeta() const { return globalMeta_; }
  std::int32_t FileVersion() const { return fileVersion_; }
  // The entries of the table, or of a file being built those added so far.
  std::size_t EntryCount() const { return entries_.size(); }

  std::optional<TesselEntry> Get(std::int32_t entryName);
  // Only the contents of the entry, without copying them: the bytes stay
  // valid until the next read of this file. None for an unknown entry.
  std::optional<std::span<const std::uint8_t>> GetContents(std::int32_t entryName);
  // The same, with the bytes read after them (an entry being built has none).
  std::optional<TesselContents> GetContentsWithReadAhead(std::int32_t entryName);
  // The entry's place in the table, from 0 (of a file being built, the order
  // its id was first added); none for an unknown entry. A reader can keep
  // what it makes of each entry in a flat list by it.
  std::optional<std::size_t> FindEntry(std::int32_t entryName) const {
    const auto found = entryPlaces_.find(entryName);
    if (found == entryPlaces_.end()) return std::nullopt;
    return found->second;
  }
  // The record at that place; of a file opened for reading, valid until Dispose.
  const TesselEntryMeta& EntryAt(std::size_t place) const { return entries_[place]; }
  // The contents of the entry of a record this file gave, with the bytes read after them.
  TesselContents GetContentsWithReadAhead(const TesselEntryMeta& entry);
  TesselEntry GetFromMeta(const TesselEntryMeta& meta);
  // Asking for a tag the file does not know registers it, as the writer would.
  // An entry that lists a tag more than once is found once.
  std::vector<TesselEntry> GetByTag(const std::string& tag);
  // The records of the entries that carry the tag, in read order; they stay
  // valid until Dispose.
  std::vector<const TesselEntryMeta*> GetMetaByTag(const std::string& tag);
  std::string Describe() const;
  // Closes the file and forgets its entries; their records' memory goes with the object.
  void Dispose();

  void AttachGlobalMeta(Bytes contents);
  void AddFile(const std::string& filePath, std::int32_t id, const std::optional<std::vector<std::string>>& tags,
               std::optional<Bytes> metaData);
  void AddEntry(std::int32_t id, Bytes contents, const std::optional<std::vector<std::string>>& tags,
                std::optional<Bytes> metaData);
  void AddEntry(const TesselEntry& entry);
  void SetEntry(std::int32_t id, Bytes contents, const std::optional<std::vector<std::string>>& tags,
                std::optional<Bytes> metaData);
  std::optional<std::vector<std::int32_t>> RemapTags(const std::optional<std::vector<std::string>>& tags);
  // A new tag takes the highest index in the table + 1, so the gaps of a pack
  // read from disk never make it collide with a known one.
  std::int32_t RemapTag(const std::string& tag);

  // Builds the whole file in memory and writes it to the path only when the build succeeded.
  TesselBuildReport Write(const std::string& filePath);
  TesselBuildReport Build(std::ostream& stream);

 private:
  class Reader;

  void BeginRead();
  void ReadVersionNumber(Reader& reader);
  void ReadGlobalMetaData(Reader& reader);
  void ReadTagIndex(Reader& reader);
  void ReadEntryMetaData(Reader& reader);
  void ReadNextEntryMetaData(Reader& reader);
  Bytes ReadContents(const TesselEntryMeta& meta);
  TesselContents ReadContentsInPlace(const TesselEntryMeta& meta);

  void RequireMutable() const;
  void BeginWrite(std::ostream& stream, TesselBuildReport& report);
  void WriteVersionNumber(std::ostream& stream, TesselBuildReport& report);
  void WriteGlobalMetaData(std::ostream& stream, TesselBuildReport& report);
  void WriteTagIndex(std::ostream& stream, TesselBuildReport& report);
  std::string WriteTempContentMemoryStream(TesselBuildReport& report);
  void WriteEntryMetaData(std::ostream& stream, TesselBuildReport& report);
  std::int64_t WriteMetaEntry(std::ostream& stream, const TesselEntryMeta& meta);
  void WriteEntryContents(std::ostream& stream, const std::string& contents, TesselBuildReport& report);
  static std::int64_t Write(std::ostream& stream, std::int32_t value);
  static std::int64_t Write(std::ostream& stream, std::int64_t value);
  static std::int64_t WriteBytes(std::ostream& stream, const Bytes& bytes);

  bool mutable_ = false;
  std::unordered_map<std::int32_t, Bytes> pendingContents_;
  std::optional<Bytes> globalMeta_;
  // The records in table order (the build order), found by id through a map
  // of places alone, so that a lookup touches a record only when it needs
  // one; the map's small nodes lie in one pool in the order they were read.
  std::vector<TesselEntryMeta> entries_;
  std::pmr::monotonic_buffer_resource entryPlaceNodes_;
  std::pmr::unordered_map<std::int32_t, std::uint32_t> entryPlaces_{&entryPlaceNodes_};
  std::unordered_map<std::string, std::int32_t> tagToTagIndex_;
  std::map<std::int32_t, std::string> tagIndexToTag_;
  // Ids only, one record per entry: a hostile entry with n tag indices must not cost n copies of itself.
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> tagLookup_;
  std::int32_t fileVersion_ = 1;
  std::int64_t indexOffset_ = 0;
  std::string filePath_;
  std::ifstream readingFileStream_;
  std::int64_t fileLength_ = 0;
  // The bytes of the file from `windowStart_` (-1: none read yet), which
  // serve the entries that lie in them.
  static constexpr std::int64_t kReadWindowSize = std::int64_t{64} * 1024;
  std::vector<std::uint8_t> window_;
  std::int64_t windowStart_ = -1;
};

}  // namespace Tessel
