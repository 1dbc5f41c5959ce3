// The current user's uninstall entry, which lists the suite under Settings > Apps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"

namespace setup {

inline constexpr char uninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VaVarudidudToolden";

inline constexpr std::uint32_t regSz = 1;
inline constexpr std::uint32_t regDword = 4;
inline constexpr std::uint32_t keyWrite = 0x20006;
inline constexpr std::uint32_t keyRead = 0x20019;

struct RegValue {
  std::string name;
  std::uint32_t type;
  std::vector<std::uint8_t> data;  // REG_SZ: UTF-16LE with terminator; REG_DWORD: 4 bytes LE
  bool present = true;             // false for a text that holds NUL: no data at all
};

// The nine values, in the order they are written.
std::vector<RegValue> uninstallValues(const std::string& appFolder, std::uint32_t sizeKB);

void regWrite(Platform& platform, const std::string& appFolder, std::uint32_t sizeKB);
bool regInstalled(Platform& platform);
void regDelete(Platform& platform);

}  // namespace setup
