#pragma once
// Adding to a stored balance or owned count: a store edited by hand (or years of rewards) must not
// wrap a balance round to a negative number, so sums stop at the largest 32-bit value.
#include <climits>
#include <cstdint>

namespace zelk {

inline int addToBalance(int balance, int amount) {
  const int64_t sum = int64_t(balance) + int64_t(amount);
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}

}  // namespace zelk
