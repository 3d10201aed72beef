/*
 * Collects static helpers for time texts, JSON and CSV, scene and layout queries, file search,
 * hashing and a XOR transform. The time formatters differ in rounding: the minute:second form
 * rounds up, while the float overloads of the word and colon forms round to the nearest second
 * before handing over to their TimeSpan overloads. The JSON readers turn every number into a
 * double, and the writer prints a tree back as indented text. The camera, screen and clock helpers
 * read the engine's current state on each call and cache nothing.
 */
#include "common/Utilities.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <deque>
#include <stdexcept>

#include "common/HashUtils.h"
#include "engine/core/Clock.h"
#include "engine/device/Files.h"
#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace Vevidu::Common {
namespace {

// At least two digits after the sign, as the "00" and "D2" formats write.
std::string Two(std::int64_t value) {
  std::string text = std::to_string(value < 0 ? -value : value);
  // One zero is enough because the text has at least one digit. The sign goes on afterwards, so -5
  // gives "-05" and not "0-5"; 123 stays as it is.
  if (text.size() < 2) text.insert(0, 1, '0');
  if (value < 0) text.insert(0, 1, '-');
  return text;
}

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
TimeSpan RoundedSeconds(float seconds) { return TimeSpan::FromSeconds(std::nearbyint(static_cast<double>(seconds))); }

// A double as the invariant culture writes it: the shortest text that reads
// back the same, fixed from 0.0001 up to below 1E+15 and as "1E+15", "1E-05" outside.
std::string FormatDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  // Without a precision argument to_chars gives the shortest digits that read back to the same
  // value. Scientific form is requested so that digits and exponent can be split and laid out
  // again below.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string scientific(buffer, end);  // "-1.2345e+20"
  const auto e = scientific.find('e');
  const bool negative = scientific.front() == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  const int exponent = std::stoi(scientific.substr(e + 1));
  std::string text = negative ? "-" : "";
  // 1e15 has the single digit "1" and exponent 15 and becomes "1E+15"; 1.5e-7 becomes "1.5E-07",
  // the exponent being padded to two digits.
  if (exponent >= 15 || exponent < -4) {
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent < 0) {
    // 0.00012 has digits "12" and exponent -4, so three zeros follow the point.
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    // The number of digits before the point. 1500 has digits "15" and exponent 3, so two zeros
    // fill up to four; 1234.5 has digits "12345", which are split after the fourth.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      text += digits + std::string(whole - digits.size(), '0');
    } else {
      text += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return text;
}

}  // namespace

Engine::Logger& Utilities::Logger() { return Engine::Logger::Get("Vevidu.Common.Utilities"); }

std::string Utilities::FormatTimeStr(float seconds) {
  // Rounding up first keeps a running countdown from showing 0:00 early, and carries into the
  // minutes: 59.2 becomes 60 and prints "1:00", 75 prints "1:15".
  const auto whole = static_cast<std::int64_t>(std::ceil(seconds));
  const auto minutes = static_cast<std::int64_t>(std::floor(static_cast<float>(whole) / 60.0f));
  return std::to_string(minutes) + ":" + Two(whole % 60);
}

std::string Utilities::FormatTimeStr(float seconds, std::string_view format) {
  const auto whole = static_cast<std::int64_t>(std::ceil(seconds));
  const auto minutes = static_cast<std::int64_t>(std::floor(static_cast<float>(whole) / 60.0f));
  // The format receives the minutes as argument 0 and the remaining seconds as argument 1, both
  // integers, so padding is up to the format.
  return fmt::vformat(format, fmt::make_format_args(minutes, whole % 60));
}

std::string Utilities::FormatTimeStr(TimeSpan ts) { return FormatTimeStr(static_cast<float>(ts.TotalSeconds())); }

std::string Utilities::FormatTimeStr(TimeSpan ts, std::string_view format) {
  return FormatTimeStr(static_cast<float>(ts.TotalSeconds()), format);
}

std::string Utilities::FormatTimeStrWords(float seconds, bool pad0s) {
  return FormatTimeStrWords(RoundedSeconds(seconds), pad0s);
}

