/*
 * Checks the pack format from both ends: bytes built by a TesselFile are compared with
 * hand-written ones, then put in a file and opened by a second TesselFile, so that queries go
 * through the reader. Input comes from the writer itself, from a pack of one entry with a single
 * field patched, or from tables encoded field by field. The later tests turn to memory use, the
 * order of entries and the window through which contents are read.
 */
#include "content/TesselFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/AddressSanitizer.h"
#include "common/testing/TempDirectory.h"
#include "content/TesselErrors.h"

#if defined(VEVIDU_ADDRESS_SANITIZER)
// The address sanitizer's runtime counts what is allocated through it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // NOLINT(bugprone-reserved-identifier)
#else
#include <malloc.h>
#endif

namespace Tessel {
namespace {

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string BuildToString(TesselFile& file) {
  std::ostringstream out;
  file.Build(out);
  return out.str();
}

Bytes Hex(const std::string& hex) {
  Bytes bytes;
  std::istringstream in(hex);
  std::string pair;
  while (in >> pair) bytes.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
  return bytes;
}

class TesselFileTest : public ::testing::Test {
 protected:
  std::string WriteBytes(const std::string& name, const std::string& bytes) {
    std::string path = (dir.Path() / name).string();
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before its path is returned. Binary mode and the explicit size let zero bytes and
    // newlines through unchanged.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string WriteBytes(const std::string& name, const Bytes& bytes) {
    return WriteBytes(name, std::string(bytes.begin(), bytes.end()));
  }

  Vevidu::Common::TempDirectory dir;
};

// A pack of one entry, 63 bytes: entry 7 holding "abc" with the tag Resource.
std::unique_ptr<TesselFile> OneEntryPack() {
  auto file = std::make_unique<TesselFile>(true);
  file->AddEntry(7, ToBytes("abc"), std::vector<std::string>{"Resource"}, std::nullopt);
  return file;
}

std::string OneEntryPackBytes() { return BuildToString(*OneEntryPack()); }

// By byte offset: version at 0, global metadata length at 4, tag count at 8, tag name length at
// 12, name at 16, tag index at 24, entry count at 28; then the entry's id at 32, content offset at
// 36, content length at 44, tag count at 48, tag index at 52 and metadata length at 56. The
// contents start at 60. The tests that patch or cut the pack rely on these positions.
const char* const kOneEntryPackHex =
    "01 00 00 00  00 00 00 00  01 00 00 00  08 00 00 00  52 65 73 6f 75 72 63 65  01 00 00 00"
    "  01 00 00 00  07 00 00 00  00 00 00 00 00 00 00 00  03 00 00 00  01 00 00 00  01 00 00 00"
    "  00 00 00 00  61 62 63";

// The bytes of a pack written field by field, so that a test can state what
// no writer of ours produces: gaps in the tag table, a repeated id, a hostile
// tag list. Every entry holds no contents and no metadata.
struct RawPack {
  struct Entry {
    std::int32_t id = 0;
    std::vector<std::int32_t> tagIndices;
  };
  // Written in this order with each index as given, so indices may skip or run backwards.
  std::vector<std::pair<std::string, std::int32_t>> tags;
  std::vector<Entry> entries;

