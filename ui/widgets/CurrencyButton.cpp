/*
 * Shows a price as an amount and an icon. A requirement is first resolved to its template through
 * the player, then both overloads share one path: the fields and the text are set at once, and the
 * icon follows in a coroutine that nobody waits for.
 */
#include "ui/widgets/CurrencyButton.h"

#include <optional>
#include <stdexcept>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/view/IUIManager.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_requirements.pb.h"
#include "player/Player.h"
#include "schema/game/templates/AssetComponent.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.CurrencyButton"); }

}  // namespace

void CurrencyButton::SetCurrency(const game::Requirement& requirement) {
  if (requirement.requirement_type() != game::ResourceRequirement) {
    Log().Error("Unhandled requirement type " + game::RequirementType_Name(requirement.requirement_type()));
    return;
  }
  // The requirement names its resource by id only; the player turns that into the template.
  Player& player = GameState::RequirePlayer("CurrencyButton.SetCurrency");
  SetCurrency(player.GetEntityTemplateById(requirement.check_subject_id()), requirement.check_amount());
}

void CurrencyButton::SetCurrency(const game::EntityTemplate* entityTemplate, std::int32_t required) {
  entityTemplate_ = entityTemplate;
  amountRequired_ = required;
  Common::SafeSetExtensions::SafeSetText(CurrencyLabel,
                                         Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{required}));
  // Errors thrown in the coroutine end up in its task, so the amount stays shown when the icon
  // fails.
  Common::TaskExtensions::WrapErrors(LoadIcon(entityTemplate));
}

Engine::Task<void> CurrencyButton::LoadIcon(const game::EntityTemplate* entityTemplate) {
  // Held in the coroutine's frame until the load ends, across the wait below.
  const auto pin = PinForFlow();
  if (!entityTemplate) throw std::invalid_argument("CurrencyButton has no template to show the icon of");
  Common::IUIManager* ui = ServiceLocator::UI();
  if (!ui) throw std::logic_error("CurrencyButton needs the UI manager to show an icon");
  Engine::Node* container = IconContainer.Get();
  // A button without an icon container is allowed and ends quietly, but only after the template
  // and UI checks.
  if (!container) co_return;
  const auto& components = entityTemplate->components();
  const game::AssetRef* icon = game::GetIcon(components.has_asset() ? &components.asset() : nullptr);
  std::optional<Common::AssetAddress> address;
  if (icon) address = Common::AssetAddress::FromRecord(*icon);
  // The address lives in the coroutine's frame, so the pointer stays valid during the wait. A
  // template without an icon passes null.
  co_await ui->SetImage(*container, address ? &*address : nullptr);
}

}  // namespace Vevidu::Game
