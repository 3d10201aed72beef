/*
 * Starts limited-time offers, completes their runs and records the products bought from them,
 * keeping the outcome in the LTO state of the player record. Each command first resolves its
 * template id through FindOffer, so an unknown id or a template that is no offer ends in an error
 * before anything changes. Starting and completing take their time from the enclosing command.
 * SettleSale is handed a time instead: it lists the product, completes the run when nothing is
 * left to buy, and can then call StartLTOCommand::Start for a follow-up offer with that same time.
 * Starting also depends on the installed LTOManager.
 */
#include "features/store/lto/LTOCommands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "common/time/TimeUtils.h"
#include "content/Date.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "features/store/lto/LTOManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/shop/LTOState.h"

namespace Vevidu::Game {

namespace {

using Result = game::PlayerCommandResult;

// The commands here finish their work before returning, so their tasks are already completed.
Engine::Task<Result> Done(Result result) { return Engine::Task<Result>::FromResult(std::move(result)); }

// The offer, or the error that names why there is none.
const game::EntityTemplate* FindOffer(Player& player, std::int32_t etid, std::optional<Result>& error) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(etid);
  if (et == nullptr) {
    error = game::PlayerCommandResultError("Couldn't find an LTO by id " + std::to_string(etid));
  } else if (!et->components().has_lto()) {
    error = game::PlayerCommandResultError("Provided entity template wasn't an LTO");
  }
  // A null return comes with a set error, which is why callers read *error unchecked. They must
  // pass in an empty optional, since a leftover error would turn a found offer into null.
  return error ? nullptr : et;
}

// The position in the array is cast to the enum, so the order of the names must match its values:
// "Wednesday" gives 3. The match is exact, including case; other text, an empty name included,
// gives nullopt.
std::optional<Common::DayOfWeek> ParseWeekday(const std::string& name) {
  static constexpr std::array<const char*, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (name == names[i]) return static_cast<Common::DayOfWeek>(i);
  }
  return std::nullopt;
}

// Every "e_" goes: e_lto_june_sale counts lto_junsale_offered.
std::string OfferedCounter(std::string name) {
  // The search resumes at the cut, so a pair formed by joining the text on both sides of it stays:
  // "ee__" becomes "e_".
  for (auto at = name.find("e_"); at != std::string::npos; at = name.find("e_", at)) name.erase(at, 2);
  return name + "_offered";
}

// Taken from the command and not from a clock read here, so an offer's expiry follows the time the
// command carries.
Common::DateTime CommandTimeOf(const game::PlayerCommand& command) {
  return Common::DateTime::FromUtcTimePoint(game::CommandTime(command));
}

}  // namespace

game::PlayerCommand StartLTOCommand::Create(std::int32_t etid) {
  game::PlayerCommand envelope;
  envelope.mutable_start_lto()->set_lto_entity_template_id(etid);
  return envelope;
}

Engine::Task<Result> StartLTOCommand::ExecuteCommand(const game::StartLTOCommand& command, Player& player,
                                                     const game::PlayerCommand& containingCommand,
                                                     const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  return Done(Start(player, command.lto_entity_template_id(), CommandTimeOf(containingCommand)));
}

Result StartLTOCommand::Start(Player& player, std::int32_t id, const Common::DateTime& t) {
  std::optional<Result> error;
  const game::EntityTemplate* et = FindOffer(player, id, error);
  if (et == nullptr) return *error;
  LTOManager* manager = LTOManager::Installed();
  // Two starters can race to the same offer; the second one changes nothing
  // and answers OK, since a failed command would stop the game.
  if (manager == nullptr || !manager->CanStartLto(*et)) {
    Engine::Logger::Get("Vevidu.Game.StartLTOCommand").Warn("Could not start LTO " + std::to_string(id));
    return game::PlayerCommandResultOK();
  }
  const game::LimitedTimeOfferComponent& lto = et->components().lto();
  const std::optional<game::Date> endDate = manager->EndCalendarDate(*et);
  // Checked before the counter and the state are touched, so a refused offer leaves the player as
  // it was.
  if (!manager->HasConfiguredEndTime(*et)) {
    return game::PlayerCommandResultError("cannot start LTO with no configured end time");
  }
  // Counted after the start rule has passed, so the second of two racing starters does not count
  // the offer twice.
  player.IncrementCounter(OfferedCounter(ET::GetName(et)), 1);

  // The first rule that applies wins, and an unrecognised weekday name falls through to the next.
  // With no weekday and no end date, a duration of 3600 seconds on a command timed 10:00 gives
  // 11:00.
  std::optional<Common::DateTime> expiresOn;
  if (const auto weekday = ParseWeekday(lto.end_time_day_of_week())) {
    expiresOn = Common::TimeUtils::GetNextInstanceOfDayOfWeek(t.ToUniversalTime(), *weekday);
  } else if (endDate) {
    expiresOn = game::ToDateTime(*endDate);
  } else if (lto.duration_seconds() >= 1) {
    expiresOn = t.AddSeconds(lto.duration_seconds());
  } else {
    // This is logged and not returned as an error: the offer still starts below, with an empty
    // expiry.
    Engine::Logger::Get("Vevidu.Game.StartLTOCommand").Error("no end time config for LTO " + std::to_string(id));
  }
  game::StartLto(*player.Record().mutable_lto_state(), id, expiresOn);
  game::ModelEvent event;
  // Calling the mutable accessor sets the event's kind without filling in a field, so the event
  // does not name the offer. It is raised after the state change, so listeners find the new run in
  // the record.
  event.mutable_start_lto();
  player.RaiseEvent(std::move(event));
  return game::PlayerCommandResultOK();
}

