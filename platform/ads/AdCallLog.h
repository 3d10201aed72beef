#pragma once

#include <string>
#include <vector>

namespace Platform::Ads {

// Every call the game makes of the ad SDKs, in order, with the virtual time
// (the engine clock's real time) it was made at. Secrets are never written:
// a key shows as "<set>".
class AdCallLog {
 public:
  struct Entry {
    double time = 0;
    std::string call;
  };

  void Add(std::string call);
  const std::vector<Entry>& Entries() const { return entries_; }
  // "12.50 LoadInterstitial itt-1", one line a call.
  std::vector<std::string> Lines() const;
  // The calls without their times.
  std::vector<std::string> Calls() const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace Platform::Ads
