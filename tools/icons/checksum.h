// Checksums that the PNG and zlib containers require.
#pragma once
#include <cstddef>
#include <cstdint>

// CRC-32 as used by PNG chunks (reflected polynomial 0xEDB88320).
// Pass the previous result as `crc` to continue over several pieces.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// Adler-32 trailer of a zlib stream.
uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
