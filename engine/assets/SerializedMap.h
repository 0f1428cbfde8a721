#pragma once
// A map that data assets can store: kept in memory as pairs in insertion order with an
// index by key, stored in files as two parallel lists.
//
//   "entries": {"keys": ["ui.title.year", "ui.title.month"], "values": ["Year", "Month"]}
//
// Keys compare exactly (std::string: case-sensitive, character by character).
//
// Load rule: when both lists are present and have the same length, the map is cleared and
// refilled pair by pair in list order with Set, so a key that occurs twice keeps its later
// value. When a list is missing or the lengths differ, the map keeps what it held (a newly
// constructed map is empty); the loader then writes a warning naming the file and the field,
// and LastLoad() tells the owner which case it was (an owner's OnAfterLoad hook, Reflect.h,
// may add its own line).
//
// Saving writes the pairs in enumeration order: insertion order, where Set on a present key
// keeps the key's place.

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {

enum class MapLoad {
    NotLoaded,       // nothing was read into the map
    Refilled,        // both lists were present with the same length
    MissingList,     // a list was missing: the map kept what it held
    LengthMismatch,  // the lists differed in length: the map kept what it held
};

template <class K, class V>
class SerializedMap {
public:
    using Pair = std::pair<K, V>;

    bool ContainsKey(const K& key) const { return index.find(key) != index.end(); }

    // True and the value when the key is present; false and the output untouched otherwise.
    bool TryGetValue(const K& key, V& value) const {
        auto it = index.find(key);
        if (it == index.end()) return false;
        value = pairs[it->second].second;
        return true;
    }
    // The value, or none.
    const V* Find(const K& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &pairs[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &pairs[it->second].second;
    }
    // Adds a new key; refuses (returns false, changes nothing) a key that is present.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        index.emplace(key, pairs.size());
        pairs.emplace_back(key, std::move(value));
        return true;
    }
    // Adds or overwrites.
    void Set(const K& key, V value) {
        auto it = index.find(key);
        if (it != index.end()) {
            pairs[it->second].second = std::move(value);
            return;
        }
        index.emplace(key, pairs.size());
        pairs.emplace_back(key, std::move(value));
    }
    // The value of a present key; throws std::out_of_range for an absent one.
    const V& Get(const K& key) const {
        const V* v = Find(key);
        if (v == nullptr) throw std::out_of_range("SerializedMap: key not found");
        return *v;
    }
    V& Get(const K& key) {
        V* v = Find(key);
        if (v == nullptr) throw std::out_of_range("SerializedMap: key not found");
        return *v;
    }
    bool Remove(const K& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        size_t at = it->second;
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(at));
        index.erase(it);
        for (auto& entry : index) {
            if (entry.second > at) --entry.second;
        }
        return true;
    }
    void Clear() {
        pairs.clear();
        index.clear();
    }
    size_t Size() const { return pairs.size(); }
    bool Empty() const { return pairs.empty(); }

    // Pairs in enumeration order.
    const std::vector<Pair>& Pairs() const { return pairs; }
    typename std::vector<Pair>::const_iterator begin() const { return pairs.begin(); }
    typename std::vector<Pair>::const_iterator end() const { return pairs.end(); }

    // Applies the load rule to the stored lists (none: the list is missing).
    MapLoad LoadLists(std::optional<std::vector<K>> keys, std::optional<std::vector<V>> values) {
        if (!keys || !values) {
            lastLoad = MapLoad::MissingList;
        } else if (keys->size() != values->size()) {
            lastLoad = MapLoad::LengthMismatch;
        } else {
            Clear();
            for (size_t i = 0; i < keys->size(); ++i) Set((*keys)[i], std::move((*values)[i]));
            lastLoad = MapLoad::Refilled;
        }
        return lastLoad;
    }
    // What the last load did.
    MapLoad LastLoad() const { return lastLoad; }

    friend bool operator==(const SerializedMap& a, const SerializedMap& b) { return a.pairs == b.pairs; }

private:
    std::vector<Pair> pairs;
    std::map<K, size_t, std::less<>> index;
    MapLoad lastLoad = MapLoad::NotLoaded;
};

}  // namespace Engine
