// Compresses standard input into a zlib stream on standard output.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <vector>

#include "deflate.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::vector<uint8_t> in((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  const std::vector<uint8_t> out = zlibCompress(in.data(), in.size());
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
