#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ProbeDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Path = "Tests/ProbeDialog";

  explicit ProbeDialogParams(std::string id) : Id(std::move(id)) { AssetName = Path; }
  std::string Id;
};

// A dialog of tests that writes what happens to it into a shared log
// ("OnShown A", "Show A", "OnClosed A", "Escape A"). Use it where a test
// checks the dialog layers, the queue or the back key; register its template
// with Register before opening one.
class ProbeDialog : public BaseDialog {
  ENGINE_COMPONENT(ProbeDialog)
 public:
  // A full-screen panel; every instance writes into `log`.
  static void Register(std::vector<std::string>& log);
  // Parameters that log their OnShown and OnClosed into `log`.
  static std::shared_ptr<ProbeDialogParams> Params(std::vector<std::string>& log, std::string id,
                                                   int layer = BaseDialogParams::TOP_LAYER, bool system = false);

  void Show() override;
  void OnEscapePressed() override;

  std::string Id() const;
  std::vector<std::string>* Log = nullptr;
  // Answers the back key itself instead of closing.
  bool KeepOnEscape = false;
};

}  // namespace Vevidu::Game