  std::string Encode() const {
    std::string out;
    // Least significant byte first. The cast to unsigned makes shifting a negative value a plain
    // move of bits: -2 comes out as fe ff ff ff.
    const auto int32 = [&out](std::int32_t value) {
      for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    };
    int32(1);  // version
    int32(0);  // no global metadata
    int32(static_cast<std::int32_t>(tags.size()));
    for (const auto& [name, index] : tags) {
      int32(static_cast<std::int32_t>(name.size()));
      out += name;
      int32(index);
    }
    int32(static_cast<std::int32_t>(entries.size()));
    for (const Entry& entry : entries) {
      int32(entry.id);
      int32(0);  // the offset's two halves
      int32(0);
      int32(0);  // content length
      int32(static_cast<std::int32_t>(entry.tagIndices.size()));
      for (const std::int32_t index : entry.tagIndices) int32(index);
      int32(0);  // metadata length
    }
    return out;
  }
};

// Bytes on the heap now, as the allocator counts them.
std::size_t HeapBytesInUse() {
#if defined(VEVIDU_ADDRESS_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The expected bytes are spelled out by hand, so a change made to writer and reader alike, which
// would still round-trip, fails here.
TEST_F(TesselFileTest, APackOfOneEntryIsExactlyItsSixtyThreeBytes) {
  std::ostringstream out;
  const TesselBuildReport report = OneEntryPack()->Build(out);
  const std::string bytes = out.str();
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), Hex(kOneEntryPackHex));
  EXPECT_EQ(bytes.size(), 63u);
  EXPECT_TRUE(report.Successful);
  EXPECT_EQ(report.NumEntries, 1);
  EXPECT_EQ(report.UniqueTags, 1);
  EXPECT_EQ(report.PayloadLength, 3);
  // Everything before the content region except the tag count and the zero of absent global metadata.
  EXPECT_EQ(report.MetaLength, 60 - 4 - 4);
  EXPECT_EQ(report.TotalLength, 0);
}

TEST_F(TesselFileTest, APackOfOneEntryReadsBackToItsEntry) {
  const std::string path = (dir.Path() / "one-entry.pack").string();
  ASSERT_TRUE(OneEntryPack()->Write(path).Successful);
  EXPECT_EQ(std::filesystem::file_size(path), 63u);

  TesselFile read(path);
  EXPECT_FALSE(read.Mutable());
  EXPECT_EQ(read.FileVersion(), 1);
  EXPECT_FALSE(read.GlobalMeta().has_value());
  const auto entry = read.Get(7);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->Id, 7);
  EXPECT_EQ(entry->Contents, ToBytes("abc"));
  EXPECT_EQ(entry->Tags, (std::vector<std::string>{"Resource"}));
  EXPECT_FALSE(entry->MetaData.has_value());
  EXPECT_EQ(entry->ContentOffset, 0);
  EXPECT_EQ(entry->ContentLength, 3);
  EXPECT_FALSE(read.Get(8).has_value());

  const auto byTag = read.GetByTag("Resource");
  ASSERT_EQ(byTag.size(), 1u);
  EXPECT_EQ(byTag[0].Contents, ToBytes("abc"));

  // The index offset is where the content region starts: 12 bytes of leading fields, 16 for the
  // tag, 4 for the entry count and 28 for the entry's record make 60.
  EXPECT_EQ(read.Describe(),
            "Tessel File - Version 1\n"
            "Loaded from file " +
                path +
                "\n"
                "No global metadata\n"
                "Total Entries 1\n"
                "Unique Tags 1\n"
                "Index offset 60\n");
}

// Four 32-bit fields remain when nothing is stored: version, global metadata length, tag count and
// entry count. The file being built reports an index offset of 0, while the same bytes opened from
// disk report 16.
TEST_F(TesselFileTest, AnEmptyFileIsSixteenBytesAndItsContentStartsThere) {
  TesselFile file(true);
  const std::string bytes = BuildToString(file);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), Hex("01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(file.Describe(),
            "Tessel File - Version 1\nNo global metadata\nTotal Entries 0\nUnique Tags 0\nIndex offset 0\n");

  TesselFile read(WriteBytes("empty.pack", bytes));
  EXPECT_NE(read.Describe().find("Index offset 16\n"), std::string::npos);
}

