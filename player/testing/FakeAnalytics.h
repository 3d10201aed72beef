/*
 * Keeps what the tested code reports to analytics in public lists, in call order, for the test to
 * compare afterwards. The logging overrides turn their arguments into plain records, while the
 * match query notes which match was asked about and answers with properties the test sets
 * beforehand. Nothing here clears the lists, so they grow over the life of the fake.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "content/grants/GrantContext.h"
#include "player/ports/IAnalyticsManager.h"

namespace Vevidu::Game {

// Records every resource change and revenue it is told of; answers
// `MatchProperties` for every match and keeps the matches it was asked about.
// Use it where a test checks what reaches analytics.
class FakeAnalytics : public IAnalyticsManager {
 public:
  // Filled by position in LogResourceChanged, so the field order must follow the braces there;
  // swapping two of the int32 fields would still compile.
  struct Change {
    std::int32_t EntityTemplateId;
    std::int32_t NewVal;
    std::int32_t Delta;
    GrantContextType Context;
    bool IsExpiring;
    // The grant's `additional_source`, empty without one.
    std::string Source;
  };

  void LogResourceChanged(std::int32_t entityTemplateId, std::int32_t newVal, std::int32_t delta,
                          const GrantContext& grantContext, bool isExpiring) override {
    const auto& properties = grantContext.GetAdditionalStatsProperties();
    const auto source = properties.find(StatsProp::additional_source);
    // The property is a variant: a source that holds something other than a string gives null here
    // and is recorded as empty, just like a missing one.
    const std::string* text = source != properties.end() ? std::get_if<std::string>(&source->second) : nullptr;
    Changes.push_back(
        {entityTemplateId, newVal, delta, grantContext.grantContextType(), isExpiring, text ? *text : std::string()});
  }

  void LogRevenue(const std::string& productId, double amount, std::int32_t quantity) override {
    Revenues.push_back({productId, amount, quantity});
  }

  void LogSubscriptionBegin(const std::string& productId, std::int32_t msrpPennies, std::int32_t durationDays,
                            std::int32_t freeDays) override {
    SubscriptionsBegun.push_back({productId, msrpPennies, durationDays, freeDays});
  }

  StatsProperties GetMatchProperties(const Services::Social::Match& match) override {
    // Only the address is kept, so a test may read through it only while the match still exists.
    MatchesAsked.push_back(&match);
    return MatchProperties;
  }

  struct Revenue {
    std::string ProductId;
    double Amount;
    std::int32_t Quantity;
  };

  struct SubscriptionBegin {
    std::string ProductId;
    std::int32_t MsrpPennies;
    std::int32_t DurationDays;
    std::int32_t FreeDays;
    // Compares all four fields, so a test can check a whole record at once.
    bool operator==(const SubscriptionBegin&) const = default;
  };

  std::vector<Change> Changes;
  std::vector<SubscriptionBegin> SubscriptionsBegun;
  std::vector<Revenue> Revenues;
  StatsProperties MatchProperties;
  std::vector<const Services::Social::Match*> MatchesAsked;
};

}  // namespace Vevidu::Game
