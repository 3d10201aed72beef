#include "common/net/HttpResponse.h"

#include <gtest/gtest.h>

#include <string>

namespace Vevidu::Common {
namespace {

// A log line keeps what a person can read of a reply: a bad byte is written out where it stands and the text
// around it kept, and only a body that is mostly no text (compressed, binary) goes by its size.
TEST(HttpResponseTest, AReadableBodyKeepsItsTextWithTheBadBytesWrittenOut) {
  struct Case {
    const char* name;
    std::string body;
    std::string readable;
  };
  const Case cases[] = {
      {"text, French, tabs and line breaks", "Équipes\r\n\tindisponible", "Équipes\r\n\tindisponible"},
      {"a Latin-1 proxy page", "<html>Acc\xe8s refus\xe9 par le proxy</html>",
       "<html>Acc\\xe8s refus\\xe9 par le proxy</html>"},
      {"a trailing NUL", std::string("{\"error\":\"busy\"}\0", 17), "{\"error\":\"busy\"}\\x00"},
      {"a body cut in its last character", "Caf\xc3", "Caf\\xc3"},
      {"a four-byte character cut short before more text", "ok \xf0\x9f\x98 and then more",
       "ok \\xf0\\x9f\\x98 and then more"},
      {"a control character inside", "line\x1b[0m end", "line\\x1b[0m end"},
      {"an overlong slash and a surrogate", "path \xc0\xaf root, half a pair \xed\xa0\x80 here",
       "path \\xc0\\xaf root, half a pair \\xed\\xa0\\x80 here"},
      {"a whole four-byte character", "dice \xf0\x9f\x8e\xb2", "dice \xf0\x9f\x8e\xb2"},
      {"nothing", "", ""},
      {"a gzip body, by its size however short", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x8b\x8b", 10),
       "<10 bytes>"},
      {"a binary body", std::string("ok\x00\x01", 4), "<4 bytes>"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x02\x1c", 20), "<20 bytes>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HttpResponse::Readable(c.body), c.readable);
  }
}

}  // namespace
}  // namespace Vevidu::Common
