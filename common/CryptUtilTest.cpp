/*
 * Checks the save cipher against fixed cipher texts, by round trips and by its failures. The fixed
 * vectors matter most: a round trip would still pass if key derivation or text encoding changed in
 * both directions at once, while old saves became unreadable.
 */
#include "common/CryptUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vevidu::Common {
namespace {

// Test values only; the game's passphrase and salt are settings of the build.
const std::string kPassphrase = "9ffca606c914a89de2adc4465b0220a3";
// Exactly SaltLength characters, with no terminating zero.
const CryptUtil::Salt kSalt = {'s', 'a', 'l', 't', '-', 'f', 'o', 'r', '-', 't', 'e', 's', 't'};

// Two lower-case digits per byte, high half first, to match the vectors' spelling.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (auto byte : bytes) hex += {digits[byte >> 4], digits[byte & 15]};
  return hex;
}

// Expects an even number of digits, as each pair makes one byte.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (size_t i = 0; i < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

TEST(CryptUtilTest, MatchesAnswersComputedWithTheOpensslCommandLine) {
  // Produced by common/testdata/make-crypt-vectors.sh.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abc", "0a0b830464ace8f82f0400129f8c622e"},
      {"12345678", "80f1d6ac9ce9a6bb4566ab47e93800d523a3897cb05f92921230e09e49e5fc03"},
      {"Gr\xc3\xbc\xc3\x9f"
       "e, \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x98\x80",
       "be0c1a3cbb74df9151efbe4811973d3cd4af47a59ea6c8e6e7c357cd2f9cad66"},
  };
  const CryptUtil crypt(kPassphrase, kSalt);
  for (const auto& [plain, cipherHex] : cases) {
    // Both directions are compared with the vector, so an error that cancels itself out is still
    // caught.
    EXPECT_EQ(Hex(crypt.Encrypt(plain)), cipherHex) << plain;
    EXPECT_EQ(crypt.Decrypt(FromHex(cipherHex)), plain) << plain;
  }
}

TEST(CryptUtilTest, CipherTextIsTheRawPaddedBlocks) {
  const CryptUtil crypt(kPassphrase, kSalt);
  // Lengths count UTF-16 bytes, two for each of these characters, rounded up to the next whole
  // block.
  const std::vector<std::pair<std::string, size_t>> cases = {
      {"", 0},           // no block at all
      {"abc", 16},       // 6 plain bytes and 10 of padding
      {"1234567", 16},   // 14 and 2
      {"12345678", 32},  // 16 plain bytes, then a whole block of padding
  };
  for (const auto& [plain, length] : cases) EXPECT_EQ(crypt.Encrypt(plain).size(), length) << plain;
  EXPECT_EQ(crypt.Encrypt("same text"), crypt.Encrypt("same text"));
  // A second object with the same passphrase and salt must agree, as after a restart of the game.
  EXPECT_EQ(CryptUtil(kPassphrase, kSalt).Encrypt("same text"), crypt.Encrypt("same text"));
}

TEST(CryptUtilTest, DecryptGivesBackAnyText) {
  const CryptUtil crypt(kPassphrase, kSalt);
  // The explicit length of 10 keeps the text after the embedded zero; the card and clef need
  // surrogate pairs; the long text makes 200000 bytes, an exact number of blocks, so a full
  // padding block follows.
  const std::vector<std::string> texts = {
      "",
      "x",
      "{\"coins\":120,\"name\":\"Ada\"}",
      std::string("nul\0inside", 10),
      "\xf0\x9f\x83\x8f \xf0\x9d\x84\x9e beyond the basic plane",
      std::string(100000, 'q'),
  };
  // Only the first 20 bytes are printed on failure, because of the long text.
  for (const auto& text : texts) EXPECT_EQ(crypt.Decrypt(crypt.Encrypt(text)), text) << text.substr(0, 20);
}

TEST(CryptUtilTest, BytesItCannotDecryptFailWithAnError) {
  const CryptUtil crypt(kPassphrase, kSalt);
  const auto good = crypt.Encrypt("a player record that fills more than one block");
  // The 46 characters make 92 bytes and so 96 of cipher text, which leaves whole blocks after the
  // last is cut off.
  ASSERT_GT(good.size(), 32u);
  CryptUtil::Salt otherSalt = kSalt;
  // One flipped bit in the last salt byte shows that the whole salt enters the key.
  otherSalt[12] ^= 1;

  const std::vector<std::pair<std::string, std::function<std::string()>>> cases = {
      {"not whole blocks", [&] { return crypt.Decrypt(std::vector<std::uint8_t>(good.begin(), good.end() - 1)); }},
      {"last block cut off", [&] { return crypt.Decrypt(std::vector<std::uint8_t>(good.begin(), good.end() - 16)); }},
      {"one byte", [&] { return crypt.Decrypt(std::vector<std::uint8_t>{7}); }},
      {"other passphrase", [&] { return CryptUtil("0000000000000000000000000000000a", kSalt).Decrypt(good); }},
      {"other salt", [&] { return CryptUtil(kPassphrase, otherSalt).Decrypt(good); }},
  };
  // Each lambda runs inside the check, so building the other cipher is covered too.
  for (const auto& [name, decrypt] : cases) EXPECT_THROW(decrypt(), CryptographicException) << name;
}

TEST(CryptUtilTest, ADisposedCipherRefusesWork) {
  CryptUtil crypt(kPassphrase, kSalt);
  crypt.Dispose();
  EXPECT_THROW(crypt.Encrypt("x"), std::logic_error);
  // A whole block, so its length gives no other reason to refuse it.
  EXPECT_THROW(crypt.Decrypt(std::vector<std::uint8_t>(16)), std::logic_error);
}

}  // namespace
}  // namespace Vevidu::Common
