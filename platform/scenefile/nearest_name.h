#pragma once
// Suggestions for a misspelt name: "unknown field 'isTriger' (did you mean 'isTrigger'?)".
#include <string>
#include <string_view>
#include <vector>

namespace engine::scenefile {

// The candidate closest to `word`, ignoring case, counting an insertion, deletion,
// substitution or swap of neighbours as one edit; empty unless it is near enough to be a slip
// of the keyboard (a third of the word's length in edits, at least one). The first of equally
// close ones wins.
std::string nearestName(std::string_view word, const std::vector<std::string>& candidates);

// " (did you mean 'X'?)" with the nearest name, or nothing when none is near.
std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace engine::scenefile
