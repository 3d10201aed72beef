#pragma once

namespace Vevidu::Common {

class EnumerableExtensions {
 public:
  // Adds `value` to the key's count, or stores it for a new key.
  template <class Map>
  static void SetOrAdd(Map& dictionary, const typename Map::key_type& key, const typename Map::mapped_type& value) {
    const auto found = dictionary.find(key);
    if (found != dictionary.end()) {
      found->second += value;
    } else {
      dictionary[key] = value;
    }
  }
};

}  // namespace Vevidu::Common
