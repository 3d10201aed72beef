/*
 * Checks that a signed receipt reads back unchanged and that altered, re-keyed or malformed text
 * is refused. The tests share one sample record and key, and each builds its own signer, so no
 * state passes between them.
 */
#include "platform/store/ReceiptSigner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Platform::Store {
namespace {

// A key a test makes up; the game's comes from its settings.
constexpr const char* kKey = "test-only receipt key";

ReceiptRecord SampleRecord() {
  return {"TX.7", "ORD.1007", "0f1e2d3c", "SUB.2", "app.club_weekly", 1'736'121'600'000, "DE", "EUR", 2'990'000};
}

TEST(ReceiptSignerTest, AReceiptVerifiesAndReadsBackItsRecord) {
  const ReceiptSigner signer(kKey);
  const std::string receipt = signer.Sign(SampleRecord());
  EXPECT_TRUE(signer.Verify(receipt));
  EXPECT_EQ(signer.Read(receipt), SampleRecord());
  // The payload is a JSON string inside JSON, so its quotes appear escaped in the receipt.
  EXPECT_NE(receipt.find("\"storefront\\\":\\\"DE\\\""), std::string::npos) << receipt;
}

TEST(ReceiptSignerTest, ChangingAnyByteOfAReceiptFailsTheCheck) {
  const ReceiptSigner signer(kKey);
  const std::string receipt = signer.Sign(SampleRecord());
  for (std::size_t i = 0; i < receipt.size(); ++i) {
    // Flipping 0x20 switches the case of a letter, so a hex a in the signature becomes A and must
    // still fail. Flipping 0x80 makes an ASCII byte non-ASCII.
    for (unsigned char flip : {0x01, 0x20, 0x80}) {
      std::string changed = receipt;
      changed[i] = static_cast<char>(static_cast<unsigned char>(changed[i]) ^ flip);
      EXPECT_FALSE(signer.Verify(changed)) << "byte " << i << " of " << receipt;
    }
  }
  EXPECT_FALSE(signer.Verify(receipt.substr(0, receipt.size() - 1)));
  // A trailing space still parses as the same JSON, so it is the comparison with the one written
  // form that refuses it.
  EXPECT_FALSE(signer.Verify(receipt + " "));
}

TEST(ReceiptSignerTest, AnotherKeyOrAForgedRecordFails) {
  const std::string receipt = ReceiptSigner(kKey).Sign(SampleRecord());
  EXPECT_FALSE(ReceiptSigner("another key").Verify(receipt));
  // A record re-signed under another key, and garbage, both fail under ours.
  auto forged = SampleRecord();
  forged.priceMicros = 0;
  EXPECT_FALSE(ReceiptSigner(kKey).Verify(ReceiptSigner("another key").Sign(forged)));
  for (const char* text : {"", "{}", "[]", "null", "{\"Payload\":1,\"Signature\":2}"}) {
    EXPECT_FALSE(ReceiptSigner(kKey).Verify(text)) << text;
  }
}

TEST(ReceiptSignerTest, AnEmptyKeyIsRefused) { EXPECT_THROW(ReceiptSigner(""), std::invalid_argument); }

}  // namespace
}  // namespace Platform::Store
