// Program entry (interim): the terminal host is not built yet.
#include <cstdio>

int main() {
  std::fputs("korvan: the terminal host is not built yet\n", stderr);
  return 1;
}
