/*
 * Interns texts and lists of texts in two sets, so that equal content shares one copy and the
 * views handed out stay valid until release_kept_texts.
 */
#include "obs/loading/kept_texts.h"

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace zelvanor {
namespace {

// Both containers leave their elements in place as they grow.
std::unordered_set<std::string> kept_texts;
std::set<std::vector<std::string_view>> kept_lists;

}  // namespace

std::string_view keep_text(std::string_view text) {
    return *kept_texts.emplace(text).first;
}

std::span<const std::string_view> keep_lines(std::span<const std::string_view> lines) {
    std::vector<std::string_view> list;
    // Keeping each line first makes the stored views independent of the caller's buffers.
    for (const std::string_view line : lines)
        list.push_back(keep_text(line));
    return *kept_lists.insert(std::move(list)).first;
}

void release_kept_texts() {
    kept_lists.clear();
    kept_texts.clear();
}

}  // namespace zelvanor
