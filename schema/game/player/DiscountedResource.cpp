/*
 * Keeps timed percentage discounts for all resources in one shared list and answers which of them
 * run. Granting drops lapsed entries, then shifts the expiries of the same resource so that
 * stronger discounts run before weaker ones. Only end times are stored, so a discount still
 * waiting in the queue already counts as running for both getters, and the highest percentage is
 * the one in effect.
 */
#include "schema/game/player/DiscountedResource.h"

#include <algorithm>

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;

namespace {

// Strict: a discount that expires exactly at `gameTime` has lapsed.
bool IsRunning(const DiscountedResource& discount, DateTime gameTime) {
  return ToDateTime(discount.expires_at()) > gameTime;
}

}  // namespace

void GrantResourceDiscount(ResourceDiscounts& discounts, std::int32_t entityTemplateId, std::int32_t percentage,
                           std::int32_t expiringSeconds, DateTime commandTime, DateTime gameTime) {
  if (expiringSeconds <= 0) return;
  // Erasing comes before the pointers below are collected, because it moves and deletes the
  // elements they would point at.
  discounts.erase(std::remove_if(discounts.begin(), discounts.end(),
                                 [gameTime](const DiscountedResource& d) { return !IsRunning(d, gameTime); }),
                  discounts.end());

  std::vector<DiscountedResource*> queue;
  for (DiscountedResource& discount : discounts) {
    if (discount.entity_template_id() == entityTemplateId) queue.push_back(&discount);
  }
  // Equal percentages keep the order they were granted in.
  std::stable_sort(queue.begin(), queue.end(), [](const DiscountedResource* a, const DiscountedResource* b) {
    return a->discount_percentage() > b->discount_percentage();
  });
  DateTime start = commandTime;
  // Example: 30% ends at 100 s and 10% at 150 s. Granting 20% for 60 s sets `start` to 100, ends
  // the new one at 160 and moves the 10% to 210, which keeps its 50 s.
  for (DiscountedResource* discount : queue) {
    if (discount->discount_percentage() < percentage) {
      *discount->mutable_expires_at() = ToTimestamp(ToDateTime(discount->expires_at()).AddSeconds(expiringSeconds));
    } else {
      start = ToDateTime(discount->expires_at());
    }
  }

  DiscountedResource& added = *discounts.Add();
  added.set_entity_template_id(entityTemplateId);
  added.set_discount_percentage(percentage);
  *added.mutable_expires_at() = ToTimestamp(start.AddSeconds(expiringSeconds));
}

std::int32_t GetResourceDiscount(const ResourceDiscounts& discounts, std::int32_t entityTemplateId, DateTime gameTime) {
  std::int32_t highest = 0;
  bool any = false;
  for (const DiscountedResource& discount : discounts) {
    if (discount.entity_template_id() != entityTemplateId || !IsRunning(discount, gameTime)) continue;
    // The first match is taken as it is, so a negative percentage is not hidden by the initial 0.
    highest = any ? std::max(highest, discount.discount_percentage()) : discount.discount_percentage();
    any = true;
  }
  return highest;
}

std::vector<const DiscountedResource*> GetResourceDiscounts(const ResourceDiscounts& discounts,
                                                            std::int32_t entityTemplateId, DateTime gameTime) {
  std::vector<const DiscountedResource*> running;
  for (const DiscountedResource& discount : discounts) {
    if (discount.entity_template_id() == entityTemplateId && IsRunning(discount, gameTime)) {
      // The pointers refer into `discounts` and hold only until that list changes.
      running.push_back(&discount);
    }
  }
  std::stable_sort(running.begin(), running.end(), [](const DiscountedResource* a, const DiscountedResource* b) {
    if (a->discount_percentage() != b->discount_percentage()) {
      return a->discount_percentage() > b->discount_percentage();
    }
    return ToDateTime(a->expires_at()) < ToDateTime(b->expires_at());
  });
  return running;
}

}  // namespace game
