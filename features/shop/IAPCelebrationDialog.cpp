#include "features/shop/IAPCelebrationDialog.h"

#include <utility>

namespace Vevidu::Game {

Engine::Task<bool> IAPCelebrationDialog::Display(std::vector<game::Grant> /*resourceGrants*/, bool /*isSystemDialog*/) {
  co_return true;
}

Engine::Task<bool> IAPCelebrationDialog::Display(std::int32_t resourceEtid, std::int32_t resourceAmt,
                                                 bool isSystemDialog) {
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(resourceEtid);
  grant.set_grant_amount(resourceAmt);
  std::vector<game::Grant> grants;
  grants.push_back(std::move(grant));
  co_return co_await Display(std::move(grants), isSystemDialog);
}

void IAPCelebrationDialog::Show() {}

void IAPCelebrationDialog::Close() { BaseDialog::Close(); }

IAPCelebrationDialog::Params* IAPCelebrationDialog::DialogParams() const {
  return dynamic_cast<Params*>(BaseParameters().get());
}

}  // namespace Vevidu::Game
