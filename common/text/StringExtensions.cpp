/*
 * Helpers for UTF-8 text: walking and reversing user-visible characters, raising the first letter,
 * checking the form of an email address, Base64 both ways, and plain quotes for curly ones. ICU
 * does the Unicode work and OpenSSL converts the Base64 blocks, with a check of its own in front
 * of the decoder. The cluster iterator keeps its position in a `Walk` and reaches its end when it
 * drops it.
 */
#include "common/text/StringExtensions.h"

#include <algorithm>

#include <openssl/evp.h>
#include <unicode/brkiter.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include "common/Exceptions.h"
#include "common/text/CultureInfo.h"
#include "common/text/ReplaceAll.h"

namespace Vevidu::Common {
namespace {

constexpr const char* kEmailPattern =
    R"(^(?!\.)("([^"\r\\]|\\["\r\\])*"|([-a-z0-9!#$%&'*+/=?^_`{|}~]|(?<!\.)\.)*)(?<!\.))"
    R"(@[a-z0-9][\w\.-]*[a-z0-9]\.[a-z][a-z\.]*[a-z]$)";

// Compiled once, on first use; a compiled pattern is immutable, and each check makes its own
// matcher from it.
const icu::RegexPattern* EmailPattern() {
  static const std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    return std::unique_ptr<icu::RegexPattern>(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(kEmailPattern),
                                                                         UREGEX_CASE_INSENSITIVE, error, status));
  }();
  return pattern.get();
}

// '=' is not a letter here, which is how padding in the middle of the text gets refused.
bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

[[noreturn]] void ThrowNotBase64() {
  throw FormatException(
      "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
      "characters, or an illegal character among the padding characters.");
}

// The Base64 letters without blanks, checked: whole quartets, padding only at the end.
std::string CheckedBase64(std::string_view text) {
  std::string letters;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') letters += c;
  }
  if (letters.size() % 4 != 0) ThrowNotBase64();
  // For "TWE=" the last other character is at index 2, so the padding is 4 - 3 = 1. If there is
  // none, npos + 1 wraps to 0 and the whole length counts as padding: 0 for empty text, which
  // passes, and 4 for "====", which fails.
  const std::size_t padding = letters.size() - (letters.find_last_not_of('=') + 1);
  if (padding > 2 || (padding > 0 && letters.size() == padding)) ThrowNotBase64();
  if (!std::all_of(letters.begin(), letters.end() - static_cast<std::ptrdiff_t>(padding), IsBase64Letter)) {
    ThrowNotBase64();
  }
  return letters;
}

}  // namespace

// `text` is not owned, so the sequence must outlive its iterators. `start` is the byte offset
// where the next cluster begins; a null `breaks` means the whole text was handed out as one
// cluster.
struct StringExtensions::GraphemeClusterSequence::Iterator::Walk {
  const std::string* text;
  std::unique_ptr<icu::BreakIterator> breaks;
  std::int32_t start;
};

StringExtensions::GraphemeClusterSequence::Iterator::Iterator(const std::string& text) {
  // A null `walk_` is the end state, so empty text starts at its end.
  if (text.empty()) return;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Opened over the UTF-8 bytes, so the boundaries are byte offsets that substr can use directly,
  // with no UTF-16 conversion.
  UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status);
  // The break iterator keeps its own shallow copy of the text handle.
  breaks->setText(utf8, status);
  utext_close(utf8);
  if (U_FAILURE(status)) {
    // Without a segmenter the whole text is one cluster.
    current_ = text;
    walk_ = std::make_shared<Walk>(Walk{&text, nullptr, 0});
    return;
  }
  walk_ = std::make_shared<Walk>(Walk{&text, std::move(breaks), 0});
  walk_->breaks->first();
  // Loads the first cluster, so the iterator can be read at once.
  ++*this;
}

