/*
 * Encodes an RGBA image as a minimal PNG. Each row is run through all five standard filters, and
 * the one with the lowest rough cost is kept with its type byte in front. The filtered rows go to
 * zlibCompress, and putChunk wraps the header, the compressed data and the end marker, each
 * followed by a CRC32.
 */
#include "png.h"

#include <cstdlib>

#include "checksum.h"
#include "deflate.h"

namespace {

void putBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  putBigEndian32(out, static_cast<uint32_t>(body.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  // The CRC covers the four type bytes and the body but not the length field, as the PNG format
  // requires.
  putBigEndian32(out, crc32(&out[typeAt], out.size() - typeAt));
}

int paeth(int a, int b, int c) {
  // Example a=10, b=20, c=15: p=15, pa=5, pb=5, pc=0. pa is not at most pc, and pb is not at most
  // pc, so c is returned.
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// One row under filter type `type` (0 none, 1 sub, 2 up, 3 average, 4 Paeth).
void filterRow(int type, const uint8_t* row, const uint8_t* above, size_t bytes, uint8_t* out) {
  const size_t bpp = 4;
  for (size_t i = 0; i < bytes; ++i) {
    // Neighbours outside the image count as zero: a and c for the first pixel's 4 bytes, b and c
    // on the first row, where above is null.
    int a = i >= bpp ? row[i - bpp] : 0;
    int b = above ? above[i] : 0;
    int c = (above && i >= bpp) ? above[i - bpp] : 0;
    // The average uses integer division, so a=3 and b=4 predict 3.
    int predicted = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : type == 4 ? paeth(a, b, c) : 0;
    // The difference wraps modulo 256; a decoder adds the same prediction back.
    out[i] = static_cast<uint8_t>(row[i] - predicted);
  }
}

// Sum of the filtered bytes read as signed: the usual guess at which filter compresses best.
uint64_t roughCost(const uint8_t* bytes, size_t n) {
  uint64_t sum = 0;
  // Reading bytes as signed makes small negative residuals cheap: byte 255 costs 1, while byte 128
  // costs 128.
  for (size_t i = 0; i < n; ++i) sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(bytes[i])));
  return sum;
}

}  // namespace

std::vector<uint8_t> encodePng(const Rgba8Image& image) {
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> filtered;
  filtered.reserve((rowBytes + 1) * image.height);
  std::vector<uint8_t> trial(rowBytes), best(rowBytes);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = image.at(0, y);
    const uint8_t* above = y > 0 ? image.at(0, y - 1) : nullptr;
    int bestType = 0;
    uint64_t bestCost = UINT64_MAX;
    for (int type = 0; type <= 4; ++type) {
      filterRow(type, row, above, rowBytes, trial.data());
      uint64_t cost = roughCost(trial.data(), rowBytes);
      // Strict comparison means ties keep the lower filter type. The swap keeps the winning row
      // without a copy; trial then holds a stale buffer that the next filterRow overwrites.
      if (cost < bestCost) {
        bestCost = cost;
        bestType = type;
        best.swap(trial);
      }
    }
    // Every row starts with its filter type byte, which is why the reserve above counts rowBytes +
    // 1 per row.
    filtered.push_back(static_cast<uint8_t>(bestType));
    filtered.insert(filtered.end(), best.begin(), best.end());
  }

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBigEndian32(header, static_cast<uint32_t>(image.width));
  putBigEndian32(header, static_cast<uint32_t>(image.height));
  // bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no interlace
  header.insert(header.end(), {8, 6, 0, 0, 0});
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", zlibCompress(filtered.data(), filtered.size()));
  putChunk(out, "IEND", {});
  return out;
}
