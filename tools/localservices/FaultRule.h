#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Vevidu::Tools::LocalServices {

// What the host does to a request instead of (or before) answering it.
enum class FaultKind {
  Delay,             // wait, then answer as usual
  Status,            // answer with `Status` and a short text body
  NotJson,           // status 200, a body that is not JSON
  JsonArray,         // status 200, a JSON array
  Truncated,         // status 200, the real reply cut in half (and labelled so)
  UnknownKey,        // status 200, the real reply with a member no schema knows
  CloseBeforeReply,  // close the connection without a byte of reply
  CloseMidBody,      // send the headers and half the body, then close
  Stall,             // read the request and never answer
  CloseMidRequest,   // read the headers and half the request's body, then close
  AlterRequestBody,  // serve the request with one byte more in its body, as if changed on the way
  // The chat socket's own; there the kinds above act on frames (see ChatSocket).
  PayloadObject,       // a frame whose "Payload" is an object, not JSON text
  UnknownMessageType,  // a frame of a message type no client knows
};

// One rule: which requests it matches, what it does and how often. A rule
// with an empty `Action` matches every action of its path; one naming a
// `Player` only what reaches or comes from that player (the chat socket's);
// one naming a `FamilyAction` only the requests of that action within its
// family (a "Match" request's "MatchAction", an "Event" request's
// "EventAction"), so a rule aimed at one step is not taken by a background
// request of the same family.
// A `Path` that ends in "/" matches every path under it: the blob and content
// hosts' paths carry names and versions.
struct FaultRule {
  static constexpr int Always = -1;

  std::string Path;
  std::string Action;
  FaultKind Kind = FaultKind::Status;
  int Status = 500;
  std::chrono::milliseconds DelayTime{0};
  int Times = 1;             // how many matching requests it hits; `Always` for every one
  std::int64_t Player = 0;   // the game account it hits; 0 for anyone
  std::string FamilyAction;  // empty for every action of the family
};

}  // namespace Vevidu::Tools::LocalServices