// Absent and empty parts share one form in the file, a length or count of zero, so the reader
// cannot tell them apart and gives nullopt for both. Entry 2 shows that the fields after such
// empty parts are still found.
TEST_F(TesselFileTest, EmptyMetadataAndTagListsReadBackAsAbsent) {
  TesselFile file(true);
  file.AttachGlobalMeta(Bytes{});
  file.AddEntry(1, ToBytes("x"), std::vector<std::string>{}, Bytes{});
  file.AddEntry(2, ToBytes("y"), std::nullopt, ToBytes("meta"));

  TesselFile read(WriteBytes("empty-parts.pack", BuildToString(file)));
  EXPECT_FALSE(read.GlobalMeta().has_value());
  const auto first = read.Get(1);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(first->Tags.has_value());
  EXPECT_FALSE(first->MetaData.has_value());
  const auto second = read.Get(2);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->MetaData, ToBytes("meta"));
  EXPECT_EQ(second->Contents, ToBytes("y"));
}

TEST_F(TesselFileTest, GlobalMetadataRoundTripsAndIsDescribed) {
  TesselFile file(true);
  file.AttachGlobalMeta(ToBytes("index!"));
  EXPECT_NE(file.Describe().find("Global Meta Data Length 6\n"), std::string::npos);

  TesselFile read(WriteBytes("meta.pack", BuildToString(file)));
  EXPECT_EQ(read.GlobalMeta(), ToBytes("index!"));
  EXPECT_NE(read.Describe().find("Index offset 22\n"), std::string::npos);
}

// Entry 12 names b before a, and its tags must come back in that order although a has the lower
// number. The offsets are running sums of the lengths 4, 2 and 1: 0, then 4, then 4 + 2 = 6.
TEST_F(TesselFileTest, TagsAreNumberedByFirstUseAndOffsetsFollowEachOther) {
  TesselFile file(true);
  file.AddEntry(10, ToBytes("aaaa"), std::vector<std::string>{"a"}, std::nullopt);
  file.AddEntry(11, ToBytes("bb"), std::vector<std::string>{"b"}, std::nullopt);
  file.AddEntry(12, ToBytes("c"), std::vector<std::string>{"b", "a"}, std::nullopt);
  EXPECT_EQ(file.RemapTag("a"), 1);
  EXPECT_EQ(file.RemapTag("b"), 2);
  // On a file being built the per-tag lists stay empty.
  EXPECT_TRUE(file.GetByTag("a").empty());
  EXPECT_TRUE(file.GetMetaByTag("b").empty());

  TesselFile read(WriteBytes("tags.pack", BuildToString(file)));
  const auto& metas = read.GetMetaByTag("b");
  ASSERT_EQ(metas.size(), 2u);
  EXPECT_EQ(metas[0]->Id, 11);
  EXPECT_EQ(metas[1]->Id, 12);
  EXPECT_EQ(read.Get(10)->ContentOffset, 0);
  EXPECT_EQ(read.Get(11)->ContentOffset, 4);
  EXPECT_EQ(read.Get(12)->ContentOffset, 6);
  EXPECT_EQ(read.Get(12)->Tags, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(read.Get(12)->Contents, ToBytes("c"));
}

// A lookup by name numbers the name as a side effect, even on a file opened from disk, so the
// count of unique tags grows from 1 to 2 and no longer tells what the file stored.
TEST_F(TesselFileTest, AskingForAnUnknownTagFindsNothingAndRegistersIt) {
  TesselFile read(WriteBytes("one-entry.pack", OneEntryPackBytes()));
  EXPECT_TRUE(read.GetByTag("Missing").empty());
  EXPECT_NE(read.Describe().find("Unique Tags 2\n"), std::string::npos);
}

// Setting entry 1 again shrinks it from 5 bytes to 1, and entry 2 lands at offset 1, not 5:
// offsets follow from the contents held when the file is built, not when an entry is added. The
// refused AddEntry must leave entry 2 as it was.
TEST_F(TesselFileTest, SetEntryReplacesInPlaceWhileAddEntryRefusesADuplicate) {
  TesselFile file(true);
  file.AddEntry(1, ToBytes("first"), std::nullopt, std::nullopt);
  file.AddEntry(2, ToBytes("second"), std::nullopt, std::nullopt);
  file.SetEntry(1, ToBytes("1"), std::vector<std::string>{"t"}, std::nullopt);
  try {
    file.AddEntry(2, ToBytes("again"), std::nullopt, std::nullopt);
    FAIL() << "a duplicate id was accepted";
  } catch (const TesselInvalidOperation& error) {
    EXPECT_STREQ(error.what(), "Entry 2 already exists");
  }
  EXPECT_EQ(file.Get(2)->Contents, ToBytes("second"));

  TesselFile read(WriteBytes("set.pack", BuildToString(file)));
  EXPECT_EQ(read.Get(1)->ContentOffset, 0);
  EXPECT_EQ(read.Get(1)->Contents, ToBytes("1"));
  EXPECT_EQ(read.Get(2)->ContentOffset, 1);
  EXPECT_EQ(read.Get(2)->Contents, ToBytes("second"));
}

// Two cases pin the order of the checks. Adding id 7 to the read file reports immutability
// although 7 is already there, so that check precedes the one for duplicates. AddFile on a frozen
// file with a missing source reports the source, so the source is looked for first.
TEST_F(TesselFileTest, ChangesToAnImmutableFileAndMissingSourcesAreInvalidOperations) {
  TesselFile read(WriteBytes("one-entry.pack", OneEntryPackBytes()));
  TesselFile frozen(false);
  const std::string missing = (dir.Path() / "nowhere.bin").string();
  struct Case {
    const char* name;
    std::function<void()> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"attach", [&] { frozen.AttachGlobalMeta(ToBytes("x")); }, "File was immutable"},
      {"add", [&] { frozen.AddEntry(1, ToBytes("x"), std::nullopt, std::nullopt); }, "File was immutable"},
      {"add to read file", [&] { read.AddEntry(7, ToBytes("x"), std::nullopt, std::nullopt); }, "File was immutable"},
      {"set", [&] { read.SetEntry(9, ToBytes("x"), std::nullopt, std::nullopt); }, "File was immutable"},
      {"missing source", [&] { frozen.AddFile(missing, 1, std::nullopt, std::nullopt); },
       "Provided file " + missing + " could not be found"},
  };
  for (const Case& c : cases) {
    try {
      c.change();
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const TesselInvalidOperation& error) {
      EXPECT_EQ(error.what(), c.message) << c.name;
    }
  }
  EXPECT_EQ(read.Get(7)->Contents, ToBytes("abc"));
  EXPECT_FALSE(read.Get(9).has_value());
}

