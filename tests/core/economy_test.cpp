/*
 * Checks number formatting, then the fund, level and reward-popup components, first one at a time
 * and then together through payKillReward. The shared fixture places the widgets at fixed scene
 * paths, adds the three components to one object and runs a frame, after which tests call the
 * components directly and compare their fields with the displayed text. Simulated time is advanced
 * further only where the popup's expiry matters. Keepscore::Score is static and outlives a test's
 * world, so the reward cases compare it with a value read beforehand instead of with zero.
 */
#include <gtest/gtest.h>

#include "core/fund_system.h"
#include "core/health_manager.h"
#include "core/keepscore.h"
#include "core/kill_reward_path.h"
#include "core/level_system.h"
#include "core/number_text.h"
#include "core/reward_text.h"
#include "platform/ui/widgets.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

// Seven significant digits do not count a leading zero, so 2/3 prints seven digits after the
// point, while 1234567 uses up all seven before it. 0.1f is not exactly a tenth, but rounding to
// seven digits brings back "0.1".
TEST(NumberText, GeneralFormatHasSevenSignificantDigitsAndNoTrailingZeros) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {100, "100"},         {72.5f, "72.5"},  {-67, "-67"}, {0, "0"}, {0.1f, "0.1"}, {2.0f / 3.0f, "0.6666667"},
      {1234567, "1234567"}, {99.99f, "99.99"}};
  for (const auto& c : cases) EXPECT_EQ(isledrop::generalNumber(c.value), c.text) << c.value;
}

// The survival interface with every economy widget at its path.
struct Hud {
  // The world must stay the first member: the references below are initialised in declaration
  // order and all refer to objects that live in it.
  gametest::GameWorld w;
  Text& fundText = w.widget<Text>("UI/InGameUI/CharacterStatus/FundText");
  Text& levelText = w.widget<Text>("UI/InGameUI/CharacterStatus/LevelText");
  Text& expText = w.widget<Text>("UI/InGameUI/CharacterStatus/ExpText");
  Slider& expSlider = w.widget<Slider>("UI/InGameUI/CharacterStatus/ExpText/Slider");
  Text& rewardText = w.widget<Text>("UI/InGameUI/Info/RewardText");
  SceneObject& shooter = w.object("shooter");
  isledrop::FundSystem& funds = shooter.addComponent<isledrop::FundSystem>();
  isledrop::LevelSystem& levels = shooter.addComponent<isledrop::LevelSystem>();
  isledrop::RewardText& reward = shooter.addComponent<isledrop::RewardText>();
  // One frame lets the components find their widgets and write the initial texts, which tests read
  // straight after construction.
  Hud() { w.frames(1); }
};

TEST(LevelSystem, ExperienceRaisesAsManyLevelsAsItPaysFor) {
  // Level n costs 30 * n experience, and what is left over counts towards the next level. A gain
  // of 70 pays 30 for level 2 and leaves 40 of 60. The last row gains 301, which pays 30 + 60 + 90
  // + 120 = 300, so it ends at level 5 with 1 of 150.
  const struct {
    int gain, level, exp, requireExp;
    const char* expText;
    float slider;
  } cases[] = {{20, 1, 20, 30, "Exp: 20 / 30", 20.0f / 30},
               {30, 2, 0, 60, "Exp: 0 / 60", 0},
               {70, 2, 40, 60, "Exp: 40 / 60", 2.0f / 3},
               {90, 3, 0, 90, "Exp: 0 / 90", 0},
               {15 * 5 * 4 + 1, 5, 1, 150, "Exp: 1 / 150", 1.0f / 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gain);
    // Each row needs its own Hud, or the experience of earlier rows would add to its gain.
    Hud h;
    EXPECT_EQ(h.levelText.text, "Level: 1");
    EXPECT_EQ(h.expText.text, "Exp: 0 / 30");
    h.levels.GiveExp(c.gain);
    EXPECT_EQ(h.levels.GetLevel(), c.level);
    EXPECT_EQ(h.levels.exp, c.exp);
    EXPECT_EQ(h.levels.requireExp, c.requireExp);
    EXPECT_EQ(h.levelText.text, "Level: " + std::to_string(c.level));
    EXPECT_EQ(h.expText.text, c.expText);
    EXPECT_FLOAT_EQ(h.expSlider.value, c.slider);
  }
}

TEST(LevelSystem, ASceneWithoutARequirementShowsAnEmptyBar) {
  gametest::GameWorld w;
  Slider& slider = w.widget<Slider>("UI/InGameUI/CharacterStatus/ExpText/Slider");
  // The bar starts away from zero so that the final check proves the component wrote it.
  slider.setValue(0.5f);
  auto& levels = w.object("shooter").addComponent<isledrop::LevelSystem>();
  // With nothing required, the fraction would be 0 / 0; the bar has to show 0 and not NaN.
  levels.requireExp = 0;
  w.frames(1);
  EXPECT_EQ(slider.value, 0.0f);
}

