/*
 * Writes a sale record as JSON, signs that text with a keyed hash and wraps both in an outer JSON
 * object. Sign and Read share PayloadOf, Wrap and Mac, so the text that is checked is built
 * exactly as the text that was signed. Read tests the signature before it parses the payload, and
 * Verify is Read with the record thrown away.
 */
#include "platform/store/ReceiptSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Platform::Store {
namespace {

using Json = nlohmann::ordered_json;

std::string Hex(const unsigned char* bytes, unsigned int length) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(static_cast<std::size_t>(length) * 2);
  for (unsigned int i = 0; i < length; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0xF];
  }
  return text;
}

std::string PayloadOf(const ReceiptRecord& r) {
  // The ordered JSON type keeps the fields as listed here. Their names and order are part of the
  // signed bytes, so changing either makes receipts already stored fail to verify.
  return Json{{"transactionId", r.transactionId},   {"orderId", r.orderId},     {"purchaseToken", r.purchaseToken},
              {"subscriptionId", r.subscriptionId}, {"productId", r.productId}, {"purchaseTime", r.purchaseTimeMs},
              {"storefront", r.storefront},         {"currency", r.currency},   {"priceMicros", r.priceMicros}}
      .dump();
}

std::string Wrap(const std::string& payload, const std::string& signature) {
  // The payload goes in as a string, not a nested object, so parsing gives back the exact bytes
  // that were signed.
  return Json{{"Payload", payload}, {"Signature", signature}}.dump();
}

}  // namespace

ReceiptSigner::ReceiptSigner(std::string key) : key_(std::move(key)) {
  // Tests key_, since the parameter has been moved from.
  if (key_.empty()) throw std::invalid_argument("The receipt signing key is empty");
}

std::string ReceiptSigner::Mac(const std::string& payload) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
           reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), mac, &length) == nullptr) {
    throw std::runtime_error("Cannot sign a receipt");
  }
  return Hex(mac, length);
}

std::string ReceiptSigner::Sign(const ReceiptRecord& record) const {
  const std::string payload = PayloadOf(record);
  return Wrap(payload, Mac(payload));
}

bool ReceiptSigner::Verify(const std::string& receipt) const { return Read(receipt).has_value(); }

std::optional<ReceiptRecord> ReceiptSigner::Read(const std::string& receipt) const {
  // With exceptions off, malformed text yields a discarded value, which is not an object and fails
  // the next check.
  const Json outer = Json::parse(receipt, nullptr, false);
  // The presence checks must come first: operator[] on a const object requires the key to exist.
  if (!outer.is_object() || !outer.contains("Payload") || !outer.contains("Signature")) return std::nullopt;
  if (!outer["Payload"].is_string() || !outer["Signature"].is_string()) return std::nullopt;
  const auto payload = outer["Payload"].get<std::string>();
  const auto signature = outer["Signature"].get<std::string>();
  const std::string expected = Mac(payload);
  // CRYPTO_memcmp takes the same time wherever the bytes differ. It reads the full expected length
  // from both sides, so the sizes are compared beforehand.
  if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
    return std::nullopt;
  }
  const Json fields = Json::parse(payload, nullptr, false);
  if (!fields.is_object()) return std::nullopt;
  // A missing field or one of the wrong type throws here and ends as no record.
  try {
    ReceiptRecord record{fields.at("transactionId").get<std::string>(), fields.at("orderId").get<std::string>(),
                         fields.at("purchaseToken").get<std::string>(), fields.at("subscriptionId").get<std::string>(),
                         fields.at("productId").get<std::string>(),     fields.at("purchaseTime").get<std::int64_t>(),
                         fields.at("storefront").get<std::string>(),    fields.at("currency").get<std::string>(),
                         fields.at("priceMicros").get<std::int64_t>()};
    // Only the one written form counts, so no edit of the text passes.
    if (Wrap(PayloadOf(record), signature) != receipt) return std::nullopt;
    return record;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace Platform::Store