std::string Utilities::FormatTimeStrWords(TimeSpan ts, bool pad0s) {
  std::string text;
  // Once a larger unit is written the smaller ones follow even at zero, so 3605 s gives "1h 0m 5s"
  // and 65 s gives "1m 5s". With pad0s every unit is written, and zero gives "00h 00m 00s" instead
  // of an empty text.
  if (ts.Hours() > 0 || pad0s) text.append(pad0s ? Two(ts.Hours()) : std::to_string(ts.Hours())).append("h");
  if (ts.Minutes() > 0 || !text.empty()) {
    if (!text.empty()) text += ' ';
    text.append(pad0s ? Two(ts.Minutes()) : std::to_string(ts.Minutes())).append("m");
  }
  // A started second counts as a whole one, so 1.5 s reads "2s". The float overload has already
  // rounded and never adds here.
  const int secondsValue = ts.Seconds() + (ts.Milliseconds() != 0 ? 1 : 0);
  if (secondsValue == 0 && text.empty()) return "";
  if (!text.empty()) text += " ";
  if (pad0s) return text + Two(secondsValue) + "s";
  return secondsValue != 0 ? text + std::to_string(secondsValue) + "s" : text;
}

std::string Utilities::FormatTimeStrWordsWithDays(TimeSpan ts) {
  // Fractions are not looked at, so a remainder below one second already counts as finished.
  if (ts.Days() <= 0 && ts.Hours() <= 0 && ts.Minutes() <= 0 && ts.Seconds() <= 0) return "Event finished";
  if (ts.Days() == 0 && ts.Hours() == 0 && ts.Minutes() == 0) return Two(ts.Seconds()) + "s ";
  if (ts.Days() == 0 && ts.Hours() == 0) return Two(ts.Minutes()) + "m : " + Two(ts.Seconds()) + "s ";
  // Shows the two largest units. The days test must precede the hours form below, which would drop
  // the days: 26 hours gives "01d : 02h", 2 hours 5 minutes gives "02h : 05m " with its trailing
  // blank.
  if (ts.Days() != 0) return Two(ts.Days()) + "d : " + Two(ts.Hours()) + "h";
  return Two(ts.Hours()) + "h : " + Two(ts.Minutes()) + "m ";
}

std::string Utilities::FormatTimeStrColon(float seconds) { return FormatTimeStrColon(RoundedSeconds(seconds)); }

std::string Utilities::FormatTimeStrColon(TimeSpan ts) {
  // Days are folded into the hours, which may therefore pass 24: one day, 2 h, 3 min and 4 s give
  // "26:03:04".
  return Two(static_cast<std::int64_t>(ts.Days()) * 24 + ts.Hours()) + ":" + Two(ts.Minutes()) + ":" +
         Two(ts.Seconds());
}

JsonValue Utilities::ParseJson(std::string_view text) {
  const JsonValue document = Json::Deserialize(text);
  // Callers get an object or an exception; an array or a bare value at the root is refused.
  if (!document.is_object()) throw std::invalid_argument("The JSON root is not an object");
  return ParseJsonObject(document);
}

JsonValue Utilities::ParseJsonObject(const JsonValue& node) {
  JsonValue dict = JsonValue::object();
  for (const auto& [key, member] : node.items()) dict[key] = ParseJsonNode(member);
  return dict;
}

JsonValue Utilities::ParseJsonArray(const JsonValue& node) {
  JsonValue list = JsonValue::array();
  for (const auto& element : node) list.push_back(ParseJsonNode(element));
  return list;
}

// The recursion's hub: containers go back through the object and array readers, so numbers at any
// depth end up as doubles. Code reading the result must not expect an integer type, even for a
// text like 3.
JsonValue Utilities::ParseJsonNode(const JsonValue& node) {
  if (node.is_object()) return ParseJsonObject(node);
  if (node.is_array()) return ParseJsonArray(node);
  if (node.is_number()) return node.get<double>();
  return node;  // booleans, null and texts as they are
}

std::string Utilities::ConvertToJsonString(const IJsonConverter& data, std::string_view tab, std::string_view tabs) {
  return ConvertToJsonString(data.GetJsonObj(), tab, tabs);
}