TEST_F(TesselFileTest, AddFileTakesTheFileBytes) {
  TesselFile file(true);
  // The length is given because the first byte is zero: built from the literal alone, the string
  // would be empty.
  file.AddFile(WriteBytes("source.bin", std::string("\x00\x01\x02", 3)), 5, std::nullopt, std::nullopt);
  EXPECT_EQ(file.Get(5)->Contents, (Bytes{0, 1, 2}));
}

// The file changes after it is opened and before the first Get. A reader that copied the contents
// while opening would still give abc.
TEST_F(TesselFileTest, ContentsAreReadFromDiskOnlyWhenAsked) {
  const std::string path = WriteBytes("lazy.pack", OneEntryPackBytes());
  TesselFile read(path);
  {
    // The inner scope closes the stream, which flushes the patch before Get reads the file.
    // Opening for input and output together keeps the existing bytes; output alone would truncate
    // them.
    std::fstream patch(path, std::ios::binary | std::ios::in | std::ios::out);
    patch.seekp(60);
    patch.write("xyz", 3);
  }
  EXPECT_EQ(read.Get(7)->Contents, ToBytes("xyz"));
}

TEST_F(TesselFileTest, AMissingPathFailsWithThePathFollowedByDidNotExist) {
  const std::string path = (dir.Path() / "absent.pack").string();
  try {
    TesselFile file(path);
    FAIL() << "opened a missing file";
  } catch (const TesselFileNotFoundError& error) {
    EXPECT_EQ(error.what(), path + "did not exist");
  }
}

