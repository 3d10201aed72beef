#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "common/IJsonConverter.h"
#include "common/Json.h"
#include "common/time/TimeSpan.h"
#include "engine/core/Logger.h"
#include "engine/math/Vec2.h"

namespace Engine {
class Camera;
class Canvas;
class Graphic;
class GridLayoutGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Common {

// Time texts of the game's counters, two list helpers, JSON text tools over
// the plain tree and a bare line splitter.
class Utilities {
 public:
  // "m:ss" from seconds raised to the next whole second. A caller's `format`
  // uses fmt syntax with the minutes as {0} and the seconds as {1}.
  static std::string FormatTimeStr(float seconds);
  static std::string FormatTimeStr(float seconds, std::string_view format);
  static std::string FormatTimeStr(TimeSpan ts);
  static std::string FormatTimeStr(TimeSpan ts, std::string_view format);
  // "1h 5m 7s" without days; `pad0s` writes every part with two digits. Seconds
  // are rounded half to even first, and a span with milliseconds shows the
  // next whole second. Without `pad0s` a zero seconds part leaves a trailing space.
  static std::string FormatTimeStrWords(float seconds, bool pad0s = false);
  static std::string FormatTimeStrWords(TimeSpan ts, bool pad0s = false);
  // The two largest parts ("02d : 05h", "03h : 10m ", "04m : 07s ", "09s "), or "Event finished".
  static std::string FormatTimeStrWordsWithDays(TimeSpan ts);
  // "hh:mm:ss" with the days counted into the hours.
  static std::string FormatTimeStrColon(float seconds);
  static std::string FormatTimeStrColon(TimeSpan ts);

  // True when both lists hold the same elements as often, in any order. The
  // lists are consumed: emptied after true, short of the pairs matched so far
  // after false; lists of different sizes are left alone.
  template <class T>
  static bool CompareLists(std::vector<T>& list1, std::vector<T>& list2) {
    if (list1.size() != list2.size()) return false;
    while (!list1.empty()) {
      const auto match = std::find(list2.begin(), list2.end(), list1.back());
      if (match == list2.end()) return false;
      list2.erase(match);
      list1.pop_back();
    }
    return true;
  }

  // One debug line: the elements' texts joined by ", ".
  template <class T>
  static void PrintList(const std::vector<T>& list) {
    std::string line;
    for (const T& element : list) line += fmt::format("{}{}", line.empty() ? "" : ", ", element);
    Logger().Debug(line);
  }

  // Parses text whose root is an object into the plain tree. Every number
  // becomes a double, integral ones too, so read them with SafeGetFloat.
  // Malformed text, or text nested deeper than Json::MaxDepth, throws
  // JsonValue::parse_error; another root kind throws std::invalid_argument.
  static JsonValue ParseJson(std::string_view text);

  // Indented text of a plain value: `tab` is one level, `tabs` the
  // indentation already in force; line feeds only. Texts are quoted with no
  // escaping at all, so the result is JSON only for texts that need none.
  static std::string ConvertToJsonString(const JsonValue& data, std::string_view tab = "\t",
                                         std::string_view tabs = "");
  static std::string ConvertToJsonString(const IJsonConverter& data, std::string_view tab = "\t",
                                         std::string_view tabs = "");

  // One array of fields per line, split at every "\n" and every `delimiter`,
  // empty pieces kept; no quoting, escaping or trimming.
  static std::vector<std::vector<std::string>> ParseCSVFile(std::string_view fileContents, char delimiter);

  // Milliseconds, with fractions, from 1970-01-01 00:00 to the device's UTC now.
  static double SystemTimeInMilliseconds();
  // Twice the main camera's orthographic half-height; 0 without a main camera.
  static float WorldHeight();
  static float WorldWidth();
  // The screen against the portrait design resolution of 1080 × 1920.
  static float XScale();
  static float YScale();
  static float EaseIn(float t) { return t * t * t; }
  static float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
  // The first canvas on `transform` or one of its ancestors; null when none.
  static Engine::Canvas* GetCanvas(Engine::Node* transform);
  // That canvas's camera when it is not drawn as a screen overlay.
  static Engine::Camera* GetCanvasCamera(Engine::Node* canvasChild);
  static void SetLayer(Engine::Node& go, int layer, bool applyToChildren = false);
  // Destroys every child at the end of the frame, last first.
  static void DestroyAllChildren(Engine::Node& parent);
  // The position of `from`'s pivot in `to`'s local space, relative to `to`'s pivot.
  static Engine::Vec2 SwitchToRectSpace(const Engine::Node& from, const Engine::Node& to);
  static void SetAlpha(Engine::Graphic& graphic, float alpha);
  // Square cells that fill the grid's width (fixed columns) or height (otherwise).
  static void SetGridCellSize(Engine::GridLayoutGroup& grid);
  // The first file whose name without extension is `fileName`: the
  // directory's own files in name order, then each subdirectory's, depth first.
  static std::optional<std::filesystem::path> FindFile(std::string_view fileName,
                                                       const std::filesystem::path& directory);
  // Files under `path` matching the wildcard pattern, breadth first; empty when `path` is missing.
  static std::vector<std::filesystem::path> GetFilesRecursively(const std::filesystem::path& path,
                                                                std::string_view searchPatter);
  // MD5 of the text as 7-bit ASCII (other characters as "?"), 32 lower-case hex digits.
  static std::string CalculateMD5Hash(std::string_view input);
  // Each UTF-16 unit XORed with the low 16 bits of `key`; twice gives the text back.
  static std::u16string EncryptDecrypt(std::u16string_view inText, int key);

 private:
  static Engine::Logger& Logger();
  static JsonValue ParseJsonObject(const JsonValue& node);
  static JsonValue ParseJsonArray(const JsonValue& node);
  static JsonValue ParseJsonNode(const JsonValue& node);
};

}  // namespace Vevidu::Common
