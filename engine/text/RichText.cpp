/*
 * Splits markup into spans of equally styled text in one pass from left to right. Run hands plain
 * stretches to Append and tag bodies to ReadTag and Apply; an opening style tag pushes a copy of
 * the current state with one change onto a stack, and a closing tag pops it. Append takes its
 * style from the top of the stack. A tag that is refused goes into the text as written.
 */
#include "engine/text/RichText.h"

#include <charconv>
#include <optional>

#include "engine/text/HtmlColor.h"

namespace Engine {

namespace {

struct State {
  Color color = Color::White();
  bool bold = false;
  bool italic = false;
  float size = 0;
  int link = -1;
};

struct Tag {
  std::string_view name;
  std::string_view value;
  bool closing = false;
};

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<Tag> ReadTag(std::string_view body) {
  Tag tag;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const std::size_t eq = body.find('=');
  tag.name = body.substr(0, eq);
  if (eq != std::string_view::npos) tag.value = Unquote(body.substr(eq + 1));
  if (tag.name.empty()) return std::nullopt;
  return tag;
}

std::optional<float> ParseSize(std::string_view value, float baseSize) {
  const bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be a positive number, so "72px" and "0" are refused. With a base size of
  // 36, "50%" gives 36 * 50 / 100 = 18.
  if (error != std::errc() || end != value.data() + value.size() || number <= 0) return std::nullopt;
  return percent ? baseSize * number / 100.0f : number;
}

class Parser {
 public:
  // The bottom entry has no name and holds the default style, so the stack is never empty.
  explicit Parser(float baseSize) : baseSize_(baseSize) { stack_.push_back({}); }

  RichText Run(std::string_view markup) {
    std::size_t at = 0;
    while (at < markup.size()) {
      const std::size_t open = markup.find('<', at);
      if (open == std::string_view::npos) {
        Append(markup.substr(at));
        break;
      }
      Append(markup.substr(at, open - at));
      const std::size_t close = markup.find('>', open + 1);
      // A "<" with no ">" after it makes the rest plain text.
      if (close == std::string_view::npos) {
        Append(markup.substr(open));
        break;
      }
      const std::string_view whole = markup.substr(open, close - open + 1);
      const auto tag = ReadTag(markup.substr(open + 1, close - open - 1));
      if (!tag || !Apply(*tag)) Append(whole);
      at = close + 1;
    }
    // The result is moved out, so a Parser is good for one run.
    return std::move(out_);
  }

 private:
  bool Apply(const Tag& tag) {
    if (tag.name == "br" && !tag.closing) {
      Append("\n");
      return true;
    }
    if (tag.name != "color" && tag.name != "b" && tag.name != "i" && tag.name != "size" && tag.name != "link") {
      return false;
    }
    if (tag.closing) return Close(tag.name);
    State next = stack_.back().state;
    if (tag.name == "color") {
      const auto color = HtmlColor::Parse(tag.value);
      // Refusal comes before the push, so a bad value leaves the stack as it was.
      if (!color) return false;
      next.color = *color;
    } else if (tag.name == "b") {
      next.bold = true;
    } else if (tag.name == "i") {
      next.italic = true;
    } else if (tag.name == "size") {
      const auto size = ParseSize(tag.value, baseSize_);
      if (!size) return false;
      next.size = *size;
    } else {
      out_.links.emplace_back(tag.value);
      next.link = static_cast<int>(out_.links.size()) - 1;
    }
    stack_.push_back({std::string(tag.name), next});
    return true;
  }

  // Closes the innermost open tag of that name (and whatever was opened inside it).
  bool Close(std::string_view name) {
    // Stops above index 0, which is the default state. With b and then i open, closing b resizes
    // the stack to 1 and i ends with it.
    for (std::size_t i = stack_.size(); i-- > 1;) {
      if (stack_[i].name == name) {
        stack_.resize(i);
        return true;
      }
    }
    return false;
  }

  void Append(std::string_view text) {
    if (text.empty()) return;
    const State& s = stack_.back().state;
    // Text under an unchanged state joins the last span, so the words on both sides of a br tag
    // and the line break between them end up in one span.
    if (!out_.spans.empty()) {
      RichTextSpan& last = out_.spans.back();
      if (last.color == s.color && last.bold == s.bold && last.italic == s.italic && last.size == s.size &&
          last.link == s.link) {
        last.text += text;
        return;
      }
    }
    out_.spans.push_back({std::string(text), s.color, s.bold, s.italic, s.size, s.link});
  }

  struct Open {
    std::string name;
    State state;
  };
  float baseSize_;
  std::vector<Open> stack_;
  RichText out_;
};

}  // namespace

RichText RichText::Parse(std::string_view markup, float baseSize) { return Parser(baseSize).Run(markup); }

RichText RichText::Plain(std::string_view text) {
  RichText out;
  // Empty text gives no span at all, as Parse does for empty markup.
  if (!text.empty()) out.spans.push_back({std::string(text)});
  return out;
}

}  // namespace Engine