// The tables are whole from 60 bytes on, so each shorter prefix, from an empty file to 59 bytes,
// must be refused at the open.
TEST_F(TesselFileTest, EveryTruncationOfTheTablesFailsTheOpen) {
  const Bytes whole = Hex(kOneEntryPackHex);
  for (std::ptrdiff_t length = 0; length < 60; ++length) {
    const std::string path = WriteBytes("cut.pack", Bytes(whole.begin(), whole.begin() + length));
    // The braces make this a temporary; TesselFile(path) as a statement would declare a variable
    // named path.
    EXPECT_THROW(TesselFile{path}, TesselReadError) << "cut at " << length;
  }
}

// Beyond the tables a cut is tolerated: 61 bytes leave one of the three content bytes, and Get
// returns that one without an error.
TEST_F(TesselFileTest, AShortContentRegionGivesTheBytesThatAreThere) {
  const Bytes whole = Hex(kOneEntryPackHex);
  TesselFile read(WriteBytes("short.pack", Bytes(whole.begin(), whole.begin() + 61)));
  EXPECT_EQ(read.Get(7)->Contents, ToBytes("a"));
}

// The sixty-three-byte pack of one entry with one field replaced, as little-endian bytes at a byte offset.
Bytes Patched(std::size_t offset, std::int64_t value, std::size_t width) {
  Bytes bytes = Hex(kOneEntryPackHex);
  // Low byte first. A negative value keeps its sign while it is shifted, so -1 gives ff in each
  // byte at either width.
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// The patched fields all steer how the tables are parsed, so a bad one must be caught during the
// open. For the tag name length 0x7ffffff0, the name starts at 16, and 16 + 0x7ffffff0 is
// 0x80000000, one more than a signed 32-bit integer holds; a bounds check that adds the two needs
// a wider type.
TEST_F(TesselFileTest, DamagedCountsAndLengthsFailTheOpenWithoutAllocatingThem) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"global metadata past the end", Patched(4, 0x7fffffff, 4)},
      {"tag count past the end", Patched(8, 0x7fffffff, 4)},
      {"negative tag name length", Patched(12, -1, 4)},
      {"tag name past the end", Patched(12, 0x7ffffff0, 4)},
      {"entry count past the end", Patched(28, 0x7fffffff, 4)},
      {"negative entry tag count", Patched(48, -2, 4)},
      {"entry tag count past the end", Patched(48, 0x7fffffff, 4)},
      {"entry metadata past the end", Patched(56, 0x7fffffff, 4)},
  };
  for (const Case& c : cases) {
    const std::string path = WriteBytes("damaged.pack", c.bytes);
    EXPECT_THROW(TesselFile{path}, TesselReadError) << c.name;
  }
}

// The bytes ff ff ff ff are a tag count of -1 and fe ff ff ff an entry count of -2, and both act
// as zero. A negative tag count inside an entry differs: it fails the open. The last byte, 7a,
// already belongs to the content region, which therefore starts at 16.
TEST_F(TesselFileTest, NegativeTagAndEntryCountsMeanNone) {
  TesselFile read(WriteBytes("negative-counts.pack", Hex("01 00 00 00 00 00 00 00 ff ff ff ff fe ff ff ff 7a")));
  EXPECT_EQ(read.Describe(), "Tessel File - Version 1\nLoaded from file " +
                                 (dir.Path() / "negative-counts.pack").string() +
                                 "\nNo global metadata\nTotal Entries 0\nUnique Tags 0\nIndex offset 16\n");
}

