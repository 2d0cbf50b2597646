#pragma once
// "Did you mean ...?" for names typed by people: component types, fields, operations.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The candidate closest to `wanted`, when one is close enough to be a slip of the keyboard:
// letter case is ignored, and a missing, extra, wrong or swapped letter counts one edit; a
// candidate is close when its edits are at most a third of the longer name. Ties go to the
// earlier candidate, so a listing's order decides.
std::optional<std::string> nearestName(std::string_view wanted, const std::vector<std::string_view>& candidates);
// " (did you mean 'X'?)" with the nearest name, or nothing when none is close.
std::string didYouMean(std::string_view wanted, const std::vector<std::string_view>& candidates);

}  // namespace engine