StringExtensions::GraphemeClusterSequence::Iterator& StringExtensions::GraphemeClusterSequence::Iterator::operator++() {
  if (walk_ == nullptr) return *this;
  const std::int32_t end = walk_->breaks ? walk_->breaks->next() : icu::BreakIterator::DONE;
  if (end == icu::BreakIterator::DONE) {
    walk_.reset();
    current_.clear();
    return *this;
  }
  // An "e" with a combining acute accent, followed by "x", has boundaries at 0, 3 and 4: the first
  // cluster is three bytes long, the second one.
  current_ = walk_->text->substr(static_cast<std::size_t>(walk_->start), static_cast<std::size_t>(end - walk_->start));
  walk_->start = end;
  return *this;
}

std::string StringExtensions::FirstCharToUpper(std::string_view input) {
  if (input.empty()) return "";
  std::int32_t length = 0;
  UChar32 first = 0;
  // Advances `length` past the first code point, two bytes for "é", so the split does not cut
  // through it. The raised part may be longer than the original, as "ß" becomes "SS".
  U8_NEXT(input.data(), length, static_cast<std::int32_t>(input.size()), first);
  const auto split = static_cast<std::size_t>(length);
  return CultureInfo::CurrentCulture().ToUpper(input.substr(0, split)) + std::string(input.substr(split));
}

bool StringExtensions::IsValidEmail(std::string_view email) {
  if (email.empty()) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(email.data(), static_cast<std::int32_t>(email.size())));
  std::unique_ptr<icu::RegexMatcher> matcher(EmailPattern()->matcher(text, status));
  // The status is read before the call, as the matcher may not have been created, and again after
  // it, as matching itself can fail. Any failure counts as not valid.
  return U_SUCCESS(status) && matcher->matches(status) && U_SUCCESS(status);
}

std::string StringExtensions::Base64Encode(std::span<const std::uint8_t> bytes) {
  // Four characters for every three bytes begun: 1 byte gives 4, 4 bytes give 8. EVP_EncodeBlock
  // also writes a closing NUL outside its count, which lands on the string's own terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::vector<std::uint8_t> StringExtensions::Base64Decode(std::string_view base64EncodedData) {
  const std::string letters = CheckedBase64(base64EncodedData);
  std::vector<std::uint8_t> bytes(letters.size() / 4 * 3);
  const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(letters.data()),
                                      static_cast<int>(letters.size()));
  if (written < 0) ThrowNotBase64();
  // The block decoder counts the padding as zero bytes.
  const std::size_t padding = letters.size() - (letters.find_last_not_of('=') + 1);
  // "TWE=" decodes to 3 bytes with 1 of padding, which leaves the 2 bytes of "Ma".
  bytes.resize(static_cast<std::size_t>(written) - (letters.empty() ? 0 : padding));
  return bytes;
}

std::string StringExtensions::ReplaceSmartQuotes(std::string_view s) {
  std::string text(s);
  text = ReplaceAll(text, "\u2018", "'");
  text = ReplaceAll(text, "\u2019", "'");
  text = ReplaceAll(text, "\u201C", "\"");
  text = ReplaceAll(text, "\u201D", "\"");
  return text;
}

StringExtensions::GraphemeClusterSequence StringExtensions::GraphemeClusters(std::string_view s) {
  // The sequence gets its own copy, so its iterators do not depend on the caller's view.
  return GraphemeClusterSequence(std::string(s));
}

// The walk only goes forward, so the clusters are collected first. Reversing whole clusters keeps
// an accent on its letter, where reversing bytes or code points would move it.
std::string StringExtensions::ReverseGraphemeClusters(std::string_view s) {
  std::vector<std::string> clusters;
  for (const std::string& cluster : GraphemeClusters(s)) clusters.push_back(cluster);
  std::string reversed;
  reversed.reserve(s.size());
  for (auto it = clusters.rbegin(); it != clusters.rend(); ++it) reversed += *it;
  return reversed;
}

}  // namespace Vevidu::Common
