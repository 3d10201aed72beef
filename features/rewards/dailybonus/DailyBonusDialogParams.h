#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

// The opening parameters of the random-cards dialog; its promise completes on
// close with whether a reward was showing.
class DailyBonusDialogRandomCardsParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/DailyBonus/DailyBonusRandomCardsDialog";

  DailyBonusDialogRandomCardsParams(std::int32_t entityTemplateId, bool fromFtue)
      : Promise(std::make_shared<Engine::Promise<bool>>()), FromFTUE(fromFtue), EntityTemplateId(entityTemplateId) {
    AssetName = Asset;
  }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  bool FromFTUE;
  std::int32_t EntityTemplateId;
};

// The opening parameters of the ladder dialog; its promise completes with true on close.
class DailyBonusRvLadderDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/DailyBonus/DailyBonusRvLadderDialog";

  explicit DailyBonusRvLadderDialogParams(std::int32_t entityTemplateId)
      : Promise(std::make_shared<Engine::Promise<bool>>()), EntityTemplateId(entityTemplateId) {
    AssetName = Asset;
  }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  std::int32_t EntityTemplateId;
};

}  // namespace Vevidu::Game
