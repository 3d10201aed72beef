#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform::SignIn {

// A Facebook user of the local seeds.
struct LocalFacebookUser {
  std::string Id;  // decimal
  std::string Name;
  std::string FirstName;
  std::string LastName;
  std::string Email;
  std::string PictureUrl;
};

// An Apple ID of the local seeds; an empty given and family name stands for
// an Apple ID that shares no name.
struct LocalAppleUser {
  std::string Id;
  std::string GivenName;
  std::string FamilyName;
};

// The sign-in users of the local seeds ("signin.json"), shared by the SDK
// stand-ins and the local services so that both know the same people.
class LocalSignInUsers {
 public:
  // Faults (std::runtime_error) when the file cannot be read or is not the seed's form.
  static LocalSignInUsers Load(const std::filesystem::path& file);

  const LocalFacebookUser* FindFacebookUser(const std::string& id) const;
  const LocalAppleUser* FindAppleUser(const std::string& id) const;
  // The Facebook ids befriended with `id`, in seed order.
  std::vector<std::string> FacebookFriendsOf(const std::string& id) const;

  std::vector<LocalFacebookUser> FacebookUsers;
  std::vector<std::pair<std::string, std::string>> FacebookFriendships;
  std::vector<LocalAppleUser> AppleUsers;
};

}  // namespace Platform::SignIn
