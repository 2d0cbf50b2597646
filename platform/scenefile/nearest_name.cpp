/*
 * Finds the candidate closest to a misspelt word and words it as a hint. didYouMean formats what
 * nearestName picks, and nearestName ranks the candidates by editDistance.
 */
#include "platform/scenefile/nearest_name.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace engine::scenefile {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Optimal string alignment distance over three rows: swaps of neighbours are typing slips too.
size_t editDistance(std::string_view a, std::string_view b) {
  // `before` is the row two back, which the swap case needs; `previous` starts as the cost of
  // building each prefix of `b` from nothing.
  std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  std::iota(previous.begin(), previous.end(), size_t{0});
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = lower(a[i - 1]) == lower(b[j - 1]);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // Rotates the rows: the finished one becomes `previous`, which is why the result is read from
    // there, and the oldest is overwritten next.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

std::string nearestName(std::string_view word, const std::vector<std::string>& candidates) {
  // For example, 8 letters allow (8 + 1) / 3 = 3 edits, and 4 letters allow 1.
  const size_t allowed = std::max<size_t>(1, (word.size() + 1) / 3);
  const std::string* best = nullptr;
  size_t bestDistance = allowed + 1;
  for (const std::string& c : candidates) {
    const size_t d = editDistance(word, c);
    // Strictly less, so an earlier candidate keeps a tie.
    if (d < bestDistance) {
      best = &c;
      bestDistance = d;
    }
  }
  return best ? *best : std::string();
}

std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates) {
  const std::string nearest = nearestName(word, candidates);
  return nearest.empty() ? std::string() : " (did you mean '" + nearest + "'?)";
}

}  // namespace engine::scenefile
