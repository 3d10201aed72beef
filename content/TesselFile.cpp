/*
 * Reads and builds content packs, whose layout is version, global metadata, tag table, entry table
 * and then one region of raw contents. Opening a pack parses everything before that region once
 * and notes where it begins; later lookups go from id to place to record, and contents are fetched
 * through a shared read window that the next fetch may overwrite. Building collects records and
 * their contents in memory, and Build lays the contents out first so that the entry table can
 * state their offsets. The write functions and the read functions must agree on the order and
 * width of every field. An object is either of one kind or the other, and the mutable flag decides
 * which source of contents is used.
 */
#include "content/TesselFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "content/TesselErrors.h"

namespace Tessel {

// Little-endian reads that never run past the end of the file: every length
// is checked against the bytes left before anything is allocated for it.
class TesselFile::Reader {
 public:
  // The stream must stand at its beginning, because the position is counted here from 0 and not
  // asked of the stream. Stream and path are held by reference and must outlive the reader.
  Reader(std::istream& stream, std::int64_t length, const std::string& path)
      : stream_(stream), length_(length), path_(path) {}

  std::int64_t Position() const { return position_; }
  std::int64_t Left() const { return length_ - position_; }

  // Puts the value together byte by byte, so the result does not depend on the byte order of the
  // machine: 2A 01 00 00 gives 42 + 256 = 298. The shifts work on an unsigned value, and only the
  // result is turned into a signed one. `what` names the field in the error message.
  std::int32_t ReadInt32(const char* what) {
    std::array<unsigned char, 4> raw{};
    ReadRaw(raw.data(), raw.size(), what);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) value |= static_cast<std::uint32_t>(raw[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
  }

  std::int64_t ReadInt64(const char* what) {
    std::array<unsigned char, 8> raw{};
    ReadRaw(raw.data(), raw.size(), what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) value |= static_cast<std::uint64_t>(raw[i]) << (8 * i);
    return static_cast<std::int64_t>(value);
  }

  Bytes ReadBytes(std::int64_t count, const char* what) {
    // Tested before the cast to an unsigned size below, which would turn a negative length into a
    // huge one.
    if (count < 0) Fail(std::string("negative length ") + std::to_string(count) + " of " + what);
    // Must come before the vector is made: a damaged length then ends in an error and not in a
    // giant allocation.
    RequireLeft(count, what);
    Bytes bytes(static_cast<std::size_t>(count));
    if (count > 0) ReadRaw(bytes.data(), bytes.size(), what);
    return bytes;
  }

  void RequireLeft(std::int64_t count, const char* what) const {
    // Compares with the bytes left instead of adding count to the position, a sum that could
    // overflow for a large count.
    if (count > length_ - position_) {
      Fail(std::string("it ends before the ") + std::to_string(count) + " bytes of " + what + " at byte " +
           std::to_string(position_));
    }
  }

  [[noreturn]] void Fail(const std::string& reason) const {
    throw TesselReadError("Pack file " + path_ + " is damaged: " + reason);
  }

 private:
  void ReadRaw(unsigned char* target, std::size_t count, const char* what) {
    RequireLeft(static_cast<std::int64_t>(count), what);
    stream_.read(reinterpret_cast<char*>(target), static_cast<std::streamsize>(count));
    // The length was taken when the file was opened, so a file that has shrunk since then, or a
    // failing disk, shows up here as a short read.
    if (static_cast<std::size_t>(stream_.gcount()) != count) Fail(std::string("could not read ") + what);
    position_ += static_cast<std::int64_t>(count);
  }

  std::istream& stream_;
  std::int64_t length_;
  const std::string& path_;
  std::int64_t position_ = 0;
};

// With false the object has neither pending contents nor an open stream, so edits, Build and reads
// of contents all throw.
TesselFile::TesselFile(bool isMutable) : mutable_(isMutable) {}

// The mutable flag keeps its default of false, which routes later content requests to the stream.
// If parsing throws, the destructor does not run, but the members already made are destroyed and
// the stream closes with them.
TesselFile::TesselFile(const std::string& filePath) : filePath_(filePath) {
  std::error_code error;
  // The overload with an error code returns false on a file system error instead of throwing, so
  // such an error is reported as a missing file too. A folder is refused as well.
  if (!std::filesystem::is_regular_file(filePath, error)) throw TesselFileNotFoundError(filePath + "did not exist");
  readingFileStream_.open(filePath, std::ios::binary);
  if (!readingFileStream_) throw TesselFileNotFoundError(filePath + "did not exist");
  readingFileStream_.seekg(0, std::ios::end);
  fileLength_ = static_cast<std::int64_t>(readingFileStream_.tellg());
  readingFileStream_.seekg(0, std::ios::beg);
  BeginRead();
}

TesselFile::~TesselFile() { Dispose(); }

// The order of these calls is the order of the sections in the file; each starts where the one
// before it stopped.
void TesselFile::BeginRead() {
  Reader reader(readingFileStream_, fileLength_, filePath_);
  ReadVersionNumber(reader);
  ReadGlobalMetaData(reader);
  ReadTagIndex(reader);
  ReadEntryMetaData(reader);
  // Content offsets in the records count from here, the first byte after the entry table. With a
  // header of 100 bytes, an entry of offset 50 begins at byte 150 of the file.
  indexOffset_ = reader.Position();
}

void TesselFile::ReadVersionNumber(Reader& reader) { fileVersion_ = reader.ReadInt32("the file version"); }

void TesselFile::ReadGlobalMetaData(Reader& reader) {
  const std::int32_t length = reader.ReadInt32("the global metadata length");
  // A length of 0 leaves the metadata unset, so an empty block that was attached before building
  // reads back as none.
  if (length > 0) globalMeta_ = reader.ReadBytes(length, "the global metadata");
}

void TesselFile::ReadTagIndex(Reader& reader) {
  const std::int32_t count = reader.ReadInt32("the tag count");
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t nameLength = reader.ReadInt32("a tag name length");
    const Bytes name = reader.ReadBytes(nameLength, "a tag name");
    const std::int32_t index = reader.ReadInt32("a tag index");
    std::string text(name.begin(), name.end());
    // The name is copied as a key here and moved only on the next line, so the two must not be
    // swapped. If a name or an index occurs twice, the later record replaces the earlier one in
    // the map keyed by it.
    tagToTagIndex_[text] = index;
    tagIndexToTag_[index] = std::move(text);
  }
}

// A record takes at least kSmallestRecord bytes, which bounds what a damaged count can make us reserve.
void TesselFile::ReadEntryMetaData(Reader& reader) {
  // The fixed fields of a record without tags and metadata: id 4, offset 8, content length 4, tag
  // count 4 and metadata length 4 make 24 bytes.
  constexpr std::int64_t kSmallestRecord = 24;
  const std::int32_t count = reader.ReadInt32("the entry count");
  // A count of 1,000,000 with 2,400 bytes left reserves room for 100 records, and a negative count
  // for none. The loop below still follows the stated count and fails in the reader when the bytes
  // run out.
  const auto expected = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, reader.Left() / kSmallestRecord));
  entries_.reserve(expected);
  entryPlaces_.reserve(expected);
  for (std::int32_t i = 0; i < count; ++i) ReadNextEntryMetaData(reader);
}

