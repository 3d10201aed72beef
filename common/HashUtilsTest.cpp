/*
 * Pins the digests of HashUtils to known values and shows which bytes each one hashes. The text
 * form of MD5 replaces characters outside ASCII before hashing, while its byte form and both SHA
 * digests take the bytes as given. The cases also fix letter case: MD5 in capitals, SHA in small
 * letters.
 */
#include "common/HashUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vevidu::Common {
namespace {

TEST(HashUtilsTest, DigestsMatchPublishedVectorsInTheirLetterCase) {
  // RFC 1321, FIPS 180-2 examples.
  EXPECT_EQ(HashUtils::CreateMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // Empty text is valid input and has a digest of its own.
  EXPECT_EQ(HashUtils::CreateMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(HashUtils::SHA1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(HashUtils::SHA256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // For pure ASCII the text and byte forms must agree, since no character is replaced.
  const std::vector<std::uint8_t> bytes = {'a', 'b', 'c'};
  EXPECT_EQ(HashUtils::CreateMD5(bytes), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(HashUtilsTest, TheTextMd5HashesAQuestionMarkForEveryUnitOutsideAscii) {
  const std::string accented = "caf\xc3\xa9";     // café
  const std::string otherAccent = "caf\xc3\xa8";  // cafè
  EXPECT_EQ(HashUtils::CreateMD5(accented), HashUtils::CreateMD5("caf?"));
  // Both texts reduce to "caf?", so different accents collide in the text form.
  EXPECT_EQ(HashUtils::CreateMD5(accented), HashUtils::CreateMD5(otherAccent));
  const std::vector<std::uint8_t> utf8(accented.begin(), accented.end());
  // The byte form sees five bytes, the text form four characters, hence two different digests.
  EXPECT_NE(HashUtils::CreateMD5(accented), HashUtils::CreateMD5(utf8));
  // A character beyond the Basic Multilingual Plane is two UTF-16 units.
  EXPECT_EQ(HashUtils::CreateMD5("a\xf0\x9f\x98\x80"), HashUtils::CreateMD5("a??"));
}

TEST(HashUtilsTest, ShaDigestsHashTheUtf8Bytes) {
  const std::string accented = "caf\xc3\xa9";
  EXPECT_NE(HashUtils::SHA1(accented), HashUtils::SHA1("caf?"));
  // From `printf 'caf\xc3\xa9' | openssl dgst -sha1` and `-sha256`.
  EXPECT_EQ(HashUtils::SHA1(accented), "f424452a9673918c6f09b0cdd35b20be8e6ae7d7");
  EXPECT_EQ(HashUtils::SHA256(accented), "850f7dc43910ff890f8879c0ed26fe697c93a067ad93a7d50f466a7028a9bf4e");
}

}  // namespace
}  // namespace Vevidu::Common
