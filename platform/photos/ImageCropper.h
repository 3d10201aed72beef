#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"

namespace Engine {
class Texture;
}  // namespace Engine

namespace Platform::Photos {

struct CropSettings {
  bool OvalSelection = false;
  // Width over height of the selection; 0: free.
  float SelectionMinAspectRatio = 0;
  float SelectionMaxAspectRatio = 0;
  bool AutoZoom = false;
  // Shows through the picture's transparent parts.
  Engine::Color ImageBackground = Engine::Color::Clear();
  bool KeepCroppedReadable = false;
};

struct CropSize {
  int width = 0;
  int height = 0;
};

// Lets the player cut a part out of a picture. This stand-in shows no screen:
// it selects the middle square, scales it to what the resize policy answers
// and confirms, unless told to behave as a player who cancels.
class ImageCropper {
 public:
  // The output size for a selection of that size.
  using ResizePolicy = std::function<CropSize(CropSize selection)>;
  // Whether the player confirmed, the picture shown and the cut (null unless confirmed).
  using Callback = std::function<void(bool, std::shared_ptr<Engine::Texture>, std::shared_ptr<Engine::Texture>)>;

  static ImageCropper& Main();

  void Show(const std::shared_ptr<Engine::Texture>& image, const CropSettings& settings,
            const ResizePolicy& resizePolicy, const Callback& onCropped);

  void Reset();

  bool Confirms = true;
  CropSettings LastSettings;

 private:
  static std::shared_ptr<Engine::Texture> CutMiddleSquare(const Engine::Texture& image, const CropSettings& settings,
                                                          CropSize output);
};

}  // namespace Platform::Photos
