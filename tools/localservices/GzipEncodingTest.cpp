/*
 * Checks GzipEncoding from both ends: which headers count as accepting gzip, and that zlib's own
 * inflate gets back the text that went into Compress.
 */
#include "tools/localservices/GzipEncoding.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace Vevidu::Tools::LocalServices {
namespace {

// Inflates in one call into a fixed 64 KiB buffer, so a text longer than 65536 bytes would fail
// the Z_STREAM_END check.
std::string Inflate(const std::string& gzipped) {
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
  std::string out(std::size_t{64} * 1024, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzipped.data()));
  stream.avail_in = static_cast<uInt>(gzipped.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

TEST(GzipEncodingTest, ARequestAcceptsGzipOnlyWhenItNamesItWithoutRefusingIt) {
  // The refusals cover a zero weight in two spellings, a coding that merely ends in "gzip", a list
  // without it and another header's name.
  const struct {
    const char* name;
    const char* value;
    bool accepted;
  } cases[] = {
      {"Accept-Encoding", "gzip", true},
      {"accept-encoding", "deflate, GZIP", true},
      {"Accept-Encoding", "br;q=1.0, gzip;q=0.5", true},
      {"Accept-Encoding", "gzip;q=0", false},
      {"Accept-Encoding", "gzip; q=0.000", false},
      {"Accept-Encoding", "x-gzip, deflate", false},
      {"Accept-Encoding", "identity", false},
      {"Content-Encoding", "gzip", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GzipEncoding::Accepted({{c.name, c.value}}), c.accepted) << c.name << ": " << c.value;
  }
  EXPECT_FALSE(GzipEncoding::Accepted({}));
}

TEST(GzipEncodingTest, ACompressedTextInflatesToItself) {
  // An empty text, a short one and a long run that shrinks far below its length.
  for (const std::string& text : {std::string(), std::string(R"({"Successful":true})"), std::string(40000, 'x')}) {
    const std::string gzipped = GzipEncoding::Compress(text);
    // Asserted rather than expected, since the next lines index the first two bytes, the mark of a
    // gzip stream.
    ASSERT_GE(gzipped.size(), 2U);
    EXPECT_EQ(static_cast<unsigned char>(gzipped[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(gzipped[1]), 0x8B);
    EXPECT_EQ(Inflate(gzipped), text);
  }
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
