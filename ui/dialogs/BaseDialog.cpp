#include "ui/dialogs/BaseDialog.h"

#include <utility>

#include "engine/scene/Node.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/DialogTitles.h"

namespace Vevidu::Game {

void BaseDialog::PrepareShow(std::shared_ptr<BaseDialogParams> parameters) {
  baseParameters_ = std::move(parameters);
  if (baseParameters_ && baseParameters_->OnShown) baseParameters_->OnShown();
  Show();
  DialogTitles::KeepClearOfCloseButtons(GetNode());
}

void BaseDialog::Close() {
  if (closed_) return;
  closed_ = true;
  if (baseParameters_ && baseParameters_->OnClosed) baseParameters_->OnClosed();
  if (UIManager* manager = UIManager::Installed()) manager->OnDialogClosed(*this);
  Engine::Object::Destroy(&GetNode());
}

}  // namespace Vevidu::Game
