/*
 * Gives record tests a player, a requirement manager and a clock whose answers are fixed by the
 * test. The fixture loads a content pack and installs these objects as the current player's
 * services for as long as it lives, so code that fetches its services globally reaches them. The
 * fakes also write down the questions they are asked, which lets a test check the arguments and
 * the number of calls as well as the result.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentServices.h"
#include "content/CurrentPlayer.h"
#include "content/EntityTemplateManager.h"
#include "content/FakeGameTime.h"
#include "content/IPlayer.h"
#include "content/IRequirementManager.h"
#include "content/TestContentManager.h"
#include "engine/core/TestLogSink.h"

namespace Vevidu::Game {

// A requirement manager for record tests: a requirement passes unless its
// `check_subject` has been marked failing. Records who was asked and when.
class SubjectRequirementManager : public IRequirementManager {
 public:
  // A mark stays for the life of the manager; marking a subject twice changes nothing.
  void Fail(const std::string& subject) { failing_.insert(subject); }

  std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const game::Requirement&, const Common::DateTime&,
                                                                 IGetRequirementsValue&) override {
    return std::nullopt;
  }
  RequirementResult CheckRequirements(const RequirementList& requirements, IGetRequirementsValue& provider,
                                      const Common::DateTime& currentTime) override {
    // Noted before any check, so every call leaves one entry in both lists, even with no
    // requirements or with a failure. Entries at the same index belong to the same call.
    Providers.push_back(&provider);
    Times.push_back(currentTime);
    // The first failing requirement in list order ends the check, and the result is given its
    // address in the caller's list. With subjects a, b and c and b marked failing, b is reported
    // and c isn't looked at. An empty list passes.
    for (const game::Requirement& requirement : requirements) {
      if (failing_.count(requirement.check_subject()) != 0) return RequirementResult::Failure(&requirement);
    }
    return RequirementResult::Success();
  }

  // A list of one requirement per subject.
  static RequirementList With(std::initializer_list<std::string> subjects) {
    RequirementList requirements;
    for (const std::string& subject : subjects) requirements.Add()->set_check_subject(subject);
    return requirements;
  }

  // Kept as plain pointers so that a test can compare them with the address of its player.
  std::vector<IGetRequirementsValue*> Providers;
  std::vector<Common::DateTime> Times;

 private:
  std::set<std::string> failing_;
};

// A player for record tests: a record of its own, lookups through a template
// manager, and conversion offers set by hand per resource and amount.
class RecordsTestPlayer : public IPlayer {
 public:
  // The arguments of one GetResourceOffer call.
  struct OfferRequest {
    std::int32_t resourceDesired;
    std::int32_t amountDesired;
    Common::DateTime time;
    std::int32_t currencyToUse;
  };

  explicit RecordsTestPlayer(EntityTemplateManager& templates) : templates_(templates) {}

  // The offer answers just this pair of resource and amount: one set for 50 isn't found when 500
  // is asked for. Setting the same pair again replaces the earlier offer.
  void SetOffer(std::int32_t resource, std::int32_t amount, ResourceConversionOffer offer) {
    offers_[{resource, amount}] = offer;
  }
  std::vector<OfferRequest> OfferRequests;

  game::Player& Record() override { return record_; }
  // Throws so that an unplanned draw breaks the test instead of feeding it a made-up value.
  RandomManager& Random() override { throw std::logic_error("Record tests draw no random numbers"); }
  Common::DateTime CommandTime() const override { return {}; }
  std::optional<ResourceConversionOffer> GetResourceOffer(std::int32_t resourceDesired, std::int32_t amountDesired,
                                                          const Common::DateTime& time,
                                                          std::int32_t currencyToUse) override {
    // Recorded before the search, so requests that find no offer are listed too. Time and currency
    // are recorded but play no part in the search.
    OfferRequests.push_back({resourceDesired, amountDesired, time, currencyToUse});
    const auto found = offers_.find({resourceDesired, amountDesired});
    if (found == offers_.end()) return std::nullopt;
    return found->second;
  }

  std::int32_t GetCurrentRequirementsValue(const game::Requirement&, const Common::DateTime&) override { return 0; }
  const game::EntityTemplate* GetEntityTemplateById(std::int32_t etid) override {
    return templates_.GetEntityTemplateById(etid);
  }
  const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(const std::string& etname) override {
    return templates_.GetEntityTemplateByNameThisIsExpensive(etname);
  }
  bool EntityTemplateExists(const std::string& etname) override { return templates_.EntityTemplateExists(etname); }
  std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag tag, bool includeAbstract) override {
    return templates_.GetEntityTemplatesByTag(tag, includeAbstract);
  }
  // The instance is created against this player's own record.
  game::EntityInstance CreateEntityInstance(std::int32_t etid) override {
    return templates_.CreateEntityInstance(templates_.GetEntityTemplateById(etid), record_);
  }

 private:
  // Not owned: the manager must outlive the player.
  EntityTemplateManager& templates_;
  game::Player record_;
  std::map<std::pair<std::int32_t, std::int32_t>, ResourceConversionOffer> offers_;
};

// Content of a test pack, loaded and installed as the current player's, with
// that player, a requirement manager and a game clock at a fixed time.
class RecordsTestFixture {
 public:
  // The one instant that the clock is set to, so tests can compare recorded times with it.
  static Common::DateTime Now() { return Common::DateTime(2024, 5, 6, 7, 8, 9, Common::DateTimeKind::Utc); }

  // A pack of one template: a pack needs one to carry an index.
  static TestContentPack MinimalPack() {
    TestContentPack pack;
    pack.Add(1, "e_placeholder");
    return pack;
  }

  // The body runs once all members exist, so the requirement manager is registered while
  // servicesScope_ is already open.
  explicit RecordsTestFixture(const TestContentPack& pack = MinimalPack()) : content_(pack) {
    ContentServices::SetRequirements(&requirements_);
  }

  EntityTemplateManager& Templates() { return content_.Manager(); }
  RecordsTestPlayer& Player() { return player_; }
  SubjectRequirementManager& Requirements() { return requirements_; }
  Engine::TestLogSink& Log() { return log_; }

 private:
  // The order of these members matters. The player needs the manager of content_, and the scopes
  // hold addresses of members above them; as members are destroyed from the last to the first, the
  // scopes end before the objects they point to are gone.
  TestContentManager content_;
  RecordsTestPlayer player_{content_.Manager()};
  SubjectRequirementManager requirements_;
  CurrentPlayer::Scope templatesScope_{&content_.Manager()};
  CurrentPlayer::PlayerScope playerScope_{&player_};
  ContentServices::Scope servicesScope_;
  FakeGameTime clock_{Now(), Now()};
  Engine::TestLogSink log_;
};

}  // namespace Vevidu::Game
