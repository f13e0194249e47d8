// How long an EMS window switch takes: mapping four logical pages into the page frame, as
// switching to another EMS edit buffer does, and touching the frame after it.
#include <chrono>
#include <cstdio>

#include "platform/ems.h"

int main() {
  using korvan::Ems;
  Ems ems(1024);
  if (!ems.Present()) {
    std::puts("no EMS");
    return 1;
  }
  uint16_t a = 0, b = 0;
  ems.Allocate(4, a);
  ems.Allocate(4, b);
  constexpr int kRounds = 20000;
  unsigned sum = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    uint16_t h = (i & 1) ? a : b;
    for (uint8_t p = 0; p < 4; ++p) ems.Map(h, p, p);
    sum += ems.Frame()[(i * 4096) % Ems::kFrameBytes];
    ems.Frame()[(i * 4096 + 1) % Ems::kFrameBytes] = static_cast<uint8_t>(i);
  }
  auto us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
  std::printf("EMS window switch (4 maps + 2 touches): %.2f us (checksum %u)\n",
              us.count() / kRounds, sum);
  return 0;
}
