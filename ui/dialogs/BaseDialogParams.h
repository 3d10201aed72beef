#pragma once

#include <functional>
#include <string>

namespace Vevidu::Game {

// What a dialog is shown with. Each dialog kind derives its own parameters
// from it and sets `AssetName` in its constructor; the UI manager overwrites
// `DialogLayer` with the layer the dialog actually opens on.
class BaseDialogParams {
 public:
  // The next empty layer above every live dialog.
  static constexpr int TOP_LAYER = -1;

  virtual ~BaseDialogParams() = default;

  // The dialog could not open (no layer, no template, no dialog on it): a
  // dialog whose caller awaits an answer gives it here, or the caller would
  // wait forever.
  virtual void Abandon() {}

  std::string AssetName;
  int DialogLayer = TOP_LAYER;
  // Once when shown, before the dialog renders its content.
  std::function<void()> OnShown;
  // Once when closed, before the UI manager hears of it.
  std::function<void()> OnClosed;
  // May open on a busy layer; placed on the system canvas.
  bool IsSystemDialog = false;
  bool PlayOpenSound = true;
  bool PlayCloseSound = true;
};

}  // namespace Vevidu::Game
