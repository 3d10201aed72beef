#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/GridCellData.h"
#include "ui/widgets/GridCellItem.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class AvatarOptionCell;

// The owner of an avatar grid: which cell is the current choice, and the tap on one.
class IAvatarOptionCallback {
 public:
  virtual ~IAvatarOptionCallback() = default;
  virtual bool IsSelected(AvatarOptionCell& cell) = 0;
  virtual void OnPlayerProfileSelected(AvatarOptionCell& cell) = 0;
};

struct AvatarOptionCellData : GridCellData {
  enum class OptionType { Canned = 0, Url = 1, Custom = 2, CustomSet = 3 };
  // A canned icon name, a URL, "profile_picture", or empty for the upload cell.
  std::string Option;
  OptionType Type = OptionType::Canned;
  IAvatarOptionCallback* Handler = nullptr;

  // The profile's `AvatarUrl` for a choice of this type: a canned name gets its prefix, the rest go as they are.
  static std::string AvatarUrlOf(OptionType type, const std::string& option);
};

// One avatar choice: its icon under the container, the selection marker, and
// on the upload cell the marker that starts an upload.
class AvatarOptionCell : public GridCellItem {
  ENGINE_COMPONENT(AvatarOptionCell)
  ENGINE_REFS(GridCellItem, ImageContainer, SetCustomState, SelectedState, icon_)
 public:
  Engine::Ref<Engine::Node> ImageContainer;
  Engine::Ref<Engine::Node> SetCustomState;
  Engine::Ref<Engine::Node> SelectedState;

  // Null while the cell holds no avatar choice.
  const AvatarOptionCellData* Option() const;

  void OnNewDataReceived() override;
  void OnClick();
  void Select();
  void Deselect();

 private:
  Engine::Task<void> LoadIcon(AvatarOptionCellData data);

  Engine::Ref<Engine::Node> icon_;
};

}  // namespace Vevidu::Game
