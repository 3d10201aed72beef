/*
 * Keeps two parallel arrays, types and record pointers, where a null pointer marks a slot whose
 * record the maker can still fill. Lookups turn a type into an index. Find and iteration then go
 * through one path that makes a missing record and stores its pointer, while totals, uniques and
 * copies ask the maker first and leave the slot null where they can. Because that caching happens
 * in const methods, reading a map can change its internal state.
 */
#include "match/rules/ScoreMap.h"

#include <cstddef>
#include <optional>
#include <utility>

#include <google/protobuf/arena.h>

#include "schema/game/match/PlayerTurnScore.h"

namespace Vevidu::Game {

// The arena with its first block beside it: a hand's records with their
// cards and hands (about 4 KB) need no block of their own.
struct ScoreMap::Storage {
  static constexpr std::size_t kFirstBlockSize = std::size_t{6} * 1024;

  Storage() : arena(Options(firstBlock)) {}

  static google::protobuf::ArenaOptions Options(char* block) {
    google::protobuf::ArenaOptions options;
    options.initial_block = block;
    options.initial_block_size = kFirstBlockSize;
    return options;
  }

  // Declared before the arena so that it is destroyed after it, as the arena uses this block until
  // its own destructor ends. Its address must not change either, which is why the map holds
  // Storage through a pointer and moves only that.
  alignas(std::max_align_t) char firstBlock[kFirstBlockSize];
  google::protobuf::Arena arena;
};

ScoreMap::ScoreMap() = default;

ScoreMap::ScoreMap(const Types& types, std::unique_ptr<const RecordMaker> maker)
    : types_(types), scores_(types.size(), nullptr), maker_(std::move(maker)) {}

ScoreMap::~ScoreMap() = default;

// A moved-from map is empty: its records went with the storage they live in.
ScoreMap::ScoreMap(ScoreMap&& other) noexcept
    : types_(std::move(other.types_)),
      scores_(std::move(other.scores_)),
      storage_(std::move(other.storage_)),
      maker_(std::move(other.maker_)) {
  other.types_.clear();
  other.scores_.clear();
}

ScoreMap& ScoreMap::operator=(ScoreMap&& other) noexcept {
  if (this != &other) {
    types_ = std::move(other.types_);
    scores_ = std::move(other.scores_);
    storage_ = std::move(other.storage_);
    maker_ = std::move(other.maker_);
    other.types_.clear();
    other.scores_.clear();
  }
  return *this;
}

// Iterating makes every record `other` still lacks, so the copy holds full records in its own
// arena and needs no maker.
ScoreMap::ScoreMap(const ScoreMap& other) {
  for (const game::PlayerTurnScore& score : other) Add(score);
}

ScoreMap& ScoreMap::operator=(const ScoreMap& other) {
  if (this != &other) {
    ScoreMap copy(other);
    *this = std::move(copy);
  }
  return *this;
}

bool ScoreMap::Add(const game::PlayerTurnScore& score) {
  game::PlayerTurnScore* added = Emplace(score.type());
  if (added == nullptr) return false;
  *added = score;
  return true;
}

game::PlayerTurnScore* ScoreMap::Emplace(game::ScoreType type) {
  if (Contains(type)) return nullptr;
  // Both arrays grow together to keep their indexes matched. On a map built with three types, the
  // added slot gets index 3 and a record at once, so the maker is never asked for an index it
  // doesn't know.
  types_.push_back(type);
  scores_.push_back(nullptr);
  game::PlayerTurnScore* score = NewRecord(type);
  scores_.back() = score;
  return score;
}

const game::PlayerTurnScore* ScoreMap::Find(game::ScoreType type) const {
  const int index = IndexOf(type);
  return index < 0 ? nullptr : RecordAt(static_cast<std::size_t>(index));
}

game::PlayerTurnScore* ScoreMap::Find(game::ScoreType type) {
  const int index = IndexOf(type);
  return index < 0 ? nullptr : RecordAt(static_cast<std::size_t>(index));
}

std::optional<std::int32_t> ScoreMap::Total(game::ScoreType type) const {
  const int index = IndexOf(type);
  if (index < 0) return std::nullopt;
  const auto at = static_cast<std::size_t>(index);
  // A made record may have been changed since; it is the one that counts.
  if (scores_[at] != nullptr) return game::TotalScore(*scores_[at]);
  return maker_->Total(at);
}

ScoreMap::CardUniques ScoreMap::Uniques(game::ScoreType type) const {
  const int index = IndexOf(type);
  if (index < 0) return {};
  const auto at = static_cast<std::size_t>(index);
  if (scores_[at] == nullptr) {
    // An empty optional falls through to RecordAt, which makes and keeps the record.
    if (std::optional<CardUniques> planned = maker_->Uniques(at)) return *std::move(planned);
  }
  CardUniques uniques;
  for (const game::Card& card : RecordAt(at)->cards()) uniques.push_back(card.unique());
  return uniques;
}

bool ScoreMap::CopyRecord(game::ScoreType type, game::PlayerTurnScore& into) const {
  const int index = IndexOf(type);
  if (index < 0) return false;
  const auto at = static_cast<std::size_t>(index);
  if (scores_[at] != nullptr) {
    into = *scores_[at];
  } else {
    // Makers may append to repeated fields, so cards left in `into` would otherwise end up in the
    // result.
    into.Clear();
    into.set_type(type);
    maker_->Make(at, into);
  }
  return true;
}

ScoreMap::const_iterator ScoreMap::begin() const {
  // The iterator dereferences the stored pointers directly, so none may be null by the time it is
  // handed out.
  for (std::size_t i = 0; i < scores_.size(); ++i) RecordAt(i);
  return const_iterator(scores_.begin());
}

int ScoreMap::IndexOf(game::ScoreType type) const {
  for (std::size_t i = 0; i < types_.size(); ++i) {
    if (types_[i] == type) return static_cast<int>(i);
  }
  return -1;
}

game::PlayerTurnScore* ScoreMap::RecordAt(std::size_t index) const {
  if (scores_[index] == nullptr) {
    game::PlayerTurnScore* score = NewRecord(types_[index]);
    // The pointer is stored only after Make returns, so a half-filled record is never visible as
    // made.
    maker_->Make(index, *score);
    scores_[index] = score;
  }
  return scores_[index];
}

game::PlayerTurnScore* ScoreMap::NewRecord(game::ScoreType type) const {
  if (!storage_) storage_ = std::make_unique<Storage>();
  game::PlayerTurnScore* score = google::protobuf::Arena::CreateMessage<game::PlayerTurnScore>(&storage_->arena);
  score->set_type(type);
  return score;
}

}  // namespace Vevidu::Game
