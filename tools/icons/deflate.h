// DEFLATE compression (LZ77 matching with Huffman coding) and its zlib wrapper.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Raw DEFLATE data; each block takes whichever of stored, fixed-Huffman
// or dynamic-Huffman coding comes out smallest.
std::vector<uint8_t> deflateRaw(const uint8_t* data, size_t size);

// zlib stream: two-byte header, raw DEFLATE data, big-endian Adler-32.
std::vector<uint8_t> zlibCompress(const uint8_t* data, size_t size);
