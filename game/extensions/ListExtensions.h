#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

// Random picks from lists, drawn from the runtime's random source.
class ListExtensions {
public:
    // A uniformly chosen element, or null for an empty list (no number is
    // drawn then).
    template <class T>
    static const T* RandomItem(const std::vector<T>& list) {
        if (list.empty()) return nullptr;
        return &list[static_cast<size_t>(engine::Random::Current().Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T* RandomItem(std::vector<T>& list) {
        return const_cast<T*>(RandomItem(static_cast<const std::vector<T>&>(list)));
    }

    // A new list with the same elements in a random order: each element draws
    // a key and the list is sorted by it. The input is left as it is.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::vector<std::pair<float, size_t>> keys;
        keys.reserve(list.size());
        engine::Random& random = engine::Random::Current();
        for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(random.Value01(), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(list.size());
        for (const auto& key : keys) out.push_back(list[key.second]);
        return out;
    }
};

}  // namespace game