std::string Utilities::ConvertToJsonString(const JsonValue& data, std::string_view tab, std::string_view tabs) {
  // tabs is the indentation of the current level and tab the step for one more. Members use the
  // deeper one, the closing bracket the current one. The opening bracket gets none, because it
  // follows the key or an indentation the caller has already written.
  const std::string inner = std::string(tabs) + std::string(tab);
  switch (data.type()) {
    case JsonValue::value_t::object: {
      std::string text = "{\n";
      bool first = true;
      for (const auto& [key, value] : data.items()) {
        if (!first) text += ",\n";
        text += inner + "\"" + key + "\": " + ConvertToJsonString(value, tab, inner);
        first = false;
      }
      return text + "\n" + std::string(tabs) + "}";
    }
    case JsonValue::value_t::array: {
      std::string text = "[\n";
      bool first = true;
      for (const auto& value : data) {
        if (!first) text += ",\n";
        text += inner + ConvertToJsonString(value, tab, inner);
        first = false;
      }
      return text + "\n" + std::string(tabs) + "]";
    }
    case JsonValue::value_t::string: return "\"" + data.get_ref<const std::string&>() + "\"";
    case JsonValue::value_t::boolean: return data.get<bool>() ? "true" : "false";
    // Whole doubles print without a point, so a 3 that ParseJson turned into a double comes out as
    // "3" again.
    case JsonValue::value_t::number_float: return FormatDouble(data.get<double>());
    case JsonValue::value_t::number_integer: return std::to_string(data.get<std::int64_t>());
    case JsonValue::value_t::number_unsigned: return std::to_string(data.get<std::uint64_t>());
    default: return "null";
  }
}

// Splits on newline and delimiter alone; quotes have no special meaning and a carriage return
// stays in the last field. Empty fields are kept. A row is added even for empty text, and "a,b\n"
// gives two rows, the second holding one empty field.
std::vector<std::vector<std::string>> Utilities::ParseCSVFile(std::string_view fileContents, char delimiter) {
  std::vector<std::vector<std::string>> lines;
  std::size_t lineStart = 0;
  while (true) {
    const auto lineEnd = fileContents.find('\n', lineStart);
    // When no newline is left, npos is passed on as the length and substr takes the rest of the
    // text.
    const auto line = fileContents.substr(lineStart, lineEnd == std::string_view::npos ? lineEnd : lineEnd - lineStart);
    std::vector<std::string> fields;
    std::size_t fieldStart = 0;
    while (true) {
      const auto fieldEnd = line.find(delimiter, fieldStart);
      fields.emplace_back(
          line.substr(fieldStart, fieldEnd == std::string_view::npos ? fieldEnd : fieldEnd - fieldStart));
      if (fieldEnd == std::string_view::npos) break;
      fieldStart = fieldEnd + 1;
    }
    lines.push_back(std::move(fields));
    if (lineEnd == std::string_view::npos) break;
    lineStart = lineEnd + 1;
  }
  return lines;
}

double Utilities::SystemTimeInMilliseconds() {
  const auto since = Engine::Clock::Main().UtcNow().time_since_epoch();
  // A floating-point duration keeps the part below one millisecond.
  return std::chrono::duration<double, std::milli>(since).count();
}

float Utilities::WorldHeight() {
  const Engine::Camera* camera = Engine::Camera::Main();
  // The orthographic size is half the visible height, hence the doubling. Without a main camera
  // both world sizes are 0, so check before dividing by them.
  return camera ? 2 * camera->orthographicSize : 0;
}

float Utilities::WorldWidth() {
  const Engine::Camera* camera = Engine::Camera::Main();
  return camera ? WorldHeight() * camera->Aspect() : 0;
}

// The ratio of the screen's width to 1080: a width of 540 gives 0.5. The vertical ratio is taken
// separately, so the two differ on screens of another shape.
float Utilities::XScale() { return static_cast<float>(Engine::Screen::Width()) / 1080.0f; }
float Utilities::YScale() { return static_cast<float>(Engine::Screen::Height()) / 1920.0f; }

Engine::Canvas* Utilities::GetCanvas(Engine::Node* transform) {
  // The search starts at the node itself and ends at the nearest canvas; a null node gives null.
  for (Engine::Node* n = transform; n; n = n->Parent()) {
    if (auto* canvas = n->GetComponent<Engine::Canvas>()) return canvas;
  }
  return nullptr;
}

Engine::Camera* Utilities::GetCanvasCamera(Engine::Node* canvasChild) {
  Engine::Canvas* canvas = GetCanvas(canvasChild);
  // Null covers both a missing canvas and an overlay canvas, whose camera is not consulted even if
  // one is set.
  if (!canvas || canvas->renderMode == Engine::RenderMode::ScreenSpaceOverlay) return nullptr;
  return canvas->worldCamera.Get();
}

void Utilities::SetLayer(Engine::Node& go, int layer, bool applyToChildren) {
  go.SetLayer(layer);
  if (!applyToChildren) return;
  for (Engine::Node* child : go.Children()) SetLayer(*child, layer, true);
}