// These values leave the tables parseable, so the open succeeds and the error waits for Get.
// Offsets count from byte 60: -100 leads to -40, before the start of the file, and throws, while
// 1,000,000 lies past the end and gives empty contents, as a short region would. Tag index 9 has
// no name, since the table holds only index 1.
TEST_F(TesselFileTest, BadEntryRecordsFailWhenTheEntryIsRead) {
  // Entry 7 with a content length of -1, then with an offset far past the end, then with tag index 9.
  TesselFile negative(WriteBytes("negative.pack", Patched(44, -1, 4)));
  EXPECT_THROW(negative.Get(7), TesselReadError);
  TesselFile farOffset(WriteBytes("far.pack", Patched(36, 1'000'000, 8)));
  EXPECT_TRUE(farOffset.Get(7)->Contents.empty());
  TesselFile negativeOffset(WriteBytes("before.pack", Patched(36, -100, 8)));
  EXPECT_THROW(negativeOffset.Get(7), TesselReadError);
  TesselFile unknownTag(WriteBytes("unknown-tag.pack", Patched(52, 9, 4)));
  EXPECT_THROW(unknownTag.Get(7), std::out_of_range);
}

// With a at 1 and c at 3 the new tag gets 4. Numbering by the count of tags would give 2 + 1 = 3,
// which c already holds, and two names would share an index. The second RemapTag shows that the
// first registered its tag, and the last loop that names from the file keep their indices.
TEST_F(TesselFileTest, ANewTagTakesTheHighestIndexPlusOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::int32_t>> table;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {"no tags", {}, 1},
      {"consecutive", {{"a", 1}, {"b", 2}}, 3},
      {"a gap below the highest", {{"a", 1}, {"c", 3}}, 4},
      {"read out of order", {{"c", 7}, {"a", 2}}, 8},
  };
  for (const Case& c : cases) {
    TesselFile read(WriteBytes("gaps.pack", RawPack{c.table, {}}.Encode()));
    EXPECT_EQ(read.RemapTag("new"), c.expected) << c.name;
    EXPECT_EQ(read.RemapTag("newer"), c.expected + 1) << c.name;
    for (const auto& [name, index] : c.table) EXPECT_EQ(read.RemapTag(name), index) << c.name;
  }
}

// The two 7s stand on either side of 8, so comparing each entry only with the one before it would
// miss the repeat.
TEST_F(TesselFileTest, AnIdListedTwiceInTheEntryTableFailsTheOpen) {
  const RawPack pack{{}, {{7, {}}, {8, {}}, {7, {}}}};
  try {
    TesselFile read(WriteBytes("twice.pack", pack.Encode()));
    FAIL() << "a repeated entry id was accepted";
  } catch (const TesselReadError& error) {
    EXPECT_NE(std::string(error.what()).find("is damaged: entry 7 is listed twice"), std::string::npos) << error.what();
  }
}

