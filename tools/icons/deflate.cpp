/*
 * Compresses bytes into DEFLATE blocks and wraps them as a zlib stream. lz77 turns the whole input
 * into literal and match tokens using a hash-chain MatchFinder with one step of lazy matching.
 * deflateRaw cuts the tokens into blocks and tracks which raw bytes each covers. writeBlock prices
 * each block as stored, fixed Huffman and dynamic Huffman built from the block's own counts, then
 * emits the cheapest through BitWriter. zlibCompress adds the header and Adler-32 trailer.
 */
#include "deflate.h"

#include <algorithm>
#include <array>

#include "checksum.h"

namespace {

// Farthest back a match may reach, then the shortest and longest lengths DEFLATE can code.
constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
// Hash-chain candidates tried per position; more would find longer matches at more cost.
constexpr int kMaxChain = 512;
// A match at least this long is taken without looking one byte ahead.
constexpr int kLazyEnough = 64;
constexpr int kHashBits = 15;
// Tokens per block; each block gets its own Huffman tables.
constexpr size_t kBlockTokens = 16384;
// A stored block's 16-bit length field caps it at 65535 bytes.
constexpr size_t kMaxStored = 65535;
// 256 literals, end of block and 29 length codes make 286 literal/length symbols.
constexpr int kLitLenCodes = 286;
constexpr int kDistCodes = 30;
constexpr int kEndOfBlock = 256;

// Length symbol 257 + i covers lengths from kLenBase[i] upward, the offset travelling in
// kLenExtra[i] extra bits; the distance tables work the same way.
constexpr uint16_t kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                   15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                   67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                    33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

// distance == 0 marks a literal byte held in `value`; otherwise `value` is a match length.
struct Token {
  uint16_t value;
  uint16_t distance;
};

// Scans down from the top code to the first base not above the length: 10 stops at code 7, base
// 10, no extra bits, symbol 264.
int lengthCode(int length) {
  int code = 28;
  while (kLenBase[code] > length) --code;
  return code;
}

// Same search over distance bases: 6 gives code 4, base 5, one extra bit holding 1.
int distanceCode(int distance) {
  int code = 29;
  while (kDistBase[code] > distance) --code;
  return code;
}

// Bits enter acc_ above those already held and leave as whole bytes, least significant first as
// DEFLATE requires. used_ is below 8 between calls, so a put of up to 32 bits fits the 64-bit
// accumulator.
class BitWriter {
 public:
  void put(uint32_t bits, int count) {
    acc_ |= static_cast<uint64_t>(bits) << used_;
    used_ += count;
    while (used_ >= 8) {
      out_.push_back(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      used_ -= 8;
    }
  }
  void alignToByte() {
    if (used_ > 0) put(0, 8 - used_);
  }
  // Bypasses the accumulator, so it is right only when no bits are pending; writeStored calls it
  // after alignment and two whole 16-bit fields.
  void putByte(uint8_t b) { out_.push_back(b); }
  std::vector<uint8_t> take() {
    alignToByte();
    return std::move(out_);
  }

 private:
  std::vector<uint8_t> out_;
  uint64_t acc_ = 0;
  int used_ = 0;
};

// Huffman code lengths no longer than `limit`. Ties are broken by symbol so
// the result never depends on the sort implementation. Fewer than two used
// symbols are padded to two: some inflaters reject a one-code table.
std::vector<uint8_t> huffmanLengths(std::vector<uint32_t> freq, int limit) {
  const size_t n = freq.size();
  for (;;) {
    std::vector<int> used;
    for (size_t i = 0; i < n; ++i)
      if (freq[i] > 0) used.push_back(static_cast<int>(i));
    std::vector<uint8_t> lengths(n, 0);
    // With one used symbol a zero-count one is added; with none, the first two symbols get length
    // 1.
    if (used.size() < 2) {
      for (size_t i = 0; i < n && used.size() < 2; ++i)
        if (freq[i] == 0) used.push_back(static_cast<int>(i));
      for (int s : used) lengths[s] = 1;
      return lengths;
    }
    std::sort(used.begin(), used.end(), [&](int a, int b) {
      return freq[a] != freq[b] ? freq[a] < freq[b] : a < b;
    });
    // Two-queue construction: leaves sorted, internal nodes appear in weight order.
    struct Node {
      uint64_t weight;
      int left, right;
    };
    std::vector<Node> nodes;
    for (int s : used) nodes.push_back({freq[s], -1, -1});
    const size_t leaves = nodes.size();
    size_t nextLeaf = 0, nextInner = leaves;
    // Takes the leaf on a weight tie. Merged nodes are created in nondecreasing weight, so each
    // queue's front is its smallest.
    auto takeSmallest = [&]() {
      bool leafFirst = nextLeaf < leaves &&
                       (nextInner >= nodes.size() || nodes[nextLeaf].weight <= nodes[nextInner].weight);
      return static_cast<int>(leafFirst ? nextLeaf++ : nextInner++);
    };
    // n leaves need n - 1 merges, and the last node pushed is the root.
    while (nodes.size() < 2 * leaves - 1) {
      int a = takeSmallest();
      int b = takeSmallest();
      nodes.push_back({nodes[a].weight + nodes[b].weight, a, b});
    }
    std::vector<int> depth(nodes.size(), 0);
    int deepest = 0;
    // Going from the root down, each parent has a higher index than its children, so its depth is
    // set before theirs; a leaf's depth is its code length.
    for (size_t i = nodes.size(); i-- > leaves;) {
      depth[nodes[i].left] = depth[nodes[i].right] = depth[i] + 1;
      deepest = std::max(deepest, depth[i] + 1);
    }
    // Otherwise every nonzero count is halved rounding up, so no used symbol drops out, and the
    // tree is rebuilt.
    if (deepest <= limit) {
      for (size_t i = 0; i < leaves; ++i) lengths[used[i]] = static_cast<uint8_t>(depth[i]);
      return lengths;
    }
    // Flattening the counts shortens the longest codes; repeat until they fit.
    for (auto& f : freq)
      if (f > 0) f = (f + 1) / 2;
  }
}

// Canonical codes, bit-reversed because DEFLATE sends Huffman codes from the top bit.
std::vector<uint16_t> canonicalCodes(const std::vector<uint8_t>& lengths) {
  // count[len] tallies symbols per length, and next[len] is the first code of that length. With
  // lengths {2,1,3,3} next is 0, 2 and 6, so symbol 1 gets 0, symbol 0 gets 10, and symbols 2 and
  // 3 get 110 and 111.
  std::array<int, 16> count{};
  for (uint8_t len : lengths)
    if (len) ++count[len];
  std::array<int, 16> next{};
  int code = 0;
  for (int len = 1; len < 16; ++len) {
    code = (code + count[len - 1]) << 1;
    next[len] = code;
  }
  std::vector<uint16_t> codes(lengths.size(), 0);
  for (size_t s = 0; s < lengths.size(); ++s) {
    int len = lengths[s];
    if (!len) continue;
    int c = next[len]++, reversed = 0;
    // Reverses the low len bits, so 10 goes out as 01.
    for (int i = 0; i < len; ++i) reversed |= ((c >> i) & 1) << (len - 1 - i);
    codes[s] = static_cast<uint16_t>(reversed);
  }
  return codes;
}

struct CodeLengthSymbol {
  uint8_t symbol;
  uint8_t extra;
};

// Run-length form of the code-length sequence (symbols 16, 17, 18 are repeats).
std::vector<CodeLengthSymbol> runLengths(const std::vector<uint8_t>& lengths) {
  // Zero runs use 18 for 11 to 138 and 17 for 3 to 10; other values go once, then 16 repeats them
  // 3 to 6 times. Five 8s become 8 then 16 with extra 1, twenty zeros become 18 with extra 9, and
  // shorter leftovers are sent one by one.
  std::vector<CodeLengthSymbol> out;
  size_t i = 0;
  while (i < lengths.size()) {
    const uint8_t v = lengths[i];
    size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == v) ++run;
    i += run;
    if (v == 0) {
      while (run >= 11) {
        size_t r = std::min<size_t>(run, 138);
        out.push_back({18, static_cast<uint8_t>(r - 11)});
        run -= r;
      }
      if (run >= 3) {
        out.push_back({17, static_cast<uint8_t>(run - 3)});
        run = 0;
      }
    } else {
      out.push_back({v, 0});
      --run;
      while (run >= 3) {
        size_t r = std::min<size_t>(run, 6);
        out.push_back({16, static_cast<uint8_t>(r - 3)});
        run -= r;
      }
    }
    while (run-- > 0) out.push_back({v, 0});
  }
  return out;
}

int codeLengthExtraBits(int symbol) { return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0; }

struct HuffmanTables {
  std::vector<uint8_t> litLen, dist;
};

HuffmanTables fixedTables() {
  HuffmanTables t{std::vector<uint8_t>(288), std::vector<uint8_t>(32, 5)};
  for (int i = 0; i < 288; ++i) t.litLen[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  return t;
}

// Data bits under table t, including the end-of-block code but not the block header.
uint64_t tokenBits(const std::vector<Token>& tokens, size_t begin, size_t end, const HuffmanTables& t) {
  uint64_t bits = t.litLen[kEndOfBlock];
  for (size_t i = begin; i < end; ++i) {
    const Token& tk = tokens[i];
    if (tk.distance == 0) {
      bits += t.litLen[tk.value];
    } else {
      int lc = lengthCode(tk.value), dc = distanceCode(tk.distance);
      bits += t.litLen[257 + lc] + kLenExtra[lc] + t.dist[dc] + kDistExtra[dc];
    }
  }
  return bits;
}

void writeTokens(BitWriter& bw, const std::vector<Token>& tokens, size_t begin, size_t end,
                 const HuffmanTables& t) {
  const auto litCodes = canonicalCodes(t.litLen);
  const auto distCodes = canonicalCodes(t.dist);
  for (size_t i = begin; i < end; ++i) {
    const Token& tk = tokens[i];
    if (tk.distance == 0) {
      bw.put(litCodes[tk.value], t.litLen[tk.value]);
      continue;
    }
    int lc = lengthCode(tk.value), dc = distanceCode(tk.distance);
    bw.put(litCodes[257 + lc], t.litLen[257 + lc]);
    bw.put(tk.value - kLenBase[lc], kLenExtra[lc]);
    bw.put(distCodes[dc], t.dist[dc]);
    bw.put(tk.distance - kDistBase[dc], kDistExtra[dc]);
  }
  bw.put(litCodes[kEndOfBlock], t.litLen[kEndOfBlock]);
}

struct DynamicHeader {
  HuffmanTables tables;
  int hlit = 0, hdist = 0, hclen = 0;
  std::vector<uint8_t> clLengths;
  std::vector<CodeLengthSymbol> clSymbols;
  uint64_t bits = 0;
};

// End of block is counted once so it always gets a code.
DynamicHeader dynamicHeader(const std::vector<Token>& tokens, size_t begin, size_t end) {
  std::vector<uint32_t> litFreq(kLitLenCodes, 0), distFreq(kDistCodes, 0);
  litFreq[kEndOfBlock] = 1;
  for (size_t i = begin; i < end; ++i) {
    const Token& tk = tokens[i];
    if (tk.distance == 0) {
      ++litFreq[tk.value];
    } else {
      ++litFreq[257 + lengthCode(tk.value)];
      ++distFreq[distanceCode(tk.distance)];
    }
  }
  DynamicHeader h;
  h.tables.litLen = huffmanLengths(litFreq, 15);
  h.tables.dist = huffmanLengths(distFreq, 15);
  // HLIT drops trailing unused literal/length codes but keeps at least 257; HDIST keeps at least
  // one distance code.
  h.hlit = kLitLenCodes;
  while (h.hlit > 257 && h.tables.litLen[h.hlit - 1] == 0) --h.hlit;
  h.hdist = kDistCodes;
  while (h.hdist > 1 && h.tables.dist[h.hdist - 1] == 0) --h.hdist;

  // Both length lists are run-length coded as one sequence, so a run may cross from one into the
  // other.
  std::vector<uint8_t> all(h.tables.litLen.begin(), h.tables.litLen.begin() + h.hlit);
  all.insert(all.end(), h.tables.dist.begin(), h.tables.dist.begin() + h.hdist);
  h.clSymbols = runLengths(all);
  std::vector<uint32_t> clFreq(19, 0);
  for (const auto& s : h.clSymbols) ++clFreq[s.symbol];
  // Limited to 7 bits because each of these lengths is sent in a 3-bit field.
  h.clLengths = huffmanLengths(clFreq, 7);
  // Trailing entries that are zero in sending order are dropped, keeping at least four.
  h.hclen = 19;
  while (h.hclen > 4 && h.clLengths[kCodeLengthOrder[h.hclen - 1]] == 0) --h.hclen;

  // Counts take 5 + 5 + 4 bits, then 3 bits per sent code-length length, then each run symbol with
  // its extra bits.
  h.bits = 5 + 5 + 4 + 3 * h.hclen;
  for (const auto& s : h.clSymbols) h.bits += h.clLengths[s.symbol] + codeLengthExtraBits(s.symbol);
  return h;
}

void writeDynamicHeader(BitWriter& bw, const DynamicHeader& h) {
  bw.put(h.hlit - 257, 5);
  bw.put(h.hdist - 1, 5);
  bw.put(h.hclen - 4, 4);
  for (int i = 0; i < h.hclen; ++i) bw.put(h.clLengths[kCodeLengthOrder[i]], 3);
  const auto clCodes = canonicalCodes(h.clLengths);
  for (const auto& s : h.clSymbols) {
    bw.put(clCodes[s.symbol], h.clLengths[s.symbol]);
    bw.put(s.extra, codeLengthExtraBits(s.symbol));
  }
}

// Splits into stored blocks of at most 65535 bytes; only the last piece of a final call sets the
// final bit. Each length is followed by its one's complement, and empty input still writes one
// empty block because the do loop runs once.
void writeStored(BitWriter& bw, const uint8_t* raw, size_t size, bool final) {
  size_t done = 0;
  do {
    size_t chunk = std::min(size - done, kMaxStored);
    bool last = final && done + chunk == size;
    bw.put(last ? 1 : 0, 1);
    bw.put(0, 2);
    bw.alignToByte();
    bw.put(static_cast<uint32_t>(chunk), 16);
    bw.put(static_cast<uint32_t>(~chunk & 0xFFFF), 16);
    for (size_t i = 0; i < chunk; ++i) bw.putByte(raw[done + i]);
    done += chunk;
  } while (done < size);
}

void writeBlock(BitWriter& bw, const std::vector<Token>& tokens, size_t begin, size_t end,
                const uint8_t* raw, size_t rawSize, bool final) {
  static const HuffmanTables fixed = fixedTables();
  const DynamicHeader dyn = dynamicHeader(tokens, begin, end);
  const uint64_t dynamicBits = dyn.bits + tokenBits(tokens, begin, end, dyn.tables);
  const uint64_t fixedBits = tokenBits(tokens, begin, end, fixed);
  // Stored cost is taken as 40 bits per chunk for header, alignment and both length fields, plus 8
  // per byte; an empty block still counts as one chunk.
  const uint64_t chunks = rawSize == 0 ? 1 : (rawSize + kMaxStored - 1) / kMaxStored;
  const uint64_t storedBits = chunks * 40 + 8 * static_cast<uint64_t>(rawSize);

  // Stored is chosen only when strictly smaller than both; a tie between the Huffman forms goes to
  // fixed, which sends no table.
  if (storedBits < dynamicBits && storedBits < fixedBits) {
    writeStored(bw, raw, rawSize, final);
    return;
  }
  bw.put(final ? 1 : 0, 1);
  if (fixedBits <= dynamicBits) {
    bw.put(1, 2);
    writeTokens(bw, tokens, begin, end, fixed);
  } else {
    bw.put(2, 2);
    writeDynamicHeader(bw, dyn);
    writeTokens(bw, tokens, begin, end, dyn.tables);
  }
}

class MatchFinder {
 public:
  // head_ holds the newest position per hash, -1 when empty, and prev_ links each position to the
  // previous one with the same hash, so chains run newest first.
  MatchFinder(const uint8_t* data, size_t size)
      : data_(data), size_(size), head_(size_t{1} << kHashBits, -1), prev_(size, -1) {}

  void insert(size_t pos) {
    // The hash reads three bytes, so the last two positions are never inserted.
    if (pos + kMinMatch > size_) return;
    uint32_t h = hash(pos);
    prev_[pos] = head_[h];
    head_[h] = static_cast<int32_t>(pos);
  }

  // Longest earlier match for the bytes at `pos`; 0 when none is worth sending.
  int longest(size_t pos, int* distance) const {
    if (pos + kMinMatch > size_) return 0;
    const int limit = static_cast<int>(std::min<size_t>(kMaxMatch, size_ - pos));
    int best = 0, chain = kMaxChain;
    // Stops at the chain's end, at a candidate beyond the window, or after kMaxChain tries.
    for (int32_t cand = head_[hash(pos)]; cand >= 0 && pos - cand <= kWindow && chain-- > 0;
         cand = prev_[cand]) {
      // A candidate that differs at index best cannot beat best, so it skips the full compare.
      if (best > 0 && data_[cand + best] != data_[pos + best]) continue;
      int len = 0;
      while (len < limit && data_[cand + len] == data_[pos + len]) ++len;
      if (len > best) {
        best = len;
        *distance = static_cast<int>(pos - cand);
        if (len == limit) break;
      }
    }
    // A short match far back costs more bits than three literals.
    if (best < kMinMatch || (best == kMinMatch && *distance > 4096)) return 0;
    return best;
  }

 private:
  uint32_t hash(size_t pos) const {
    // Positions with equal hashes may still hold different bytes, which is why longest compares
    // them.
    return ((uint32_t{data_[pos]} << 10) ^ (uint32_t{data_[pos + 1]} << 5) ^ data_[pos + 2]) &
           ((1u << kHashBits) - 1);
  }

  const uint8_t* data_;
  size_t size_;
  std::vector<int32_t> head_, prev_;
};

std::vector<Token> lz77(const uint8_t* data, size_t size) {
  std::vector<Token> tokens;
  MatchFinder finder(data, size);
  size_t pos = 0;
  while (pos < size) {
    int dist = 0;
    int len = finder.longest(pos, &dist);
    // Inserted after the search so a position never matches itself.
    finder.insert(pos);
    if (len > 0 && len < kLazyEnough) {
      // Lazy matching: a longer match one byte on is worth a literal now.
      int nextDist = 0;
      // pos + 1 is searched before it is inserted. If it wins, a literal goes out now and the next
      // pass reconsiders pos + 1.
      if (finder.longest(pos + 1, &nextDist) > len) len = 0;
    }
    if (len == 0) {
      tokens.push_back({data[pos], 0});
      ++pos;
      continue;
    }
    tokens.push_back({static_cast<uint16_t>(len), static_cast<uint16_t>(dist)});
    // Bytes inside the match are still inserted so later data can match into them.
    for (int i = 1; i < len; ++i) finder.insert(pos + i);
    pos += len;
  }
  return tokens;
}

}  // namespace

std::vector<uint8_t> deflateRaw(const uint8_t* data, size_t size) {
  const std::vector<Token> tokens = lz77(data, size);
  BitWriter bw;
  size_t begin = 0, rawBegin = 0;
  do {
    const size_t end = std::min(tokens.size(), begin + kBlockTokens);
    size_t rawEnd = rawBegin;
    // A literal covers one raw byte, a match its length. Empty input gives no tokens, yet the do
    // loop still writes one final block.
    for (size_t i = begin; i < end; ++i) rawEnd += tokens[i].distance ? tokens[i].value : 1;
    writeBlock(bw, tokens, begin, end, data + rawBegin, rawEnd - rawBegin, end == tokens.size());
    begin = end;
    rawBegin = rawEnd;
  } while (begin < tokens.size());
  return bw.take();
}

std::vector<uint8_t> zlibCompress(const uint8_t* data, size_t size) {
  // 0x78: deflate with a 32 KiB window; 0xDA: "maximum compression", check bits valid.
  std::vector<uint8_t> out = {0x78, 0xDA};
  const std::vector<uint8_t> body = deflateRaw(data, size);
  out.insert(out.end(), body.begin(), body.end());
  const uint32_t a = adler32(data, size);
  // Adler-32 is appended most significant byte first.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(a >> shift));
  return out;
}
