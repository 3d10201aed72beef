/*
 * Finds font files through fontconfig and keeps one shared FontAsset per file in a process-wide
 * registry. Lookups by family or by character first resolve to a path, then go through Load, which
 * returns the registered font or opens and registers a new one. The default font lives in the same
 * registry and is looked up when first asked for.
 */
#include "engine/text/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Logger.h"

namespace Engine {

namespace {

Logger& Log() { return Logger::Get("Engine.Fonts"); }

constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Registry {
  std::map<std::filesystem::path, std::shared_ptr<FontAsset>> loaded;
  std::shared_ptr<FontAsset> defaultFont;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Runs one fontconfig match for `pattern` and answers the file; fontconfig
// is set up for the lookup and put away after it.
std::optional<std::filesystem::path> MatchFile(FcPattern* pattern, std::optional<char32_t> mustHave) {
  std::optional<std::filesystem::path> path;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // fontconfig answers with the closest font it has, even one that lacks the character, so the
  // match's own character set is checked before its file is accepted.
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    const bool hasChar = !mustHave || (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                                       FcCharSetHasChar(chars, *mustHave));
    if (hasChar && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // The string belongs to the match, so it is copied into the path before the match is
      // destroyed.
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  return path;
}

std::optional<std::filesystem::path> FindFamilyFile(std::string_view family) {
  if (!FcInit()) return std::nullopt;
  // A string_view need not end in a null, which FcNameParse relies on, so the name is copied
  // first.
  const std::string name(family);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  auto path = pattern ? MatchFile(pattern, std::nullopt) : std::nullopt;
  if (pattern) FcPatternDestroy(pattern);
  FcFini();
  return path;
}

std::optional<std::filesystem::path> FindCharacterFile(char32_t codepoint) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, codepoint);
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  auto path = MatchFile(pattern, codepoint);
  // The pattern holds its own reference to the set, so this releases only the one made here. Both
  // must be gone before FcFini.
  FcCharSetDestroy(chars);
  FcPatternDestroy(pattern);
  FcFini();
  return path;
}

}  // namespace

bool Fonts::EnsureLibrary() {
  // The static runs TTF_Init at most once per process, and a failure is remembered: later calls
  // return false without trying again.
  static const bool started = [] {
    if (TTF_Init() == 0) return true;
    Log().Error(std::string("Text rendering is unavailable: ") + TTF_GetError());
    return false;
  }();
  return started;
}

std::shared_ptr<FontAsset> Fonts::Load(const std::filesystem::path& file) {
  std::error_code error;
  // Resolving links and dots gives different spellings of a path one key, and so one FontAsset. On
  // failure the key is empty and the file check below rejects it.
  const auto key = std::filesystem::weakly_canonical(file, error);
  auto& loaded = TheRegistry().loaded;
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;
  if (!std::filesystem::is_regular_file(key, error)) {
    Log().Error("No font file at " + file.string());
    return nullptr;
  }
  auto font = std::make_shared<FontAsset>(key.stem().string(), key);
  // Opening a face now turns away files that aren't usable fonts before they are registered.
  // HasGlyph probes at this same size and style, so the face is reused.
  if (!font->Face(16, FontStyle::Normal)) return nullptr;
  loaded[key] = font;
  return font;
}

std::shared_ptr<FontAsset> Fonts::Find(std::string_view family) {
  const auto file = FindFamilyFile(family);
  return file ? Load(*file) : nullptr;
}

std::shared_ptr<FontAsset> Fonts::FindForCharacter(char32_t codepoint) {
  const auto file = FindCharacterFile(codepoint);
  auto font = file ? Load(*file) : nullptr;
  // The opened font is asked as well, so a caller never receives one whose own lookup denies the
  // character.
  return font && font->HasGlyph(codepoint) ? font : nullptr;
}

const std::shared_ptr<FontAsset>& Fonts::Default() {
  auto& registry = TheRegistry();
  // A null result isn't remembered, so while both attempts fail each call searches again. The
  // fixed path is tried only when the family lookup gives no loadable font.
  if (!registry.defaultFont) registry.defaultFont = Find(kDefaultFamily);
  if (!registry.defaultFont) registry.defaultFont = Load(kDefaultFile);
  return registry.defaultFont;
}

void Fonts::SetDefault(std::shared_ptr<FontAsset> font) { TheRegistry().defaultFont = std::move(font); }

void Fonts::Reset() {
  auto& registry = TheRegistry();
  // Only the registry's references are dropped. A font still held elsewhere lives on, and loading
  // its file again makes a separate FontAsset with an empty fallback list.
  registry.defaultFont.reset();
  registry.loaded.clear();
}

}  // namespace Engine
