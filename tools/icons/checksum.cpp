/*
 * CRC-32 and Adler-32 over byte buffers, each taking a previous result so data can be checked in
 * pieces; the CRC table is built once on first use.
 */
#include "checksum.h"

#include <array>

namespace {

std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc) {
  static const std::array<uint32_t, 256> table = makeCrcTable();
  // The inversion at entry undoes the one at exit, which is what lets a returned value be passed
  // back to continue.
  uint32_t c = crc ^ 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler) {
  const uint32_t mod = 65521;
  // a is one plus the byte sum and b the sum of the a values, held in the low and high halves,
  // both modulo 65521.
  uint32_t a = adler & 0xFFFF, b = adler >> 16;
  while (size > 0) {
    // 5552 is the longest run before b can overflow 32 bits.
    size_t run = size < 5552 ? size : 5552;
    size -= run;
    while (run--) {
      a += *data++;
      b += a;
    }
    a %= mod;
    b %= mod;
  }
  return (b << 16) | a;
}
