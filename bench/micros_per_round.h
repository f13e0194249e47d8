// The time one round of a benchmark takes, averaged over many rounds.
#pragma once

#include <chrono>

namespace korvan {

template <typename F>
double MicrosPerRound(int rounds, F&& round) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) round(i);
  auto us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
  return us.count() / rounds;
}

}  // namespace korvan
