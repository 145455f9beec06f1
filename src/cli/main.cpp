#include <cstdio>

int main() {
  std::puts("zagadnik-cli");
  return 0;
}
