#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/explorer/ClaimPayments.h"
#include "tools/explorer/CommandListener.h"
#include "tools/explorer/GamesBots.h"
#include "tools/explorer/TierGoods.h"

namespace game {
class Player;
}

namespace Vevidu::Tools::LocalServices {
class ServiceHost;
}

namespace Vevidu::Tools::Explorer {

// The ends the local services say the player earned, held against what the walk saw pay them: every ended
// event, daily or weekly board, ranking challenge day and week and team event the player scored in, whose final
// place takes a tier with goods, is paid once the game has had a lobby visit after its end while the client could
// still claim it. It is paid when its payer credited the goods of that tier (or the services refused its claim
// for good), never by the record's mark alone; a credit of another tier is a wrong tier, and so is a credit for an
// end whose place takes none. The place is the
// services' final standing with the game's own bots counted as the game counts them, and the tiers are the ones
// the game pays from: the content's for the boards and the score events, the services' for the rest. Where no
// command pays an end wrongly but none pays it at all (a cycle that never moves on, a mark dropped unpaid), only
// the services' own records of who scored show what was owed.
class OwedEnds : public CommandListener {
 public:
  enum class Kind { Event, DailyBoard, WeeklyBoard, RankingDay, RankingWeek };
  struct Tier {
    std::string Name;  // "the tier of ranks 2 to 10"
    TierGoods Goods;
  };
  // One end the services say the player earned. Times in Unix seconds of the services' clock.
  struct Earned {
    Kind What = Kind::Event;
    std::int64_t EventId = 0;
    std::string Name;  // the event's template name
    std::int64_t Score = 0;
    std::int64_t EndsOn = 0;
    std::int64_t ClaimableUntil = 0;
    std::vector<Tier> Tiers;  // the tiers the game pays it from, in its order
    int OwedTier = -1;        // the one its final place takes, -1 for none
    std::string BoardType;    // a board's type as its cycle names it ("Wins")
    std::int64_t WeekId = 0;  // a ranking challenge day's week, 0 when the services hold none for the player
    int DayIndex = -1;
    const Tier* Owed() const;
  };
  // The board types of the daily and the weekly cycle, in the content's order.
  struct Cycles {
    std::vector<std::string> Daily;
    std::vector<std::string> Weekly;
  };
  struct Held {
    int Owed = 0;  // ends due that the services say the player earned
    int Paid = 0;
    std::vector<std::string> Losses;      // one a lost end: the event, its end and its owed tier
    std::vector<std::string> WrongTiers;  // one an end paid another tier: the event, the tier owed, the tier paid
  };
  using Payments = std::map<std::int64_t, ClaimPayments::EndPayment>;

  // `sawEveryBoot`: false after a kill, whose earlier process may have settled what this one never saw.
  explicit OwedEnds(bool sawEveryBoot = true) : sawEveryBoot_(sawEveryBoot) {}

  // A board's scope names its type after "Daily" ("DailyWins"), whether its cycle is daily or weekly.
  static bool IsBoardScope(std::string_view scopeType);
  // What the services hold of the player's ends at `now`, with the tiers the game pays from and the player
  // placed among the game's own bots.
  static std::vector<Earned> Read(LocalServices::ServiceHost& services, std::int64_t playerId, std::int64_t now,
                                  const GamesBots& bots);
  static Cycles ReadCycles();

  // The game rests in the lobby at `now`: the earned ends that lay behind an earlier rest, against the record
  // and what the walk saw pay them. An end whose mark went unpaid (a board's entry, a team event's, a week the
  // record never held, a board its cycle never took up), or that was left unpaid past its claim window, is lost
  // at once; one the record still holds payable is lost only at the walk's end (`walksEnd`), as a later visit
  // may pay it.
  Held Hold(const std::vector<Earned>& earned, const Cycles& cycles, const game::Player& record,
            const Payments& payments, std::int64_t now, bool walksEnd);
  // The same at the services' own time, with what they and the content hold now.
  Held Hold(LocalServices::ServiceHost& services, const game::Player& record, const Payments& payments, bool walksEnd);

  // The bots a settling command takes out of the record are noted as it starts.
  void Starts(const game::PlayerCommand& command, const Game::Player& player) override;
  void Heard(const game::PlayerCommand&, const game::PlayerCommandResult&, const Game::Player&) override {}

 private:
  struct Verdict {
    bool Owed = true;  // false for a board its cycle never took up, which the game does not pay
    bool StillPayable = false;
    std::string Why;        // why it is unpaid, "" when paid
    std::string WrongTier;  // the tier paid instead of the owed one, "" for none
  };
  Verdict Judge(const Earned& end, const Cycles& cycles, const game::Player& record, const Payments& payments) const;
  Verdict ByPayment(const Earned& end, const ClaimPayments::EndPayment& payment) const;
  // What a payer credited for an end whose place takes no tier with goods: "" for nothing.
  static std::string PaidWhereNoneIsOwed(const Earned& end, const Payments& payments);
  Verdict ByTheRecord(const Earned& end, const Cycles& cycles, const game::Player& record,
                      const Payments& payments) const;
  Verdict JudgeBoard(const Earned& end, const Cycles& cycles, const game::Player& record,
                     const Payments& payments) const;
  // A rest after the end and inside its window: the game had a visit to pay it.
  bool HadAVisitToPay(const Earned& end) const;
  // The record keeps a mark of the event that its payer pays by (a team event's, a score event's state).
  static bool MarksTheEvent(const game::Player& record, std::int64_t eventId);
  // The marks, boards' entries and weeks the record held at a rest, for ends whose mark goes once settled.
  void Note(const game::Player& record);

  bool sawEveryBoot_;
  std::vector<std::int64_t> rests_;
  GamesBots bots_;
  std::set<std::int64_t> boardsJoined_;
  std::set<std::int64_t> weeksOpened_;
  std::set<std::int64_t> marksSeen_;
};

}  // namespace Vevidu::Tools::Explorer
