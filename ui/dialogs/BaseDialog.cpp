#include "ui/dialogs/BaseDialog.h"

#include <utility>

#include "engine/scene/Node.h"
#include "ui/core/AdSensitiveInset.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/DialogTitles.h"

namespace Vevidu::Game {

void BaseDialog::PrepareShow(std::shared_ptr<BaseDialogParams> parameters) {
  baseParameters_ = std::move(parameters);
  if (baseParameters_ && baseParameters_->OnShown) baseParameters_->OnShown();
  Show();
  DialogTitles::KeepClearOfCloseButtons(GetNode());
  KeepClearOfTheAdBar();
}

// The banner draws over everything, so a dialog stands on it while it shows; its underlay still reaches the
// screen's bottom edge, under the banner, so nothing behind the dialog takes a tap there.
void BaseDialog::KeepClearOfTheAdBar() {
  Engine::Node& root = GetNode();
  if (root.GetComponent<AdSensitiveInset>() != nullptr) return;
  root.AddComponent<AdSensitiveInset>().OffsetY = AdBarSpace;
  for (Engine::Node* child : root.Children())
    if (child->Name() == "Underlay" && child->GetComponent<AdSensitiveInset>() == nullptr)
      child->AddComponent<AdSensitiveInset>().OffsetY = -AdBarSpace;
}

void BaseDialog::Close() {
  if (closed_) return;
  closed_ = true;
  if (baseParameters_ && baseParameters_->OnClosed) baseParameters_->OnClosed();
  if (UIManager* manager = UIManager::Installed()) manager->OnDialogClosed(*this);
  Engine::Object::Destroy(&GetNode());
}

}  // namespace Vevidu::Game