game::PlayerCommand MarkLTOCompleteCommand::Create(std::int32_t etid, bool didPurchase) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_complete_lto();
  command.set_lto_entity_template_id(etid);
  command.set_did_purchase(didPurchase);
  return envelope;
}

Engine::Task<Result> MarkLTOCompleteCommand::ExecuteCommand(const game::MarkLTOCompleteCommand& command, Player& player,
                                                            const game::PlayerCommand& containingCommand,
                                                            const game::PlayerCommandBatch&,
                                                            PlayerCommandExecutionContext&) {
  std::optional<Result> error;
  const game::EntityTemplate* et = FindOffer(player, command.lto_entity_template_id(), error);
  if (et == nullptr) return Done(*error);
  // Unlike SettleSale, this path does not look for an existing run first, and it starts no
  // follow-up offer.
  game::MarkLtoComplete(*player.Record().mutable_lto_state(), command.lto_entity_template_id(), command.did_purchase(),
                        et->components().lto(), CommandTimeOf(containingCommand));
  game::ModelEvent event;
  event.mutable_mark_lto_completed();
  player.RaiseEvent(std::move(event));
  return Done(game::PlayerCommandResultOK());
}

void MarkLTOCompleteCommand::SettleSale(Player& player, std::int32_t offerEtid, std::int32_t productEtid,
                                        const Common::DateTime& t) {
  // Zero means the sale was not made from an offer.
  if (offerEtid == 0) return;
  auto& log = Engine::Logger::Get("Vevidu.Game.MarkLTOCompleteCommand");
  std::optional<Result> error;
  const game::EntityTemplate* et = FindOffer(player, offerEtid, error);
  if (et == nullptr) {
    log.Error("A sale names an offer it cannot settle: " + error->error_message());
    return;
  }
  game::LtoStates& states = *player.Record().mutable_lto_state();
  // The entry is read again after MarkLtoEtidPurchased, so that call must leave it in the map.
  const auto found = states.find(offerEtid);
  // A run that ended unbought while its sale was under way is still the
  // run it was bought from; one that ended bought is over.
  if (found == states.end() || (found->second.marked_finished() && found->second.current_is_completed())) {
    log.Warn("The offer " + std::to_string(offerEtid) + " has no run left to buy; its sale settles nothing");
    return;
  }
  const game::LimitedTimeOfferComponent& lto = et->components().lto();
  if (!lto.lto_items().empty()) {
    // Listing the product comes before the check below, so the sale being settled counts towards
    // the full set.
    game::MarkLtoEtidPurchased(states, offerEtid, productEtid);
    const auto& bought = found->second.purchased_etids();
    for (const game::LTOItem& item : lto.lto_items()) {
      // One product still unbought keeps the run open. With items 11 and 12, selling 11 stops here
      // at 12; selling 12 later finds both listed and goes on to complete the run. An offer
      // without items skips this and completes on its first sale.
      if (std::find(bought.begin(), bought.end(), item.iap_entity_template_id()) == bought.end()) return;
    }
  }
  game::MarkLtoComplete(states, offerEtid, true, lto, t);
  game::ModelEvent event;
  event.mutable_mark_lto_completed();
  player.RaiseEvent(std::move(event));
  // Reached only when this sale completed the run, so a partly bought offer starts no follow-up;
  // zero means none is configured.
  if (lto.start_lto_on_purchase() == 0) return;
  const Result followUp = StartLTOCommand::Start(player, lto.start_lto_on_purchase(), t);
  // Start answers OK when the start rule refuses the offer, so this reports an unknown id, a
  // template that is no offer or a missing end time.
  if (!followUp.successful()) log.Error("The follow-up offer did not start: " + followUp.error_message());
}

game::PlayerCommand MarkLTOEtidPurchasedCommand::Create(std::int32_t ltoEtid, std::int32_t purchasedPackageEtid) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_mark_lto_etid_purchased();
  command.set_lto_entity_template_id(ltoEtid);
  command.set_purchased_entity_template_id(purchasedPackageEtid);
  return envelope;
}

Engine::Task<Result> MarkLTOEtidPurchasedCommand::ExecuteCommand(const game::MarkLTOEtidPurchasedCommand& command,
                                                                 Player& player, const game::PlayerCommand&,
                                                                 const game::PlayerCommandBatch&,
                                                                 PlayerCommandExecutionContext&) {
  std::optional<Result> error;
  // The lookup only validates the id. This command lists the product and stops there: even when it
  // was the last one, the run is not completed here and no event is raised.
  if (FindOffer(player, command.lto_entity_template_id(), error) == nullptr) return Done(*error);
  game::MarkLtoEtidPurchased(*player.Record().mutable_lto_state(), command.lto_entity_template_id(),
                             command.purchased_entity_template_id());
  return Done(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
