#include "engine/scene/Assets.h"

#include "engine/device/Files.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/text/Fonts.h"

namespace Engine {

namespace {

// A resource path may not be absolute nor climb out of its root.
bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  const std::filesystem::path p{std::string(path)};
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

template <class Map>
auto Lookup(const Map& map, std::string_view key) -> typename Map::mapped_type {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

Assets& Assets::Main() {
  static Assets assets;
  return assets;
}

void Assets::AddRoot(std::filesystem::path directory) { roots_.push_back(std::move(directory)); }

void Assets::Register(std::string path, std::shared_ptr<Texture> texture) {
  registeredTextures_[std::move(path)] = std::move(texture);
}
void Assets::Register(std::string path, std::shared_ptr<Sprite> sprite) {
  registeredSprites_[std::move(path)] = std::move(sprite);
}
void Assets::Register(std::string path, std::shared_ptr<TextAsset> text) {
  registeredTexts_[std::move(path)] = std::move(text);
}
void Assets::Register(std::string path, std::shared_ptr<FontAsset> font) {
  registeredFonts_[std::move(path)] = std::move(font);
}

std::optional<std::filesystem::path> Assets::FindFile(std::string_view path,
                                                      std::initializer_list<const char*> extensions) const {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  for (const auto& root : roots_) {
    for (const char* extension : extensions) {
      auto file = root / (std::string(path) + extension);
      if (Files::Exists(file)) return file;
    }
  }
  return std::nullopt;
}

std::optional<Assets::Kind> Assets::KindAt(std::string_view path) {
  if (TemplateRegistry::Main().Has(path)) return Kind::Template;
  if (registeredSprites_.contains(path)) return Kind::Sprite;
  if (registeredTextures_.contains(path)) return Kind::Texture;
  if (registeredTexts_.contains(path)) return Kind::Text;
  if (registeredFonts_.contains(path)) return Kind::Font;
  if (FindFile(path, {".png", ".jpg", ".jpeg"})) return Kind::Texture;
  if (FindFile(path, {".json", ".txt", ".bytes"})) return Kind::Text;
  if (FindFile(path, {".ttf", ".otf", ".ttc"})) return Kind::Font;
  return std::nullopt;
}

std::shared_ptr<Node> Assets::LoadTemplate(std::string_view path, bool cache) {
  if (auto cached = Lookup(templates_, path)) return cached;
  auto built = TemplateRegistry::Main().Build(path);
  if (built && cache) templates_[std::string(path)] = built;
  return built;
}

std::shared_ptr<Texture> Assets::LoadTexture(std::string_view path) {
  if (auto registered = Lookup(registeredTextures_, path)) return registered;
  if (auto cached = Lookup(textures_, path)) return cached;
  auto file = FindFile(path, {".png", ".jpg", ".jpeg"});
  if (!file) return nullptr;
  auto texture = Texture::Load(*file);
  if (texture) textures_[std::string(path)] = texture;
  return texture;
}

std::shared_ptr<Sprite> Assets::LoadSprite(std::string_view path) {
  if (auto registered = Lookup(registeredSprites_, path)) return registered;
  if (auto cached = Lookup(sprites_, path)) return cached;
  auto texture = LoadTexture(path);
  if (!texture) return nullptr;
  auto sprite = Sprite::FromTexture(texture);
  sprites_[std::string(path)] = sprite;
  return sprite;
}

std::shared_ptr<TextAsset> Assets::LoadText(std::string_view path) {
  if (auto registered = Lookup(registeredTexts_, path)) return registered;
  if (auto cached = Lookup(texts_, path)) return cached;
  auto file = FindFile(path, {".json", ".txt", ".bytes"});
  if (!file) return nullptr;
  auto bytes = Files::ReadAllBytes(*file);
  if (!bytes) return nullptr;
  auto text = std::make_shared<TextAsset>(TextAsset{file->stem().string(), std::move(*bytes)});
  texts_[std::string(path)] = text;
  return text;
}

std::shared_ptr<FontAsset> Assets::LoadFont(std::string_view path) {
  if (auto registered = Lookup(registeredFonts_, path)) return registered;
  auto file = FindFile(path, {".ttf", ".otf", ".ttc"});
  return file ? Fonts::Load(*file) : nullptr;
}

Node* Assets::Instantiate(std::string_view path, Node* parent) {
  auto templ = LoadTemplate(path);
  if (!templ) return nullptr;
  return &Node::Clone(*templ, parent, false);
}

void Assets::ClearCache() {
  templates_.clear();
  textures_.clear();
  sprites_.clear();
  texts_.clear();
}

void Assets::Reset() {
  ClearCache();
  roots_.clear();
  registeredTextures_.clear();
  registeredSprites_.clear();
  registeredTexts_.clear();
  registeredFonts_.clear();
}

}  // namespace Engine
