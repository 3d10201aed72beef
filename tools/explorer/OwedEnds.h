#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace game {
class Player;
}

namespace Vevidu::Tools::LocalServices {
class ServiceHost;
}

namespace Vevidu::Tools::Explorer {

// The ends the local services say the player earned, held against the record: every ended event, daily or
// weekly board, ranking challenge day and week and team event the player scored in, whose rank takes a tier
// with goods, is paid once the game has had a lobby visit after its end, as long as the client can still
// claim it. Where no command pays an end wrongly but none pays it at all (a cycle that never moves on, a mark
// dropped unpaid), only the services' own records of who scored show what was owed.
class OwedEnds {
 public:
  enum class Kind { Event, DailyBoard, WeeklyBoard, RankingDay, RankingWeek };
  // One end the services say the player earned. Times in Unix seconds of the services' clock.
  struct Earned {
    Kind What = Kind::Event;
    std::int64_t EventId = 0;
    std::string Name;  // the event's template name
    std::int64_t Score = 0;
    std::int64_t EndsOn = 0;
    std::int64_t ClaimableUntil = 0;
    std::string Tier;         // the tier its rank takes ("ranks 1-9"), "" for none with goods
    std::string BoardType;    // a board's type as its cycle names it ("Wins")
    std::int64_t WeekId = 0;  // a ranking challenge day's week, 0 when the services hold none for the player
    int DayIndex = -1;
  };
  // The board types of the daily and the weekly cycle, in the content's order.
  struct Cycles {
    std::vector<std::string> Daily;
    std::vector<std::string> Weekly;
  };
  struct Held {
    int Owed = 0;  // ends due and inside their window that the services say the player earned
    int Paid = 0;
    std::vector<std::string> Losses;  // one a lost end: the event, its end and its owed tier
  };

  // `sawEveryBoot`: false after a kill, whose earlier process may have settled what this one never saw.
  explicit OwedEnds(bool sawEveryBoot = true) : sawEveryBoot_(sawEveryBoot) {}

  // What the services hold of the player's ends at `now`, with the content's tiers and cycles.
  static std::vector<Earned> Read(LocalServices::ServiceHost& services, std::int64_t playerId, std::int64_t now);
  static Cycles ReadCycles();

  // The game rests in the lobby at `now`: the earned ends that lay behind an earlier rest, inside their window,
  // against the record and the ends the commands were seen paying. An end whose mark went unpaid (a board's
  // entry, a team event's, a week the record never held, a board its cycle never took up) is lost at once; one
  // the record still holds payable is lost only at the walk's end (`walksEnd`), as a later visit may pay it.
  Held Hold(const std::vector<Earned>& earned, const Cycles& cycles, const game::Player& record,
            const std::set<std::int64_t>& paidByCommands, std::int64_t now, bool walksEnd);
  // The same at the services' own time, with what they and the content hold now.
  Held Hold(LocalServices::ServiceHost& services, const game::Player& record,
            const std::set<std::int64_t>& paidByCommands, bool walksEnd);

 private:
  struct Verdict {
    bool Owed = true;  // false for a board its cycle never took up, which the game does not pay
    bool StillPayable = false;
    std::string Why;  // why it is unpaid, "" when paid
  };
  Verdict Judge(const Earned& end, const Cycles& cycles, const game::Player& record,
                const std::set<std::int64_t>& paidByCommands) const;
  Verdict JudgeBoard(const Earned& end, const Cycles& cycles, const game::Player& record,
                     const std::set<std::int64_t>& paidByCommands) const;
  // The record keeps a mark of the event that its payer pays by (a team event's, a score event's state).
  static bool MarksTheEvent(const game::Player& record, std::int64_t eventId);
  // The marks, boards' entries and weeks the record held at a rest, for ends whose mark goes once settled.
  void Note(const game::Player& record);

  bool sawEveryBoot_;
  std::int64_t lastRest_ = -1;
  std::set<std::int64_t> boardsJoined_;
  std::set<std::int64_t> weeksOpened_;
  std::set<std::int64_t> marksSeen_;
};

}  // namespace Vevidu::Tools::Explorer
