#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include <boost/container/small_vector.hpp>
#include <boost/iterator/indirect_iterator.hpp>

#include "game/match/content_match_tuning.pb.h"

namespace google::protobuf {
class Arena;
}

namespace Vevidu::Game {

// Slot records keyed by their `type`, iterated in the order they were added:
// the evaluation of a hand adds its slots in a fixed order that the bots walk.
// Each type is held at most once; adding a type again keeps the first record.
// A map may hold slots whose records a maker makes when one is first read
// (found or iterated), so a caller that asks only which slots are held makes
// none. The records live in one arena of the map's own, made with the first
// record, and stay at their address for the life of the map. Main thread only.
class ScoreMap {
  // The thirteen slots of a scorecard fit without a further allocation.
  using Records = boost::container::small_vector<game::PlayerTurnScore*, 13>;

 public:
  using const_iterator = boost::indirect_iterator<Records::const_iterator, const game::PlayerTurnScore>;

  using Types = boost::container::small_vector<game::ScoreType, 13>;
  // A slot scores five cards at most.
  using CardUniques = boost::container::small_vector<std::int32_t, 5>;

  // Makes the records of the slots a map holds and has not made yet.
  class RecordMaker {
   public:
    virtual ~RecordMaker() = default;
    // Fills `score` (its type already set) as the record of the map's `index`th slot.
    virtual void Make(std::size_t index, game::PlayerTurnScore& score) const = 0;
    // game::TotalScore of the record Make would fill, without making it.
    virtual std::int32_t Total(std::size_t index) const = 0;
    // The `unique` of each card Make would put in the record's own cards, in
    // their order; none when the maker cannot tell without making the record.
    virtual std::optional<CardUniques> Uniques(std::size_t /*index*/) const { return std::nullopt; }
  };

  ScoreMap();
  // The slots `types`, each once, whose records `maker` makes.
  ScoreMap(const Types& types, std::unique_ptr<const RecordMaker> maker);
  ~ScoreMap();
  ScoreMap(ScoreMap&& other) noexcept;
  ScoreMap& operator=(ScoreMap&& other) noexcept;
  ScoreMap(const ScoreMap& other);
  ScoreMap& operator=(const ScoreMap& other);

  // False, leaving the map as it was, when the type is already held.
  bool Add(const game::PlayerTurnScore& score);
  // An empty record of the type, for the caller to fill; null, leaving the
  // map as it was, when the type is already held.
  game::PlayerTurnScore* Emplace(game::ScoreType type);

  // Null when the type is not held.
  const game::PlayerTurnScore* Find(game::ScoreType type) const;
  game::PlayerTurnScore* Find(game::ScoreType type);
  bool Contains(game::ScoreType type) const { return IndexOf(type) >= 0; }
  // game::TotalScore of the type's record, which it does not make; none when
  // the type is not held.
  std::optional<std::int32_t> Total(game::ScoreType type) const;
  // The `unique` of each of the record's own cards (its bonus's apart), without
  // making the record; empty when the type is not held.
  CardUniques Uniques(game::ScoreType type) const;
  // The type's record written into `into` rather than kept in the map: a
  // made record is copied, else the maker fills `into` itself. False, with
  // `into` untouched, when the type is not held.
  bool CopyRecord(game::ScoreType type, game::PlayerTurnScore& into) const;

  // The held types in the map's order; reading them makes no record, so a
  // caller can pick the slots it wants and find only those.
  const Types& types() const { return types_; }
  std::size_t size() const { return types_.size(); }
  bool empty() const { return types_.empty(); }
  const_iterator begin() const;
  const_iterator end() const { return const_iterator(scores_.end()); }

 private:
  struct Storage;

  int IndexOf(game::ScoreType type) const;
  game::PlayerTurnScore* RecordAt(std::size_t index) const;
  game::PlayerTurnScore* NewRecord(game::ScoreType type) const;

  Types types_;
  // Null where the maker has not made the record yet.
  mutable Records scores_;
  mutable std::unique_ptr<Storage> storage_;
  std::unique_ptr<const RecordMaker> maker_;
};

}  // namespace Vevidu::Game
