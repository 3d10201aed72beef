#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/commands/commands.pb.h"
#include "tools/explorer/CommandListener.h"
#include "tools/explorer/TierGoods.h"

namespace game {
class Player;
}

namespace Vevidu::Game {
class Player;
}

namespace Vevidu::Tools::Explorer {

// The claims the record settles held against the goods of the command that
// settled them, as the simulation manager runs each command: an event's
// threshold tier and end reward, a league season, a ranking challenge's day
// and week, a daily or weekly board. A claim the record marks settled is paid
// when its own claim command settled it and the goods its tier, season or day
// names reached the wallet (each resource it grants raised by the command's
// result by as much, or as much as fit below the resource's cap; a command
// without grants owes nothing, and an end collect, whose envelope names none,
// owes the tier the content gives its place); a marker set otherwise is a
// loss, and a claim command that credits the wallet for a claim already
// settled is a double, even when the credit met a full balance and raised it
// by nothing.
// Each command is held against the record as it started, on every manager
// the game makes (a boot after a restart or a kill settles claims too).
// Each command keeps its own marker, so beside them an ended event's end is
// held once whatever pays it (the rewards dialog's end claim, a score event's
// or a board's collect, a ranking challenge's day or week): a command that
// raises a resource for the end of an event that another command paid, or
// that the record held settled, is a double.
class ClaimPayments : public CommandListener {
 public:
  // The daily event that a ranking challenge's week names by its day index, as the game lists the week's days;
  // none when it does not know it.
  using DayEventOf = std::function<std::optional<std::int64_t>(std::int64_t weeklyEventId, int dayIndex)>;

  ClaimPayments() = default;
  explicit ClaimPayments(DayEventOf dayEvent) : dayEvent_(std::move(dayEvent)) {}

  struct Finding {
    enum class Kind { Unpaid, PaidTwice };
    Kind What;
    std::string Text;
    bool operator==(const Finding&) const = default;
  };
  // The claims a record holds settled, each by its name ("league season 3").
  using Settled = std::set<std::string>;
  // The resources, by template id, whose plain balance stands at its cap.
  using Capped = std::set<std::int32_t>;

  static Settled Read(const game::Player& record);
  // The wallet resources of the record at their cap, as the game's content bounds them.
  static Capped AtTheirCap(const game::Player& record);
  // What one command did to the settled claims, from `before` to `after`, against its result. A grant to a
  // resource left at its cap (`capped`) owes no more than what fit: the wallet clamps every credit to it.
  static std::vector<Finding> Held(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                                   const Settled& before, const Settled& after, const Capped& capped = {});

  void Starts(const game::PlayerCommand& command, const Game::Player& player) override;
  void Heard(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
             const Game::Player& player) override;
  const std::vector<Finding>& Findings() const { return findings_; }
  // The claims their own commands settled while followed, found or not, by kind ("league season settled by its
  // command", ...).
  const std::map<std::string, int>& SettledSeen() const { return settledSeen_; }
  // How an ended event's end was seen settled.
  struct EndPayment {
    enum class How {
      Credited,                // by its paying command, with what that credited (nothing, at times)
      RefusedForGood,          // the services refused its claim for good, and the game let its mark go
      SettledBeforeFollowing,  // the record held it settled when the walk first followed the player
      MarkedAlone,             // the record came to hold it settled with no paying command seen
    };
    How Seen = How::Credited;
    std::string By;  // the command, or the record
    TierGoods::Credit Credited;
    bool CreditedAny = false;  // a resource rose, or a credit met a full balance
  };
  // The events whose end the player's commands were seen paying or its record held settled while followed, with
  // how each was seen settled, by event.
  std::map<std::int64_t, EndPayment> EndPaymentsOf(std::int64_t playerId) const;

 private:
  // The ended event whose end the command pays, if it pays one.
  std::optional<std::int64_t> EndPaidBy(const game::PlayerCommand& command) const;
  // Takes the ends the record holds settled as paid, by the record, unless a command seen paid them.
  void NoteEndsSettled(const game::Player& record);
  // A command that paid an end paid before; its own claim's double, already found, is not found again.
  void HoldTheEnd(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                  const game::Player& record, const Capped& capped, bool doubleFound);

  DayEventOf dayEvent_;
  // By player and ended event: what paid its end.
  std::map<std::pair<std::int64_t, std::int64_t>, EndPayment> endsPaid_;
  std::set<std::int64_t> playersSeen_;
  const Game::Player* startedOn_ = nullptr;
  Settled started_;  // what the running command's player held settled as it started
  std::vector<Finding> findings_;
  std::map<std::string, int> settledSeen_;
};

}  // namespace Vevidu::Tools::Explorer
