/*
 * Finds the candidate that takes the fewest edits to reach from the wanted name, and words it as a
 * suggestion. Each candidate is scored with a table of edit counts of which only three rows are
 * kept; those over the limit are skipped, and the best of the rest is copied out, so the result
 * does not depend on the candidates' storage.
 */
#include "platform/core/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// tolower is undefined for negative values other than EOF, and a plain char may be negative.
char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Optimal string alignment distance over case-folded letters: insertions, deletions,
// substitutions and swaps of neighbours each cost one.
size_t editsBetween(std::string_view a, std::string_view b) {
  // rows[i % 3] holds row i of the table; a swap looks two rows back.
  std::vector<std::vector<size_t>> rows(3, std::vector<size_t>(b.size() + 1));
  // Building j letters from nothing takes j insertions.
  for (size_t j = 0; j <= b.size(); ++j) rows[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    std::vector<size_t>& row = rows[i % 3];
    const std::vector<size_t>& above = rows[(i - 1) % 3];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = folded(a[i - 1]) == folded(b[j - 1]);
      row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (same ? 0 : 1)});
      // A swap costs one edit on top of the prefixes before both letters: "ab" to "ba" is 1, where
      // two substitutions would be 2.
      if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) && folded(a[i - 2]) == folded(b[j - 1]))
        row[j] = std::min(row[j], rows[(i - 2) % 3][j - 2] + 1);
    }
  }
  return rows[a.size() % 3][b.size()];
}

}  // namespace

std::optional<std::string> nearestName(std::string_view wanted, const std::vector<std::string_view>& candidates) {
  std::optional<std::string> best;
  size_t bestEdits = 0;
  for (std::string_view candidate : candidates) {
    const size_t edits = editsBetween(wanted, candidate);
    // For names of 8 letters, 2 edits pass (6 is not over 8) and 3 do not (9 is).
    if (3 * edits > std::max(wanted.size(), candidate.size())) continue;
    if (!best || edits < bestEdits) {
      best = std::string(candidate);
      bestEdits = edits;
    }
  }
  return best;
}

std::string didYouMean(std::string_view wanted, const std::vector<std::string_view>& candidates) {
  const std::optional<std::string> nearest = nearestName(wanted, candidates);
  return nearest ? " (did you mean '" + *nearest + "'?)" : "";
}

}  // namespace engine
