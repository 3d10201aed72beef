#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vevidu::Common {

// Operations on single UTF-8 texts: casing, an e-mail plausibility test,
// Base64, typed quotes, and user-perceived characters.
class StringExtensions {
 public:
  // The text's clusters one by one, found as the walk goes; each begin() starts
  // a new walk. Iterators belong to their sequence and must not outlive it.
  class GraphemeClusterSequence {
   public:
    class Iterator {
     public:
      using value_type = std::string;
      using difference_type = std::ptrdiff_t;

      Iterator() = default;
      const std::string& operator*() const { return current_; }
      Iterator& operator++();
      void operator++(int) { ++*this; }
      bool operator==(std::default_sentinel_t) const { return walk_ == nullptr; }

     private:
      friend class GraphemeClusterSequence;
      struct Walk;
      explicit Iterator(const std::string& text);
      std::shared_ptr<Walk> walk_;
      std::string current_;
    };

    explicit GraphemeClusterSequence(std::string text) : text_(std::move(text)) {}
    Iterator begin() const { return Iterator(text_); }
    std::default_sentinel_t end() const { return {}; }

   private:
    std::string text_;
  };

  // The first character upper-cased in the current culture, the rest unchanged.
  static std::string FirstCharToUpper(std::string_view input);
  // A whole-text, case-insensitive match of a plausible address: a plain or
  // quoted local part without a leading, doubled or final dot, one "@", and a
  // domain with a name of two or more characters and a last part of two or
  // more letters.
  static bool IsValidEmail(std::string_view email);
  // Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
  static std::string Base64Encode(std::span<const std::uint8_t> bytes);
  // Blanks and line breaks are skipped; anything else that is not Base64 is a FormatException.
  static std::vector<std::uint8_t> Base64Decode(std::string_view base64EncodedData);
  // U+2018 and U+2019 become "'", then U+201C and U+201D become '"'.
  static std::string ReplaceSmartQuotes(std::string_view s);
  // User-perceived characters: a surrogate pair, or a letter with its combining marks, is one cluster.
  static GraphemeClusterSequence GraphemeClusters(std::string_view s);
  static std::string ReverseGraphemeClusters(std::string_view s);
  static std::string Reverse(std::string_view s) { return ReverseGraphemeClusters(s); }
};

}  // namespace Vevidu::Common