void Utilities::DestroyAllChildren(Engine::Node& parent) {
  // Runs from the last child to the first, so the remaining indices stay valid even if a child
  // leaves the parent at once.
  for (int i = parent.ChildCount() - 1; i >= 0; --i) Engine::Object::Destroy(parent.Child(i));
}

Engine::Vec2 Utilities::SwitchToRectSpace(const Engine::Node& from, const Engine::Node& to) {
  const Engine::Rect fromRect = from.Rect().GetRect();
  const Engine::Vec2 fromPivot = from.Rect().Pivot();
  // The distance from the rectangle's origin to its pivot corner sum, applied to the source in
  // screen space and taken off again for the target in its local space.
  const Engine::Vec2 offset{fromRect.width * fromPivot.x + fromRect.XMin(),
                            fromRect.height * fromPivot.y + fromRect.YMin()};
  const Engine::Vec2 screen =
      Engine::RectTransformUtility::WorldToScreenPoint(nullptr, from.Rect().WorldPosition()) + offset;
  // The position travels through screen space with a null camera in both directions. If the point
  // cannot be projected, the zero vector takes its place and the target's offset is still
  // subtracted.
  const Engine::Vec2 local =
      Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(to.Rect(), screen, nullptr)
          .value_or(Engine::Vec2());
  const Engine::Rect toRect = to.Rect().GetRect();
  const Engine::Vec2 toPivot = to.Rect().Pivot();
  return local - Engine::Vec2(toRect.width * toPivot.x + toRect.XMin(), toRect.height * toPivot.y + toRect.YMin());
}

void Utilities::SetAlpha(Engine::Graphic& graphic, float alpha) { graphic.SetAlpha(alpha); }

void Utilities::SetGridCellSize(Engine::GridLayoutGroup& grid) {
  const Engine::Rect rect = grid.GetNode().Rect().GetRect();
  const int count = grid.constraintCount;
  float space = 0;
  if (grid.constraint == Engine::GridLayoutGroup::Constraint::FixedColumnCount) {
    // There is one gap fewer than there are cells. A width of 340 with padding 10 and 10, spacing
    // 10 and 3 columns leaves 300, so each cell is 100 by 100; the height plays no part in this
    // case.
    space = rect.width - (grid.padding.left + grid.padding.right) - grid.spacing.x * static_cast<float>(count - 1);
  } else {
    space = rect.height - (grid.padding.top + grid.padding.bottom) - grid.spacing.y * static_cast<float>(count - 1);
  }
  // A count of 0 would divide by zero; such a grid keeps its cells.
  if (count <= 0) return;
  const float cell = space / static_cast<float>(count);
  grid.cellSize = {cell, cell};
}

std::optional<std::filesystem::path> Utilities::FindFile(std::string_view fileName,
                                                         const std::filesystem::path& directory) {
  for (const auto& file : Engine::Files::List(directory)) {
    // Compares the name without its last extension, so the caller passes "level" to find
    // "level.json". Files of a folder are tried before its subfolders, which are then searched
    // depth first; the first match wins.
    if (file.stem() == fileName) return file;
  }
  for (const auto& sub : Engine::Files::ListDirectories(directory)) {
    if (auto found = FindFile(fileName, sub)) return found;
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> Utilities::GetFilesRecursively(const std::filesystem::path& path,
                                                                  std::string_view searchPatter) {
  std::vector<std::filesystem::path> out;
  // A queue makes this breadth first: files of upper folders come before those of deeper ones. The
  // pattern filters files only, so folders are entered whatever their name.
  std::deque<std::filesystem::path> level{path};
  while (!level.empty()) {
    const auto directory = level.front();
    level.pop_front();
    for (auto& file : Engine::Files::List(directory, searchPatter)) out.push_back(std::move(file));
    for (auto& sub : Engine::Files::ListDirectories(directory)) level.push_back(std::move(sub));
  }
  return out;
}

std::string Utilities::CalculateMD5Hash(std::string_view input) {
  std::string digest = HashUtils::CreateMD5(input);
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return digest;
}

std::u16string Utilities::EncryptDecrypt(std::u16string_view inText, int key) {
  std::u16string out(inText);
  // Only the low 16 bits of the key count, so 0x10001 acts like 1. XOR undoes itself: with key 1
  // "A" becomes "@", and a second call with the same key restores it. The length never changes.
  const auto mask = static_cast<char16_t>(static_cast<unsigned>(key) & 0xFFFFu);
  for (char16_t& unit : out) unit = static_cast<char16_t>(unit ^ mask);
  return out;
}

}  // namespace Vevidu::Common