void TesselFile::ReadNextEntryMetaData(Reader& reader) {
  const std::int32_t id = reader.ReadInt32("an entry id");
  const std::int64_t offset = reader.ReadInt64("an entry content offset");
  const std::int32_t length = reader.ReadInt32("an entry content length");
  const std::int32_t tagCount = reader.ReadInt32("an entry tag count");
  if (tagCount < 0)
    reader.Fail("entry " + std::to_string(id) + " has a negative tag count " + std::to_string(tagCount));
  std::optional<std::vector<std::int32_t>> tags;
  if (tagCount >= 1) {
    // Widened to 64 bits before multiplying, since a large tag count times 4 does not fit in 32
    // bits. The check keeps the reserve below within the size of the file.
    reader.RequireLeft(static_cast<std::int64_t>(tagCount) * 4, "an entry's tag indices");
    tags.emplace();
    tags->reserve(static_cast<std::size_t>(tagCount));
    for (std::int32_t t = 0; t < tagCount; ++t) tags->push_back(reader.ReadInt32("an entry tag index"));
  }
  const std::int32_t metaLength = reader.ReadInt32("an entry metadata length");
  std::optional<Bytes> meta;
  if (metaLength >= 1) meta = reader.ReadBytes(metaLength, "an entry's metadata");

  // Two records of one id would hold two templates of one id; a damaged pack is refused whole.
  if (!entryPlaces_.try_emplace(id, static_cast<std::uint32_t>(entries_.size())).second) {
    reader.Fail("entry " + std::to_string(id) + " is listed twice");
  }
  // The place noted just above is the size of the list before this append, so the map entry has to
  // be made first. The reference is used only until the next append, which may move the records.
  const TesselEntryMeta& record = entries_.emplace_back(id, std::move(tags), std::move(meta), length, offset);
  if (record.Tags) {
    for (const std::int32_t tagIndex : *record.Tags) {
      std::vector<std::int32_t>& ids = tagLookup_[tagIndex];
      // Looking at the last id is enough to drop repeats, because the tags of one entry are
      // handled in one go and no id occurs in two records. Entry 7 with tag indices 3, 5, 3 is
      // listed once under 3 and once under 5.
      if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
  }
}

std::optional<TesselEntry> TesselFile::Get(std::int32_t entryName) {
  const auto place = FindEntry(entryName);
  if (!place) return std::nullopt;
  return GetFromMeta(entries_[*place]);
}

// Gives a full copy of the entry that stays valid after further reads, unlike the spans of the
// functions below.
TesselEntry TesselFile::GetFromMeta(const TesselEntryMeta& meta) {
  TesselEntry entry;
  entry.Id = meta.Id;
  if (mutable_) {
    const auto pending = pendingContents_.find(meta.Id);
    if (pending != pendingContents_.end()) entry.Contents = pending->second;
  } else {
    entry.Contents = ReadContents(meta);
  }
  if (meta.Tags) {
    entry.Tags.emplace();
    for (const std::int32_t index : *meta.Tags) {
      const auto name = tagIndexToTag_.find(index);
      if (name == tagIndexToTag_.end()) {
        // An index without a name is not noticed when the pack is opened, only when the entry is
        // fetched in this way. The functions that return contents alone do not look at tags.
        throw std::out_of_range("Tag index " + std::to_string(index) + " of entry " + std::to_string(meta.Id) +
                                " is not in the tag table");
      }
      entry.Tags->push_back(name->second);
    }
  }
  entry.ContentOffset = meta.ContentOffset;
  entry.ContentLength = meta.ContentLength;
  entry.MetaData = meta.Meta;
  return entry;
}

// The span may outlive the local result, because its bytes belong to the read window or to the
// pending contents and not to the returned struct.
std::optional<std::span<const std::uint8_t>> TesselFile::GetContents(std::int32_t entryName) {
  const auto contents = GetContentsWithReadAhead(entryName);
  if (!contents) return std::nullopt;
  return contents->Contents;
}

std::optional<TesselContents> TesselFile::GetContentsWithReadAhead(std::int32_t entryName) {
  const auto place = FindEntry(entryName);
  if (!place) return std::nullopt;
  return GetContentsWithReadAhead(entries_[*place]);
}

TesselContents TesselFile::GetContentsWithReadAhead(const TesselEntryMeta& entry) {
  if (mutable_) {
    const auto pending = pendingContents_.find(entry.Id);
    if (pending == pendingContents_.end()) return TesselContents{};
    // The second span begins with the contents themselves; here both are equal, which means that
    // nothing follows them.
    return TesselContents{pending->second, pending->second};
  }
  return ReadContentsInPlace(entry);
}

// Copies the bytes out of the window at once, before another read can replace them.
Bytes TesselFile::ReadContents(const TesselEntryMeta& meta) {
  const std::span<const std::uint8_t> contents = ReadContentsInPlace(meta).Contents;
  return Bytes(contents.begin(), contents.end());
}

// A content region shorter than the record says gives the bytes that are
// there; nothing is allocated beyond the end of the file. An entry that fits
// the read window is served from it, the window read afresh from the entry's
// start when it does not hold the entry: entries read in file order (those
// of a tag) cost a read per window rather than a seek and a read each. The
// read-ahead runs on to the window's end.
TesselContents TesselFile::ReadContentsInPlace(const TesselEntryMeta& meta) {
  // Reached after Dispose, or on an object that was created empty and not mutable.
  if (!readingFileStream_.is_open()) {
    throw TesselReadError("Pack file " + filePath_ + " is closed; cannot read entry " + std::to_string(meta.Id));
  }
  if (meta.ContentLength < 0) {
    throw TesselReadError("Pack file " + filePath_ + " is damaged: entry " + std::to_string(meta.Id) +
                          " has a negative content length " + std::to_string(meta.ContentLength));
  }
  // Guards the addition below: offset plus index offset could otherwise exceed the 64-bit range.
  if (meta.ContentOffset < 0 || meta.ContentOffset > std::numeric_limits<std::int64_t>::max() - indexOffset_) {
    throw TesselReadError("Pack file " + filePath_ + " is damaged: entry " + std::to_string(meta.Id) +
                          " has an invalid content offset " + std::to_string(meta.ContentOffset));
  }
  const std::int64_t start = indexOffset_ + meta.ContentOffset;
  // An entry that starts at or past the end of the file has nothing available and comes back
  // empty, without an error.
  const std::int64_t available = start >= fileLength_ ? 0 : fileLength_ - start;
  const std::int64_t count = std::min<std::int64_t>(meta.ContentLength, available);
  if (count == 0) return {};
  // The whole entry must lie in the window; one that only begins in it causes a new read from its
  // own start.
  const bool inWindow = windowStart_ >= 0 && start >= windowStart_ &&
                        start + count <= windowStart_ + static_cast<std::int64_t>(window_.size());
  if (!inWindow) {
    // At least the entry, and up to 64 KB if the file has that much left. An entry of 500 bytes
    // far from the end reads 65,536 bytes, one of 200,000 bytes reads 200,000, and one of 20 bytes
    // with 50 left in the file reads 50.
    const std::int64_t length = std::max<std::int64_t>(count, std::min<std::int64_t>(kReadWindowSize, available));
    window_.resize(static_cast<std::size_t>(length));
    // An earlier short read leaves error flags on the stream, and the seek and read below would
    // then do nothing.
    readingFileStream_.clear();
    readingFileStream_.seekg(start, std::ios::beg);
    readingFileStream_.read(reinterpret_cast<char*>(window_.data()), static_cast<std::streamsize>(length));
    // Cut down to what really arrived, so that no filler zeros are served as contents and later
    // window checks see the true size.
    window_.resize(static_cast<std::size_t>(std::max<std::streamsize>(readingFileStream_.gcount(), 0)));
    windowStart_ = start;
  }
  // With a window of 50 bytes from byte 150, an entry of 10 bytes at byte 175 gets a read-ahead of
  // 25 bytes, of which the first 10 are its contents. The limits keep both spans inside the window
  // after a short read.
  const std::span<const std::uint8_t> ahead = std::span<const std::uint8_t>(window_).subspan(
      std::min(static_cast<std::size_t>(start - windowStart_), window_.size()));
  return {ahead.first(std::min(static_cast<std::size_t>(count), ahead.size())), ahead};
}

std::vector<TesselEntry> TesselFile::GetByTag(const std::string& tag) {
  std::vector<TesselEntry> entries;
  // Fetching an entry may refill the window but does not touch the list of records, so the
  // pointers hold throughout the loop.
  for (const TesselEntryMeta* meta : GetMetaByTag(tag)) entries.push_back(GetFromMeta(*meta));
  return entries;
}

// The pointers lead into the list of records itself. In an opened pack that list no longer
// changes, since every edit demands a mutable file.
std::vector<const TesselEntryMeta*> TesselFile::GetMetaByTag(const std::string& tag) {
  std::vector<const TesselEntryMeta*> metas;
  const auto found = tagLookup_.find(RemapTag(tag));
  if (found == tagLookup_.end()) return metas;
  metas.reserve(found->second.size());
  for (const std::int32_t id : found->second) {
    const auto place = FindEntry(id);
    if (place) metas.push_back(&entries_[*place]);
  }
  return metas;
}

std::string TesselFile::Describe() const {
  std::ostringstream text;
  text << "Tessel File - Version " << fileVersion_ << "\n";
  if (!filePath_.empty()) text << "Loaded from file " << filePath_ << "\n";
  if (globalMeta_) {
    text << "Global Meta Data Length " << globalMeta_->size() << "\n";
  } else {
    text << "No global metadata\n";
  }
  text << "Total Entries " << entries_.size() << "\n";
  text << "Unique Tags " << tagToTagIndex_.size() << "\n";
  text << "Index offset " << indexOffset_ << "\n";
  return text.str();
}

// May be called repeatedly, and the destructor calls it again. Global metadata and the tag tables
// stay, so Describe still works and then reports 0 entries.
void TesselFile::Dispose() {
  pendingContents_.clear();
  entries_.clear();
  entryPlaces_.clear();
  tagLookup_.clear();
  if (readingFileStream_.is_open()) readingFileStream_.close();
  window_.clear();
  // Marks the window as unused, so that a position in it is not compared with a start that no
  // longer holds.
  windowStart_ = -1;
}

void TesselFile::RequireMutable() const {
  if (!mutable_) throw TesselInvalidOperation("File was immutable");
}

void TesselFile::AttachGlobalMeta(Bytes contents) {
  RequireMutable();
  globalMeta_ = std::move(contents);
}

void TesselFile::AddFile(const std::string& filePath, std::int32_t id,
                         const std::optional<std::vector<std::string>>& tags, std::optional<Bytes> metaData) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(filePath, error)) {
    throw TesselInvalidOperation("Provided file " + filePath + " could not be found");
  }
  std::ifstream source(filePath, std::ios::binary);
  // The extra parentheses around the first argument are needed: without them the line would
  // declare a function.
  Bytes contents((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  if (source.bad()) throw std::runtime_error("Failed to read " + filePath);
  AddEntry(id, std::move(contents), tags, std::move(metaData));
}

// Refuses an id that is already there, whereas SetEntry replaces it.
void TesselFile::AddEntry(std::int32_t id, Bytes contents, const std::optional<std::vector<std::string>>& tags,
                          std::optional<Bytes> metaData) {
  RequireMutable();
  if (entryPlaces_.contains(id)) throw TesselInvalidOperation("Entry " + std::to_string(id) + " already exists");
  SetEntry(id, std::move(contents), tags, std::move(metaData));
}

// Offset and length of the given entry are not carried over; the build works them out anew from
// the contents.
void TesselFile::AddEntry(const TesselEntry& entry) { AddEntry(entry.Id, entry.Contents, entry.Tags, entry.MetaData); }

void TesselFile::SetEntry(std::int32_t id, Bytes contents, const std::optional<std::vector<std::string>>& tags,
                          std::optional<Bytes> metaData) {
  RequireMutable();
  // The pack stores a content length as a signed 32-bit number, so 2,147,483,647 bytes is the most
  // an entry can hold. The cast during the build relies on this check.
  if (contents.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw TesselInvalidOperation("Entry " + std::to_string(id) + " is too large for a pack");
  }
  // Must be made before the contents are moved away at the end, because the record is built from
  // them.
  TesselEntryMeta meta(id, RemapTags(tags), std::move(metaData), contents);
  const auto [place, added] = entryPlaces_.try_emplace(id, static_cast<std::uint32_t>(entries_.size()));
  if (added) {
    entries_.push_back(std::move(meta));
  } else {
    // A replaced entry keeps its place and with it its position in the build order. Tags that only
    // the old record used remain in the tag table.
    entries_[place->second] = std::move(meta);
  }
  pendingContents_[id] = std::move(contents);
}

// Keeps order and repeats. No list and an empty list stay distinct in memory, but both are written
// as a count of 0 and read back as no list.
std::optional<std::vector<std::int32_t>> TesselFile::RemapTags(const std::optional<std::vector<std::string>>& tags) {
  if (!tags) return std::nullopt;
  std::vector<std::int32_t> indices;
  indices.reserve(tags->size());
  for (const std::string& tag : *tags) indices.push_back(RemapTag(tag));
  return indices;
}

std::int32_t TesselFile::RemapTag(const std::string& tag) {
  const auto found = tagToTagIndex_.find(tag);
  if (found != tagToTagIndex_.end()) return found->second;
  const std::int32_t highest = tagIndexToTag_.empty() ? 0 : tagIndexToTag_.rbegin()->first;
  if (highest == std::numeric_limits<std::int32_t>::max()) {
    throw TesselInvalidOperation("No tag index is left for the tag " + tag);
  }
  // The first tag of an empty table gets 1, and so does a new tag when all known indices are
  // negative. With 3 and 9 in the table the next one is 10.
  const std::int32_t index = std::max(highest, 0) + 1;
  tagToTagIndex_[tag] = index;
  tagIndexToTag_[index] = tag;
  return index;
}

TesselBuildReport TesselFile::Write(const std::string& filePath) {
  std::ostringstream buffer;
  // A failing build throws here, before the target is opened and truncated, so an existing file at
  // the path is left as it was.
  TesselBuildReport report = Build(buffer);
  if (!report.Successful) return report;
  std::ofstream file(filePath, std::ios::binary | std::ios::trunc);
  const std::string bytes = buffer.str();
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the remaining bytes, so the check has to come after it to notice a write that
  // fails only then.
  file.close();
  if (!file) throw std::runtime_error("Failed to write pack file " + filePath);
  return report;
}

// Failure leaves as an exception, so a report that is returned states success. The stream may
// already have received part of the pack when that happens.
TesselBuildReport TesselFile::Build(std::ostream& stream) {
  TesselBuildReport report;
  BeginWrite(stream, report);
  try {
    if (!mutable_) throw TesselInvalidOperation("File was opened for reading and cannot be built");
    WriteVersionNumber(stream, report);
    WriteGlobalMetaData(stream, report);
    WriteTagIndex(stream, report);
    // Has to run before the entry table is written, because it fills in the offsets and lengths
    // which that table states. The contents themselves go out last.
    const std::string contents = WriteTempContentMemoryStream(report);
    WriteEntryMetaData(stream, report);
    WriteEntryContents(stream, contents, report);
    if (!stream) throw std::runtime_error("Failed to write the pack to its stream");
  } catch (...) {
    report.Successful = false;
    throw;
  }
  return report;
}

void TesselFile::BeginWrite(std::ostream&, TesselBuildReport& report) {
  report = TesselBuildReport{};
  report.Successful = true;
}

void TesselFile::WriteVersionNumber(std::ostream& stream, TesselBuildReport& report) {
  report.MetaLength += Write(stream, fileVersion_);
}

void TesselFile::WriteGlobalMetaData(std::ostream& stream, TesselBuildReport& report) {
  if (!globalMeta_) {
    // The type of the argument selects the width of the field: a 32-bit value writes 4 bytes, a
    // 64-bit one 8. Hence the explicit types here and the casts elsewhere; another width would
    // shift everything that follows.
    Write(stream, std::int32_t{0});
    return;
  }
  report.MetaLength += Write(stream, static_cast<std::int32_t>(globalMeta_->size()));
  report.MetaLength += WriteBytes(stream, *globalMeta_);
}

void TesselFile::WriteTagIndex(std::ostream& stream, TesselBuildReport& report) {
  Write(stream, static_cast<std::int32_t>(tagIndexToTag_.size()));
  // The map is sorted by index, so the table comes out in ascending order regardless of the order
  // in which tags were registered.
  for (const auto& [index, name] : tagIndexToTag_) {
    report.MetaLength += Write(stream, static_cast<std::int32_t>(name.size()));
    report.MetaLength += WriteBytes(stream, Bytes(name.begin(), name.end()));
    report.MetaLength += Write(stream, index);
    ++report.UniqueTags;
  }
}

// Lays the contents out in the build order and gives each record its offset.
std::string TesselFile::WriteTempContentMemoryStream(TesselBuildReport& report) {
  std::string region;
  for (TesselEntryMeta& meta : entries_) {
    const auto contents = pendingContents_.find(meta.Id);
    if (contents == pendingContents_.end()) {
      throw TesselInvalidOperation(std::to_string(meta.Id) + " had no metadata entry");
    }
    // The offset is the size of the region before this entry is appended. Contents of 10, 0 and 25
    // bytes get the offsets 0, 10 and 10, and the region ends at 35.
    meta.ContentOffset = static_cast<std::int64_t>(region.size());
    meta.ContentLength = static_cast<std::int32_t>(contents->second.size());
    region.append(contents->second.begin(), contents->second.end());
    ++report.NumEntries;
  }
  return region;
}

void TesselFile::WriteEntryMetaData(std::ostream& stream, TesselBuildReport& report) {
  report.MetaLength += Write(stream, static_cast<std::int32_t>(entries_.size()));
  for (const TesselEntryMeta& meta : entries_) report.MetaLength += WriteMetaEntry(stream, meta);
}

// The fields must follow the order in ReadNextEntryMetaData. A record with two tags and 5 bytes of
// metadata takes 24 + 8 + 5 = 37 bytes.
std::int64_t TesselFile::WriteMetaEntry(std::ostream& stream, const TesselEntryMeta& meta) {
  std::int64_t written = Write(stream, meta.Id);
  written += Write(stream, meta.ContentOffset);
  written += Write(stream, meta.ContentLength);
  if (meta.Tags) {
    written += Write(stream, static_cast<std::int32_t>(meta.Tags->size()));
    for (const std::int32_t index : *meta.Tags) written += Write(stream, index);
  } else {
    written += Write(stream, std::int32_t{0});
  }
  if (meta.Meta) {
    written += Write(stream, static_cast<std::int32_t>(meta.Meta->size()));
    written += WriteBytes(stream, *meta.Meta);
  } else {
    written += Write(stream, std::int32_t{0});
  }
  return written;
}

void TesselFile::WriteEntryContents(std::ostream& stream, const std::string& contents, TesselBuildReport& report) {
  stream.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  report.PayloadLength += static_cast<std::int64_t>(contents.size());
}

// Writes the lowest byte first on every machine, the counterpart of ReadInt32: 298 becomes 2A 01
// 00 00. Returns the bytes written, for the sums in the report.
std::int64_t TesselFile::Write(std::ostream& stream, std::int32_t value) {
  std::array<char, 4> raw{};
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  stream.write(raw.data(), raw.size());
  return raw.size();
}

std::int64_t TesselFile::Write(std::ostream& stream, std::int64_t value) {
  std::array<char, 8> raw{};
  const auto bits = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  stream.write(raw.data(), raw.size());
  return raw.size();
}

std::int64_t TesselFile::WriteBytes(std::ostream& stream, const Bytes& bytes) {
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<std::int64_t>(bytes.size());
}

}  // namespace Tessel
