#include "platform/core/nearest_name.h"

#include <gtest/gtest.h>

namespace {

using engine::nearestName;

TEST(NearestName, SuggestsASlipOfTheKeyboardAndNothingFartherAway) {
  const std::vector<std::string_view> types = {"Chasing", "Rigidbody", "Tally", "Table", "Cat", "Hat", "y"};
  struct Case {
    std::string_view wanted;
    std::optional<std::string> suggestion;
  };
  const Case cases[] = {
      {"Chasin", "Chasing"},    // a letter missing
      {"Chassing", "Chasing"},  // a letter too many
      {"Rigidbdy", "Rigidbody"},
      {"Tlaly", "Tally"},       // two neighbours swapped: one edit, not two
      {"chasing", "Chasing"},   // case alone
      {"Talley", "Tally"},      // nearer than Table
      {"Bat", "Cat"},           // a tie goes to the earlier candidate
      {"Hatt", "Hat"},          // the nearer one, though later
      {"Chasm", std::nullopt},  // three edits in seven letters is more than a slip
      {"Zombie", std::nullopt},
      {"x", std::nullopt},  // one edit in one letter is a different name
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(nearestName(c.wanted, types), c.suggestion) << c.wanted;
  EXPECT_EQ(nearestName("Chasin", {}), std::nullopt);
  EXPECT_EQ(engine::didYouMean("Chasin", types), " (did you mean 'Chasing'?)");
  EXPECT_EQ(engine::didYouMean("Zombie", types), "");
}

}  // namespace
