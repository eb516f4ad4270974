// The 33 ease curves at the start, the middle and the end of a run, against values worked out
// from the standard easing equations; names and numbers as argument tables give them.
#include <gtest/gtest.h>

#include "platform/tween/ease.h"

using namespace zelk;

TEST(EaseCurves, EveryCurveAtStartMiddleAndEnd) {
  // Expected values at progress 0, 0.5 and 1. For the power curves the middle follows from the
  // exponent: easeInCubic gives 0.5 * 0.5 * 0.5 = 0.125 and easeOutCubic gives 1 - 0.125 = 0.875.
  // Spring, back and elastic curves pass outside 0 to 1, so results must not be clamped.
  struct Case {
    EaseType type;
    float at0, atHalf, at1;
  } cases[] = {
      {EaseType::easeInQuad, 0, 0.25f, 1},          {EaseType::easeOutQuad, 0, 0.75f, 1},
      {EaseType::easeInOutQuad, 0, 0.5f, 1},        {EaseType::easeInCubic, 0, 0.125f, 1},
      {EaseType::easeOutCubic, 0, 0.875f, 1},       {EaseType::easeInOutCubic, 0, 0.5f, 1},
      {EaseType::easeInQuart, 0, 0.0625f, 1},       {EaseType::easeOutQuart, 0, 0.9375f, 1},
      {EaseType::easeInOutQuart, 0, 0.5f, 1},       {EaseType::easeInQuint, 0, 0.03125f, 1},
      {EaseType::easeOutQuint, 0, 0.96875f, 1},     {EaseType::easeInOutQuint, 0, 0.5f, 1},
      {EaseType::easeInSine, 0, 0.2928932f, 1},     {EaseType::easeOutSine, 0, 0.7071068f, 1},
      {EaseType::easeInOutSine, 0, 0.5f, 1},        {EaseType::easeInExpo, 0, 0.03125f, 1},
      {EaseType::easeOutExpo, 0, 0.96875f, 1},      {EaseType::easeInOutExpo, 0, 0.5f, 1},
      {EaseType::easeInCirc, 0, 0.1339746f, 1},     {EaseType::easeOutCirc, 0, 0.8660254f, 1},
      {EaseType::easeInOutCirc, 0, 0.5f, 1},        {EaseType::linear, 0, 0.5f, 1},
      {EaseType::spring, 0, 1.0510158f, 1},         {EaseType::easeInBounce, 0, 0.234375f, 1},
      {EaseType::easeOutBounce, 0, 0.765625f, 1},   {EaseType::easeInOutBounce, 0, 0.5f, 1},
      {EaseType::easeInBack, 0, -0.0876975f, 1},    {EaseType::easeOutBack, 0, 1.0876975f, 1},
      {EaseType::easeInOutBack, 0, 0.5f, 1},        {EaseType::easeInElastic, 0, -0.015625f, 1},
      {EaseType::easeOutElastic, 0, 1.015625f, 1},  {EaseType::easeInOutElastic, 0, 0.5f, 1},
      {EaseType::punch, 0, -0.0270633f, 0},  // swings out and comes back
  };
  // A curve added without a row here stops the test before the loop can read past the table.
  ASSERT_EQ(std::size(cases), size_t(kEaseTypeCount));
  for (int i = 0; i < kEaseTypeCount; ++i) {
    const Case& c = cases[i];
    // Row i must hold the curve numbered i. Together with the size check this shows that no curve
    // is left out or tested twice.
    ASSERT_EQ(int(c.type), i) << "table out of order";
    SCOPED_TRACE(easeTypeName(c.type));
    // The tolerance covers the seven-digit rounding of the table.
    EXPECT_NEAR(ease(c.type, 0), c.at0, 1e-5f);
    EXPECT_NEAR(ease(c.type, 0.5f), c.atHalf, 1e-5f);
    EXPECT_NEAR(ease(c.type, 1), c.at1, 1e-5f);
  }
}

TEST(EaseCurves, StoredNumbersAndNamesAgree) {
  // Argument tables may give a curve as a number, so reordering the enum would silently change
  // which curve they select.
  EXPECT_EQ(int(EaseType::easeOutExpo), 16);
  EXPECT_EQ(int(EaseType::easeInOutCubic), 5);
  EXPECT_EQ(int(EaseType::punch), 32);
  EXPECT_EQ(easeTypeFromName("EASEOUTEXPO"), EaseType::easeOutExpo);
  EXPECT_EQ(easeTypeFromName("linear"), EaseType::linear);
  // An unknown name gives no value rather than some default curve, which leaves the caller to
  // decide.
  EXPECT_EQ(easeTypeFromName("wobbly"), std::nullopt);
  EXPECT_EQ(loopTypeFromName("PingPong"), LoopType::pingPong);
  EXPECT_EQ(int(LoopType::pingPong), 2);
}
