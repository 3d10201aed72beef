// Reads arbitrary bytes as the frames a chat connection sends the local chat
// socket, one a line, after it joined a room with a membership signed for it
// and a second player joined the same room. Nothing may fault, every frame
// answered is a JSON object with a message type and a text payload, and the
// second player never receives a frame addressed by a request of the first.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "tools/localservices/ChatRooms.h"
#include "tools/localservices/ServiceIds.h"
#include "tools/localservices/UrlSigner.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace Vevidu::Tools::LocalServices;

constexpr std::int64_t kFuzzer = 1;
constexpr std::int64_t kOther = 2;
constexpr const char* kRoom = "public-en";

std::string Command(const std::string& type, const Json& payload) {
  return Json{{"RequestId", "join"}, {"Scope", "Region"},         {"Target", ""},
              {"CommandType", type}, {"Payload", payload.dump()}, {"SentOn", 0}}
      .dump();
}

Json Membership(const UrlSigner& signer, std::int64_t player) {
  return Json{{"RoomId", kRoom},      {"MaxHistory", 5},  {"Signature", signer.SignRoom(kRoom, player)},
              {"RoomType", "Public"}, {"Language", "en"}, {"Censored", true}};
}

// `answersFuzzer`: the frames answer a frame of the fuzzer's, so none of them answers a request of the other's.
void Check(const ChatRooms::Frames& frames, bool answersFuzzer = false) {
  for (const auto& frame : frames) {
    const Json envelope = Json::parse(frame.Text, nullptr, false);
    if (!envelope.is_object() || !envelope["MessageType"].is_string() || !envelope["Payload"].is_string()) std::abort();
    if (answersFuzzer && frame.To == kOther && !envelope["RequestId"].get<std::string>().empty()) std::abort();
    if (!Json::parse(envelope["Payload"].get<std::string>(), nullptr, false).is_object()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const UrlSigner signer("fuzz-signing-key");
  ServiceIds ids;
  ChatRooms rooms(signer, ids, {"idiot"}, {{kRoom, "Public", 5}});
  Check(rooms.Connect(kFuzzer, kFuzzer, 1));
  Check(rooms.Connect(kOther, kOther, 1));
  Check(rooms.Receive(kFuzzer, Command("JoinRoom", Membership(signer, kFuzzer)), 1));
  Check(rooms.Receive(kOther, Command("JoinRoom", Membership(signer, kOther)), 1));
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const auto end = input.find('\n');
    const std::string frame(input.substr(0, end));
    ChatRooms::CommandTypeOf(frame);
    ChatRooms::RequestIdOf(frame);
    Check(rooms.Receive(kFuzzer, frame, 2), true);
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  Check(rooms.Kick(kFuzzer, kRoom, 3));
  Check(rooms.Disconnect(kFuzzer, 3));
  return 0;
}
