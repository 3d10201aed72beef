/*
 * Builds the two blanket answers to a consent form, all ones or all zeros, in strings as long as
 * the purpose and vendor counts. AcceptAll and RefuseAll share Uniform for the bit strings and
 * differ in which part of the Additional Consent string takes the provider ids.
 */
#include "platform/consent/ConsentChoices.h"

#include <cstddef>

namespace Platform::Consent {
namespace {

// A negative count gives an empty string; cast as it is, -1 would become a huge size.
std::string Bits(int count, char bit) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), bit); }

std::string Dotted(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : ".") + std::to_string(id);
  return text;
}

ConsentChoices Uniform(int purposes, int vendors, char bit) {
  ConsentChoices choices;
  choices.purposeConsents = Bits(purposes, bit);
  choices.purposeLegitimateInterests = Bits(purposes, bit);
  choices.vendorConsents = Bits(vendors, bit);
  choices.vendorLegitimateInterests = Bits(vendors, bit);
  choices.publisherConsent = Bits(purposes, bit);
  choices.publisherLegitimateInterests = Bits(purposes, bit);
  // The game declares no custom purposes of its own.
  return choices;
}

}  // namespace

ConsentChoices ConsentChoices::AcceptAll(int purposes, int vendors, const std::vector<int>& providers) {
  auto choices = Uniform(purposes, vendors, '1');
  choices.additionalConsent = "2~" + Dotted(providers) + "~dv.";
  return choices;
}

ConsentChoices ConsentChoices::RefuseAll(int purposes, int vendors, const std::vector<int>& providers) {
  auto choices = Uniform(purposes, vendors, '0');
  // Providers {1, 35} give "2~~dv.1.35": none consented, both disclosed.
  choices.additionalConsent = "2~~dv." + Dotted(providers);
  return choices;
}

}  // namespace Platform::Consent
