/*
 * Reads the sign-in seeds from a JSON file into plain vectors and answers lookups by scanning
 * them. An unreadable file, malformed JSON and a wrong structure are all reported as
 * std::runtime_error. The find methods return pointers into the vectors, so a pointer holds only
 * while the object lives and its vector is unchanged.
 */
#include "platform/signin/LocalSignInUsers.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Platform::SignIn {

LocalSignInUsers LocalSignInUsers::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("Cannot read the sign-in seeds " + file.string());
  // With exceptions switched off, a syntax error yields a discarded value, which is not an object,
  // so the next check covers malformed text as well as a top-level array.
  const auto seeds = nlohmann::json::parse(in, nullptr, false);
  if (!seeds.is_object()) throw std::runtime_error("The sign-in seeds are not an object");
  LocalSignInUsers users;
  // A missing list counts as empty and a missing name, e-mail or picture as "". A missing id, a
  // non-string value or a pair with fewer than two entries throws, and the handler below turns
  // that into the runtime_error.
  try {
    for (const auto& user : seeds.value("facebookUsers", nlohmann::json::array())) {
      users.FacebookUsers.push_back({user.at("id").get<std::string>(), user.value("name", ""),
                                     user.value("firstName", ""), user.value("lastName", ""), user.value("email", ""),
                                     user.value("pictureUrl", "")});
    }
    for (const auto& pair : seeds.value("facebookFriendships", nlohmann::json::array())) {
      users.FacebookFriendships.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
    }
    for (const auto& user : seeds.value("appleUsers", nlohmann::json::array())) {
      users.AppleUsers.push_back(
          {user.at("id").get<std::string>(), user.value("givenName", ""), user.value("familyName", "")});
    }
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(std::string("The sign-in seeds are broken: ") + error.what());
  }
  return users;
}

const LocalFacebookUser* LocalSignInUsers::FindFacebookUser(const std::string& id) const {
  for (const auto& user : FacebookUsers) {
    if (user.Id == id) return &user;
  }
  return nullptr;
}

const LocalAppleUser* LocalSignInUsers::FindAppleUser(const std::string& id) const {
  for (const auto& user : AppleUsers) {
    if (user.Id == id) return &user;
  }
  return nullptr;
}

std::vector<std::string> LocalSignInUsers::FacebookFriendsOf(const std::string& id) const {
  std::vector<std::string> friends;
  // Each pair is read from both sides: with (1, 2) and (3, 1), the friends of 1 are 2 and 3. A
  // pair seeded twice gives the friend twice.
  for (const auto& [a, b] : FacebookFriendships) {
    if (a == id) friends.push_back(b);
    if (b == id) friends.push_back(a);
  }
  return friends;
}

}  // namespace Platform::SignIn