// One entry of 64 KB that lists one tag 16,000 times. Kept as a record per
// tag index it would take about 1 GB.
TEST_F(TesselFileTest, AnEntryWithManyTagIndicesIsKeptOnce) {
  RawPack pack{{{"a", 1}}, {{5, std::vector<std::int32_t>(16'000, 1)}}};
  const std::string path = WriteBytes("many-tags.pack", pack.Encode());
  ASSERT_GT(std::filesystem::file_size(path), 64'000u);

  // The pack is already written by now, so the difference measures the opened file and not the
  // test's own data.
  const std::size_t before = HeapBytesInUse();
  auto read = std::make_unique<TesselFile>(path);
  const std::size_t grown = HeapBytesInUse() - before;
  EXPECT_LT(grown, 4u << 20) << "opening a 64 KB pack took " << grown << " bytes";

  const auto byTag = read->GetByTag("a");
  ASSERT_EQ(byTag.size(), 1u);
  // The repeats stay in the entry's own tag list; it is the lookup by tag that gives the entry
  // once.
  EXPECT_EQ(byTag[0].Tags->size(), 16'000u);
  EXPECT_EQ(read->GetMetaByTag("a")[0]->Id, 5);
}

// An entry's place in the table is the order its id was first added, kept
// when the entry is set again, and the same in the file read back; the record
// at that place reads the entry's own contents.
TEST_F(TesselFileTest, AnEntryIsFoundAtItsPlaceInTheTableAndReadsItsOwnContents) {
  TesselFile file(true);
  file.AddEntry(30, ToBytes("third"), std::nullopt, std::nullopt);
  file.AddEntry(10, ToBytes("first"), std::nullopt, std::nullopt);
  file.SetEntry(20, ToBytes("second"), std::nullopt, std::nullopt);
  file.SetEntry(30, ToBytes("third, again"), std::nullopt, std::nullopt);
  ASSERT_TRUE(file.Write((dir.Path() / "places.pack").string()).Successful);
  TesselFile read((dir.Path() / "places.pack").string());

  const struct {
    std::int32_t id;
    std::size_t place;
    const char* contents;
  } entries[] = {{30, 0, "third, again"}, {10, 1, "first"}, {20, 2, "second"}};
  for (TesselFile* pack : {&file, &read}) {
    for (const auto& entry : entries) {
      const auto place = pack->FindEntry(entry.id);
      // This must be an ASSERT, since place is dereferenced next and would be empty for an id that
      // was not found.
      ASSERT_EQ(place, entry.place) << entry.id;
      const TesselEntryMeta& record = pack->EntryAt(*place);
      EXPECT_EQ(record.Id, entry.id);
      const TesselContents contents = pack->GetContentsWithReadAhead(record);
      EXPECT_EQ(Bytes(contents.Contents.begin(), contents.Contents.end()), ToBytes(entry.contents)) << entry.id;
    }
    EXPECT_FALSE(pack->FindEntry(40).has_value());
  }
}

TEST_F(TesselFileTest, TheEntryCountCountsEachIdOnce) {
  TesselFile file(true);
  EXPECT_EQ(file.EntryCount(), 0u);
  file.SetEntry(3, Bytes{1}, std::nullopt, std::nullopt);
  file.SetEntry(3, Bytes{2}, std::nullopt, std::nullopt);
  file.AddEntry(4, Bytes{3}, std::nullopt, std::nullopt);
  EXPECT_EQ(file.EntryCount(), 2u);
  ASSERT_TRUE(file.Write((dir.Path() / "two.pack").string()).Successful);
  TesselFile read((dir.Path() / "two.pack").string());
  EXPECT_EQ(read.EntryCount(), 2u);
  read.Dispose();
  EXPECT_EQ(read.EntryCount(), 0u);
}

// After Dispose, Get answers as it does for an unknown id and does not throw.
TEST_F(TesselFileTest, DisposeClosesTheFileAndForgetsTheEntries) {
  TesselFile read(WriteBytes("one-entry.pack", OneEntryPackBytes()));
  read.Dispose();
  EXPECT_FALSE(read.Get(7).has_value());
}

// Reads are served from a window of the file: entries that straddle its
// edges, one larger than it, and reads out of file order all give their own bytes.
TEST_F(TesselFileTest, EveryEntryReadsBackWholeInAnyOrderAroundTheReadWindow) {
  TesselFile file(true);
  std::vector<Bytes> written;
  for (std::int32_t id = 0; id < 300; ++id) {
    // The product is taken before the remainder, so ordinary sizes stay between 300 and 799 bytes:
    // id 100 gives 300 + 700 % 500 = 500. Entry 150, at 100 KB, cannot fit in a window of 64 KB.
    const std::size_t size = id == 150 ? std::size_t{100} * 1024 : 300 + static_cast<std::size_t>(id) * 7 % 500;
    Bytes contents(size);
    // Each entry's pattern starts 31 higher than the one before, so a neighbour's bytes served in
    // its place would not match.
    for (std::size_t i = 0; i < size; ++i)
      contents[i] = static_cast<std::uint8_t>((static_cast<std::size_t>(id) * 31 + i) & 0xFF);
    file.AddEntry(id, contents, std::nullopt, std::nullopt);
    written.push_back(std::move(contents));
  }
  ASSERT_TRUE(file.Write((dir.Path() / "window.pack").string()).Successful);
  TesselFile read((dir.Path() / "window.pack").string());

  std::vector<std::int32_t> order;
  // Forward order lets one window serve several entries, backward order asks for entries that lie
  // before the last one read, and the third loop jumps about: 0, 137, 274, 111 and so on.
  for (std::int32_t id = 0; id < 300; ++id) order.push_back(id);
  for (std::int32_t id = 299; id >= 0; --id) order.push_back(id);
  for (std::int32_t id = 0; id < 300; id += 37) order.push_back((id * 101) % 300);
  for (const std::int32_t id : order) {
    const auto contents = read.GetContents(id);
    ASSERT_TRUE(contents.has_value()) << id;
    EXPECT_TRUE(std::equal(contents->begin(), contents->end(), written[static_cast<std::size_t>(id)].begin(),
                           written[static_cast<std::size_t>(id)].end()))
        << "entry " << id;
    EXPECT_EQ(read.Get(id)->Contents, written[static_cast<std::size_t>(id)]) << "entry " << id;
  }
  EXPECT_FALSE(read.GetContents(300).has_value());
}

// The read-ahead is the file from the entry's start on, as far as the window
// holds it: never past the file's end, never short of the entry, whether the
// window was read for this entry or for one before it.
TEST_F(TesselFileTest, AnEntrysReadAheadIsTheFileFromItsStartOnAsFarAsTheWindowHoldsIt) {
  TesselFile file(true);
  // The content region as the file should hold it, with starts giving each entry's position in it,
  // so that bytes beyond an entry's end can be checked too.
  Bytes region;
  std::vector<std::size_t> starts;
  for (std::int32_t id = 0; id < 40; ++id) {
    const std::size_t size = id == 20 ? std::size_t{70} * 1024 : 1 + static_cast<std::size_t>(id) * 997 % 3000;
    Bytes contents(size);
    for (std::size_t i = 0; i < size; ++i)
      contents[i] = static_cast<std::uint8_t>((static_cast<std::size_t>(id) * 13 + i) & 0xFF);
    starts.push_back(region.size());
    region.insert(region.end(), contents.begin(), contents.end());
    file.AddEntry(id, contents, std::nullopt, std::nullopt);
  }
  const auto built = file.GetContentsWithReadAhead(39);
  ASSERT_TRUE(built.has_value());
  EXPECT_TRUE(std::ranges::equal(built->ReadAhead, built->Contents));  // a file being built has nothing after
  ASSERT_TRUE(file.Write((dir.Path() / "ahead.pack").string()).Successful);
  TesselFile read((dir.Path() / "ahead.pack").string());

  std::vector<std::int32_t> order;
  for (std::int32_t id = 0; id < 40; ++id) order.push_back(id);
  for (std::int32_t id = 39; id >= 0; --id) order.push_back(id);
  // Entry 0 is a single byte, yet its read-ahead is 65,536 bytes: the window begins at the entry
  // and the file goes on well past it.
  EXPECT_EQ(read.GetContentsWithReadAhead(0)->ReadAhead.size(), std::size_t{64} * 1024);  // the first window
  for (const std::int32_t id : order) {
    const auto contents = read.GetContentsWithReadAhead(id);
    ASSERT_TRUE(contents.has_value()) << id;
    const std::size_t start = starts[static_cast<std::size_t>(id)];
    const std::size_t end = id == 39 ? region.size() : starts[static_cast<std::size_t>(id) + 1];
    // Equal pointers mean that Contents is the front of ReadAhead itself and not a copy of it.
    ASSERT_EQ(contents->ReadAhead.data(), contents->Contents.data()) << "entry " << id;
    ASSERT_EQ(contents->Contents.size(), end - start) << "entry " << id;
    // This has to hold before the comparison below, because a subspan reaching past the end of
    // region is undefined behaviour.
    ASSERT_LE(start + contents->ReadAhead.size(), region.size()) << "entry " << id;
    EXPECT_TRUE(std::ranges::equal(contents->ReadAhead,
                                   std::span<const std::uint8_t>(region).subspan(start, contents->ReadAhead.size())))
        << "entry " << id;
  }
  EXPECT_FALSE(read.GetContentsWithReadAhead(40).has_value());
}

}  // namespace
}  // namespace Tessel
