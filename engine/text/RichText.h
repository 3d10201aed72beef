#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// One stretch of text under the same tags.
struct RichTextSpan {
  std::string text;  // UTF-8; a line break is "\n"
  Color color = Color::White();
  bool bold = false;
  bool italic = false;
  float size = 0;  // in the label's units; 0: the label's own size
  int link = -1;   // index into RichText::links; -1: none
  bool operator==(const RichTextSpan&) const = default;
};

// Text with the tags color, b, i, size, link and br taken out into spans.
// Tags left open run to the end; a closing tag with nothing open and any
// tag it does not know stay in the text as written, so nothing is lost.
struct RichText {
  std::vector<RichTextSpan> spans;
  std::vector<std::string> links;  // each link's id, in order of appearance

  // `baseSize` is the size that a relative "<size=150%>" scales.
  static RichText Parse(std::string_view markup, float baseSize);
  // The markup as plain text, in one white span.
  static RichText Plain(std::string_view text);
};

}  // namespace Engine
