#pragma once

namespace Vevidu::Common {

// Counting into and merging maps (std::map, std::unordered_map, protobuf maps).
class DictionaryExtensions {
 public:
  // Adds `value` to the key's count, or stores it for a new key; a missing dictionary is left alone.
  template <class Map>
  static void AddOrIncrement(Map* dictionary, const typename Map::key_type& key,
                             const typename Map::mapped_type& value) {
    if (dictionary == nullptr) return;
    const auto found = dictionary->find(key);
    if (found != dictionary->end()) {
      found->second += value;
    } else {
      (*dictionary)[key] = value;
    }
  }

  // Copies every entry of `otherDictionary` in, its values winning; nothing when either is missing.
  template <class Map, class OtherMap>
  static void MergeIn(Map* dictionary, const OtherMap* otherDictionary) {
    if (dictionary == nullptr || otherDictionary == nullptr) return;
    for (const auto& [key, value] : *otherDictionary) (*dictionary)[key] = value;
  }
};

}  // namespace Vevidu::Common
