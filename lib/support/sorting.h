#pragma once
/// Sorting and searching with three-way comparators.

#include <concepts>
#include <cstddef>
#include <iterator>
#include <utility>

namespace zelvanor {

/// Answers a negative number when its first argument belongs first, 0 for equals, else a positive number.
/// Whatever context it needs, it captures.
template <typename Compare, typename A, typename B = A>
concept CompareWithContext = requires(Compare compare, const A& a, const B& b) {
    { compare(a, b) } -> std::convertible_to<int>;
};

/// Sorts a vector, span or array in ascending order. Not stable, but the order of ties is the same on every
/// platform, and unlike std::sort it is safe with a comparator that never answers 0 or meets a NaN.
template <typename Range,
          CompareWithContext<std::iter_value_t<decltype(std::begin(std::declval<Range&>()))>> Compare>
void shell_sort_with_context(Range&& items, Compare compare) {
    constexpr size_t kFirstGap = 93'789'263;
    for (size_t gap = kFirstGap; gap > 0; gap = gap * 3 / 8) {
        for (size_t i = gap; i < std::size(items); ++i) {
            if (compare(items[i - gap], items[i]) <= 0)
                continue;
            auto lifted = std::move(items[i]);
            size_t hole = i;
            do {
                items[hole] = std::move(items[hole - gap]);
                hole -= gap;
            } while (hole >= gap && compare(items[hole - gap], lifted) > 0);
            items[hole] = std::move(lifted);
        }
    }
}

struct SearchResult {
    size_t index = 0;  ///< of the first element not below the key: where the key is, or belongs
    bool found = false;
};

/// Searches a sorted vector, span or array; `compare` gets the key and then an element.
template <typename Key, typename Range, typename Compare>
SearchResult binary_search_with_context(const Key& key, const Range& items, Compare compare) {
    SearchResult result;
    for (size_t end = std::size(items); result.index < end;) {
        const size_t middle = result.index + (end - result.index) / 2;
        const int order = compare(key, items[middle]);
        result.found = result.found || order == 0;
        if (order > 0)
            result.index = middle + 1;
        else
            end = middle;
    }
    return result;
}

/// The same with a plain function.
template <typename Key, typename Range, typename Element>
SearchResult binary_search_plain(const Key& key, const Range& items,
                                 int (*compare)(const Key&, const Element&)) {
    return binary_search_with_context(key, items, compare);
}

}  // namespace zelvanor
