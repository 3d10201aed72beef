#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/TextAsset.h"
#include "engine/text/FontAsset.h"

namespace Engine {

class AnimationClip;
struct AnimatorController;
class Node;

// The game's packed resources by path, without extension ("UI/Icons/Coin"):
// templates from the template registry, assets registered in code
// (placeholders), and files under the asset roots (.png, .jpg and .jpeg
// pictures; .json, .txt and .bytes resources; .wav, .ogg, .mp3 and .flac
// sounds; .ttf, .otf and .ttc fonts). Each is loaded once and kept by path. Animation clips and animator
// controllers are JSON files named "<path>.clip.json" and
// "<path>.controller.json" (a controller names its clips by path). Paths are
// relative; one that climbs out of its root is refused.
class Assets {
 public:
  enum class Kind { Template, Texture, Sprite, Text, AnimationClip, AnimatorController, Sound, Font };

  static Assets& Main();

  void AddRoot(std::filesystem::path directory);

  void Register(std::string path, std::shared_ptr<Texture> texture);
  void Register(std::string path, std::shared_ptr<Sprite> sprite);
  void Register(std::string path, std::shared_ptr<TextAsset> text);
  void Register(std::string path, std::shared_ptr<AnimationClip> clip);
  void Register(std::string path, std::shared_ptr<AnimatorController> controller);
  void Register(std::string path, std::shared_ptr<SoundClip> sound);
  void Register(std::string path, std::shared_ptr<FontAsset> font);

  // What is found at `path`, trying templates, registered assets, then files.
  std::optional<Kind> KindAt(std::string_view path);

  // The template at `path`, built once and kept detached (or, without
  // `cache`, built afresh unless already kept); null when there is none.
  std::shared_ptr<Node> LoadTemplate(std::string_view path, bool cache = true);
  std::shared_ptr<Texture> LoadTexture(std::string_view path);
  // A sprite at the path, or the whole of a texture at the path.
  std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  std::shared_ptr<TextAsset> LoadText(std::string_view path);
  // Null when missing or malformed (logged with the reason).
  std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path);
  std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path);
  std::shared_ptr<SoundClip> LoadSound(std::string_view path);
  // A font file (the same asset for the same file, see Fonts).
  std::shared_ptr<FontAsset> LoadFont(std::string_view path);

  // A copy of the template at `path` in the world under `parent` (a root
  // when null), keeping the template's local placement; null when there is none.
  Node* Instantiate(std::string_view path, Node* parent = nullptr);

  // Drops what was loaded (not what was registered) so it loads again.
  void ClearCache();
  // No roots, nothing registered or loaded.
  void Reset();

 private:
  std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                std::initializer_list<const char*> extensions) const;

  std::vector<std::filesystem::path> roots_;
  std::map<std::string, std::shared_ptr<Node>, std::less<>> templates_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> registeredTextures_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> registeredSprites_;
  std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> registeredTexts_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> registeredClips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> registeredControllers_;
  std::map<std::string, std::shared_ptr<SoundClip>, std::less<>> sounds_;
  std::map<std::string, std::shared_ptr<SoundClip>, std::less<>> registeredSounds_;
  std::map<std::string, std::shared_ptr<FontAsset>, std::less<>> registeredFonts_;
};

}  // namespace Engine
