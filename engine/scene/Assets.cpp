/*
 * Finds resources by path and hands out shared objects. The loaders for pictures, texts, clips,
 * controllers and sounds look first at what was registered in code, then at what was loaded
 * before, then at files under the roots, and keep only successful loads. Some build on others: a
 * sprite falls back to the texture at its path, and a controller gets its clips through the clip
 * loader. Templates come from the template registry and font files go through Fonts, so those two
 * keep state outside this class.
 */
#include "engine/scene/Assets.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Logger.h"
#include "engine/device/Files.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/text/Fonts.h"

namespace Engine {

namespace {

constexpr std::initializer_list<const char*> kSoundExtensions = {".wav", ".ogg", ".mp3", ".flac"};

// A resource path may not be absolute nor climb out of its root.
bool IsSafeResourcePath(std::string_view path) {
  // A backslash separates folders on some platforms and is an ordinary character on others, where
  // the loop below would not see the parts around it.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  const std::filesystem::path p{std::string(path)};
  for (const auto& part : p) {
    // Only a whole ".." part is refused, so "UI/../Coin" fails and "UI/a..b" passes.
    if (part == "..") return false;
  }
  return true;
}

template <class Map>
auto Lookup(const Map& map, std::string_view key) -> typename Map::mapped_type {
  // The maps compare with std::less<>, so the view is looked up without building a string. A key
  // registered with null gives the same result as an absent one, and the loaders go on to the
  // cache and the files.
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

Assets& Assets::Main() {
  static Assets assets;
  return assets;
}

// The order of the calls matters: FindFile goes through the roots in the order they were added.
void Assets::AddRoot(std::filesystem::path directory) { roots_.push_back(std::move(directory)); }

void Assets::Register(std::string path, std::shared_ptr<Texture> texture) {
  // Takes effect for LoadTexture at once, since registered assets come before cached ones. A
  // sprite already made from an earlier texture at this path stays until ClearCache.
  registeredTextures_[std::move(path)] = std::move(texture);
}
void Assets::Register(std::string path, std::shared_ptr<Sprite> sprite) {
  registeredSprites_[std::move(path)] = std::move(sprite);
}
void Assets::Register(std::string path, std::shared_ptr<TextAsset> text) {
  registeredTexts_[std::move(path)] = std::move(text);
}
void Assets::Register(std::string path, std::shared_ptr<SoundClip> sound) {
  registeredSounds_[std::move(path)] = std::move(sound);
}

void Assets::Register(std::string path, std::shared_ptr<AnimationClip> clip) {
  // The map holds pointers to const, so those who load the clip can read it but not change it.
  registeredClips_[std::move(path)] = std::move(clip);
}
void Assets::Register(std::string path, std::shared_ptr<AnimatorController> controller) {
  registeredControllers_[std::move(path)] = std::move(controller);
}
void Assets::Register(std::string path, std::shared_ptr<FontAsset> font) {
  registeredFonts_[std::move(path)] = std::move(font);
}

std::optional<std::filesystem::path> Assets::FindFile(std::string_view path,
                                                      std::initializer_list<const char*> extensions) const {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  // Roots are the outer loop, so an earlier root wins whatever the extension: "Coin.jpg" in the
  // first root is taken before "Coin.png" in the second.
  for (const auto& root : roots_) {
    for (const char* extension : extensions) {
      // The extension is appended to the text and not set through the path class, which would cut
      // a dotted name: "Level1.5" has to become "Level1.5.png", not "Level1.png".
      auto file = root / (std::string(path) + extension);
      if (Files::Exists(file)) return file;
    }
  }
  return std::nullopt;
}

// The first match decides when several kinds share a path, so this order is part of the result.
// Files are only checked for existence, so a damaged picture still counts as a texture.
std::optional<Assets::Kind> Assets::KindAt(std::string_view path) {
  if (TemplateRegistry::Main().Has(path)) return Kind::Template;
  if (registeredSprites_.contains(path)) return Kind::Sprite;
  if (registeredTextures_.contains(path)) return Kind::Texture;
  if (registeredTexts_.contains(path)) return Kind::Text;
  if (registeredClips_.contains(path)) return Kind::AnimationClip;
  if (registeredControllers_.contains(path)) return Kind::AnimatorController;
  if (registeredSounds_.contains(path)) return Kind::Sound;
  if (registeredFonts_.contains(path)) return Kind::Font;
  // The extension belongs to the kind: "Walk.clip.json" is an animation clip when asked for as
  // "Walk", but a text when asked for as "Walk.clip".
  if (FindFile(path, {".clip.json"})) return Kind::AnimationClip;
  if (FindFile(path, {".controller.json"})) return Kind::AnimatorController;
  if (FindFile(path, {".png", ".jpg", ".jpeg"})) return Kind::Texture;
  if (FindFile(path, {".json", ".txt", ".bytes"})) return Kind::Text;
  if (FindFile(path, kSoundExtensions)) return Kind::Sound;
  if (FindFile(path, {".ttf", ".otf", ".ttc"})) return Kind::Font;
  return std::nullopt;
}

std::shared_ptr<Node> Assets::LoadTemplate(std::string_view path, bool cache) {
  // A kept template is given even when `cache` is false; the flag only decides whether a new one
  // is kept.
  if (auto cached = Lookup(templates_, path)) return cached;
  auto built = TemplateRegistry::Main().Build(path);
  // A null result is not kept, so a template registered later is found by the next call.
  if (built && cache) templates_[std::string(path)] = built;
  return built;
}

std::shared_ptr<Texture> Assets::LoadTexture(std::string_view path) {
  if (auto registered = Lookup(registeredTextures_, path)) return registered;
  if (auto cached = Lookup(textures_, path)) return cached;
  auto file = FindFile(path, {".png", ".jpg", ".jpeg"});
  if (!file) return nullptr;
  auto texture = Texture::Load(*file);
  // A failed load is not remembered, so each further call searches and decodes again and can
  // succeed once the file is good.
  if (texture) textures_[std::string(path)] = texture;
  return texture;
}

std::shared_ptr<Sprite> Assets::LoadSprite(std::string_view path) {
  if (auto registered = Lookup(registeredSprites_, path)) return registered;
  if (auto cached = Lookup(sprites_, path)) return cached;
  // Goes through LoadTexture so that registered textures work too, and the sprite shares the
  // texture other callers get.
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
  // The name comes from the file, without folder or last extension: "Data/Levels.json" gives
  // "Levels".
  auto text = std::make_shared<TextAsset>(TextAsset{file->stem().string(), std::move(*bytes)});
  texts_[std::string(path)] = text;
  return text;
}

std::shared_ptr<const AnimationClip> Assets::LoadAnimationClip(std::string_view path) {
  if (auto registered = Lookup(registeredClips_, path)) return registered;
  if (auto cached = Lookup(clips_, path)) return cached;
  auto file = FindFile(path, {".clip.json"});
  // A path without a file gives null silently; the warning below is for a file that exists but
  // cannot be used.
  if (!file) return nullptr;
  const auto text = Files::ReadAllText(*file);
  // Stands as the reason when the file cannot be read, because the parser is then never called.
  std::string error = "unreadable";
  auto clip = text ? AnimationClip::FromJson(*text, &error) : nullptr;
  if (!clip) {
    Logger::Get("Engine.Assets").Warn("Failed to load animation clip at " + std::string(path) + ": " + error);
    return nullptr;
  }
  // A clip without a name is known by the last part of its path.
  if (clip->name.empty()) clip->name = std::string(path.substr(path.rfind('/') + 1));
  clips_[std::string(path)] = clip;
  return clip;
}

std::shared_ptr<const AnimatorController> Assets::LoadAnimatorController(std::string_view path) {
  if (auto registered = Lookup(registeredControllers_, path)) return registered;
  if (auto cached = Lookup(controllers_, path)) return cached;
  auto file = FindFile(path, {".controller.json"});
  if (!file) return nullptr;
  const auto text = Files::ReadAllText(*file);
  std::string error = "unreadable";
  auto controller = text ? AnimatorController::FromJson(
                               *text, [this](std::string_view clip) { return LoadAnimationClip(clip); }, &error)
                         : nullptr;
  if (!controller) {
    Logger::Get("Engine.Assets").Warn("Failed to load animator controller at " + std::string(path) + ": " + error);
    return nullptr;
  }
  controllers_[std::string(path)] = controller;
  return controller;
}

std::shared_ptr<SoundClip> Assets::LoadSound(std::string_view path) {
  if (auto registered = Lookup(registeredSounds_, path)) return registered;
  if (auto cached = Lookup(sounds_, path)) return cached;
  auto file = FindFile(path, kSoundExtensions);
  if (!file) return nullptr;
  auto sound = SoundClip::Load(*file);
  if (sound) sounds_[std::string(path)] = sound;
  return sound;
}

std::shared_ptr<FontAsset> Assets::LoadFont(std::string_view path) {
  if (auto registered = Lookup(registeredFonts_, path)) return registered;
  auto file = FindFile(path, {".ttf", ".otf", ".ttc"});
  // Nothing is kept here, so ClearCache has no effect on fonts.
  return file ? Fonts::Load(*file) : nullptr;
}

Node* Assets::Instantiate(std::string_view path, Node* parent) {
  auto templ = LoadTemplate(path);
  if (!templ) return nullptr;
  // The kept template itself never enters the world; each call clones it, so changes to one copy
  // do not reach the next.
  return &Node::Clone(*templ, parent, false);
}

void Assets::ClearCache() {
  templates_.clear();
  textures_.clear();
  // Has to go together with the textures: a sprite left here would keep its old texture alive
  // while LoadTexture gives a new one. Callers keep the objects they already hold.
  sprites_.clear();
  texts_.clear();
  clips_.clear();
  controllers_.clear();
  sounds_.clear();
}

void Assets::Reset() {
  // Templates registered in the template registry and fonts held by Fonts are not touched by this
  // and need their own reset.
  ClearCache();
  roots_.clear();
  registeredTextures_.clear();
  registeredSprites_.clear();
  registeredTexts_.clear();
  registeredClips_.clear();
  registeredControllers_.clear();
  registeredSounds_.clear();
  registeredFonts_.clear();
}

}  // namespace Engine
