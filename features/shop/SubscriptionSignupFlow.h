#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// The one way into the subscription offer: checks the store can sell it,
// keeps the ad bar out of the way, opens a sign-up dialog and, once signed
// up, announces it. Answers whether the player subscribed.
class SubscriptionSignupFlow {
 public:
  static constexpr int BannerMultiplier = 7;
  static constexpr const char* DeclineFlag = "subscription_offer_decline";
  static constexpr const char* SecondOfferExperiment = "subscription_second_offer_variant_01";

  // The offer after a decline runs only while this is on.
  static bool SecondOfferEnabled;

  // `forceEntityTemplate` names one plan to offer alone; empty offers the three plans.
  static Engine::Task<bool> Begin(bool wasInterstitial, std::string forceEntityTemplate);
  static Engine::Task<bool> DoSecondOfferIfRequired(bool wasInterstitial, bool didAccept);
  static void GetOfferEntityTemplates(const game::EntityTemplate*& weeklyEt, const game::EntityTemplate*& monthlyEt,
                                      const game::EntityTemplate*& annualEt, int& bannerMult);
};

}  // namespace Vevidu::Game
