// Suggestions for misspelt names: near misses get one, far ones none.
#include "platform/scenefile/nearest_name.h"

#include <gtest/gtest.h>

namespace engine::scenefile {
namespace {

TEST(NearestName, SuggestsOnlyANameCloseForTheWordsLength) {
  const std::vector<std::string> names = {"isTrigger", "center", "size", "hp", "agentRadius", "agentHeight", "Zombie"};
  struct Case {
    const char* word;
    const char* nearest;  // empty: no suggestion
  } const cases[] = {
      {"isTriger", "isTrigger"},      // a letter left out
      {"isTrrigger", "isTrigger"},    // one too many
      {"cetner", "center"},           // two neighbours swapped count as one slip
      {"ISTRIGGER", "isTrigger"},     // case alone
      {"hpp", "hp"},                  // a short word allows one edit
      {"Zomby", "Zombie"},            // two edits for five letters
      {"agentRadus", "agentRadius"},  // the closer of two similar names
      {"sz", ""},                     // two edits are too many for two letters
      {"radius", ""},                 // a part of a name is not a slip
      {"colour", ""},                 // nothing like it
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(nearestName(c.word, names), c.nearest) << c.word;
  EXPECT_EQ(nearestName("ab", {"ax", "ay"}), "ax") << "the first of equally near names";
  EXPECT_EQ(didYouMean("isTriger", names), " (did you mean 'isTrigger'?)");
  EXPECT_EQ(didYouMean("colour", names), "");
}

}  // namespace
}  // namespace engine::scenefile
