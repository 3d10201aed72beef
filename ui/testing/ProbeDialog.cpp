/*
 * Builds a dialog whose life can be read from a log owned by the test. Register puts a template
 * under the dialog's path that hands each new instance the log, while Params makes parameters
 * whose callbacks write to a log too. Both keep a reference, so the log must outlive the
 * registration, the dialogs and their parameters.
 */
#include "ui/testing/ProbeDialog.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"

namespace Vevidu::Game {

void ProbeDialog::Register(std::vector<std::string>& log) {
  Engine::TemplateRegistry::Main().Register(ProbeDialogParams::Path, [&log](Engine::NodeBuilder& root) {
    root.Child("Panel").Stretch(100, 300, 100, 300).Image(Engine::Color(0.3F, 0.5F, 0.9F));
    root.Add<ProbeDialog>().Log = &log;
  });
}

std::shared_ptr<ProbeDialogParams> ProbeDialog::Params(std::vector<std::string>& log, std::string id, int layer,
                                                       bool system) {
  auto parameters = std::make_shared<ProbeDialogParams>(id);
  parameters->DialogLayer = layer;
  parameters->IsSystemDialog = system;
  // The callbacks hold their own copy of the id, so they don't depend on the parameters object.
  parameters->OnShown = [&log, id] { log.push_back("OnShown " + id); };
  parameters->OnClosed = [&log, id] { log.push_back("OnClosed " + id); };
  return parameters;
}

std::string ProbeDialog::Id() const {
  // Parameters that are missing or of another type give an empty id instead of a failure.
  const auto* parameters = dynamic_cast<const ProbeDialogParams*>(BaseParameters().get());
  return parameters ? parameters->Id : std::string();
}

void ProbeDialog::Show() {
  if (Log) Log->push_back("Show " + Id());
}

void ProbeDialog::OnEscapePressed() {
  // Logged before the choice below, so a kept dialog shows the key press as well.
  if (Log) Log->push_back("Escape " + Id());
  if (!KeepOnEscape) Close();
}

}  // namespace Vevidu::Game