TEST(FundSystem, TheTextFollowsEveryChangeAndMayGoNegative) {
  Hud h;
  EXPECT_EQ(h.fundText.text, "Fund: 0 $");
  h.funds.AddFund(150);
  EXPECT_EQ(h.fundText.text, "Fund: 150 $");
  // 150 - 200 gives -50: taking more than is there is neither refused nor cut off at zero.
  h.funds.TakeFund(200);
  EXPECT_EQ(h.funds.GetFund(), -50);
  EXPECT_EQ(h.fundText.text, "Fund: -50 $");
}

TEST(RewardText, KillsLessThanFiveSecondsApartAddUpAndClearFiveSecondsAfterTheLast) {
  Hud h;
  h.reward.Show(10, 50);
  EXPECT_EQ(h.rewardText.text, "EXP +10\nFund +50 $");
  // The second popup comes 3 s after the first and restarts the wait, so the text is due to clear
  // at 3 + 5 = 8 s. The checks below look at 7.9 s and at 8.0 s.
  h.w.run(3);
  h.reward.Show(10, 50);
  EXPECT_EQ(h.rewardText.text, "EXP +20\nFund +100 $");
  h.w.run(4.9);  // the first popup's five seconds are long past
  EXPECT_EQ(h.rewardText.text, "EXP +20\nFund +100 $");
  h.w.run(0.1);
  EXPECT_EQ(h.rewardText.text, "");
  // The totals have to go with the text; otherwise the next kill would show EXP +25 instead of +5.
  EXPECT_EQ(h.reward.accumulatedExp, 0);
  EXPECT_EQ(h.reward.accumulatedFund, 0);
  h.reward.Show(5, 7);
  EXPECT_EQ(h.rewardText.text, "EXP +5\nFund +7 $");
}

TEST(KillRewardPath, PaysTheRewardOfTheRefererOrOfTheHitObject) {
  Hud h;
  SceneObject& body = h.w.object("body");
  auto& bodyHealth = body.addComponent<isledrop::HealthManager>();
  auto& reward = body.addComponent<isledrop::KillReward>();
  reward.exp = 20;
  reward.fund = 100;
  // The head has its own health component but no KillReward, so the payment must follow the
  // referer to the body to find one.
  SceneObject& head = h.w.object("head", &body);
  auto& headHealth = head.addComponent<isledrop::HealthManager>();
  headHealth.referer = &bodyHealth;

  const int score = isledrop::Keepscore::Score;
  isledrop::payKillReward(headHealth.referer, head, &h.levels, &h.funds, &h.reward);
  EXPECT_EQ(isledrop::Keepscore::Score, score + 1);
  EXPECT_EQ(h.levels.exp, 20);
  EXPECT_EQ(h.funds.fund, 100);
  EXPECT_EQ(h.rewardText.text, "EXP +20\nFund +100 $");

  // Without a referer the hit object holds the reward; a target already dead pays again.
  isledrop::payKillReward(bodyHealth.referer, body, &h.levels, &h.funds, &h.reward);
  EXPECT_EQ(isledrop::Keepscore::Score, score + 2);
  // Both payments add up to 40 experience: 30 buys level 2 and 10 remain. No time has passed
  // between them, so the popup shows the sum as well.
  EXPECT_EQ(h.levels.GetLevel(), 2);
  EXPECT_EQ(h.levels.exp, 10);
  EXPECT_EQ(h.funds.fund, 200);
  EXPECT_EQ(h.rewardText.text, "EXP +40\nFund +200 $");
}

TEST(KillRewardPath, WithoutAKillRewardOnlyTheScoreRisesAndEmptyEconomyIsSkipped) {
  Hud h;
  SceneObject& crate = h.w.object("crate");
  auto& health = crate.addComponent<isledrop::HealthManager>();
  const int score = isledrop::Keepscore::Score;
  isledrop::payKillReward(health.referer, crate, &h.levels, &h.funds, &h.reward);
  EXPECT_EQ(isledrop::Keepscore::Score, score + 1);
  EXPECT_EQ(h.funds.fund, 0);
  EXPECT_EQ(h.rewardText.text, "");

  // Now a reward exists, so the call has something to pay and must cope with three empty
  // references; the score does not depend on them.
  crate.addComponent<isledrop::KillReward>().exp = 5;
  isledrop::payKillReward(health.referer, crate, {}, {}, {});
  EXPECT_EQ(isledrop::Keepscore::Score, score + 2);
}

}  // namespace
