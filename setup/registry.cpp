/*
 * Builds the current user's uninstall entry as raw registry values, writes it, tests whether it
 * exists and deletes it. textValue and numberValue turn a text or a number into the byte layout of
 * its registry type. uninstallValues lists the entry's values from the app folder and the size,
 * and regWrite creates the key and writes them one by one. regInstalled only opens the key, and
 * regDelete removes it. Each key call goes through Platform, and a non-zero result counts as
 * failure.
 */
#include "registry.h"

#include "paths.h"
#include "payload.h"
#include "text.h"

namespace setup {
namespace {

RegValue textValue(const char* name, const std::string& text) {
  RegValue value{name, regSz, {}};
  const WideText wide = u16(text);
  // A text holding NUL gets no bytes at all; regWrite then passes null data with a size of zero.
  if (!wide.present()) {
    value.present = false;
    return value;
  }
  // Each UTF-16 unit goes low byte first, and two zero bytes end the string, so "1.2.0" gives 5
  // units and 12 bytes.
  for (const char16_t unit : wide.units()) {
    value.data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  value.data.push_back(0);
  value.data.push_back(0);
  return value;
}

// Little-endian: 2048 (0x800) becomes {0x00, 0x08, 0x00, 0x00}.
RegValue numberValue(const char* name, std::uint32_t number) {
  return {name,
          regDword,
          {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
           static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)}};
}

}  // namespace

std::vector<RegValue> uninstallValues(const std::string& appFolder, std::uint32_t sizeKB) {
  return {
      textValue("DisplayName", "Va Varudidud Toolden"),
      textValue("DisplayVersion", "1.2.0"),
      textValue("Publisher", "Va Varudidud"),
      textValue("DisplayIcon", joinPath(appFolder, mainIcon)),
      textValue("InstallLocation", appFolder),
      textValue("UninstallString", "\"" + joinPath(appFolder, uninstallerFile) + "\" /uninstall"),
      numberValue("NoModify", 1),
      numberValue("NoRepair", 1),
      numberValue("EstimatedSize", sizeKB),
  };
}

void regWrite(Platform& platform, const std::string& appFolder, std::uint32_t sizeKB) {
  const WideText subKey = u16(uninstallKey);
  Handle key = nullptr;
  // Opens the key if it already exists, so running Setup again rewrites the same values in place.
  if (platform.regCreateKeyExW(hkeyCurrentUser(), subKey.get(), 0, nullptr, 0, keyWrite, nullptr, &key,
                               nullptr) != 0) {
    return;  // an install without an entry is merely not listed
  }
  // Values are written in the order uninstallValues lists them, and each call's result is ignored.
  for (const RegValue& value : uninstallValues(appFolder, sizeKB)) {
    const WideText name = u16(value.name);
    // Each write stands alone: one failing value must not keep the others out.
    platform.regSetValueExW(key, name.get(), 0, value.type, value.present ? value.data.data() : nullptr,
                            static_cast<std::uint32_t>(value.data.size()));
  }
  platform.regCloseKey(key);
}

bool regInstalled(Platform& platform) {
  const WideText subKey = u16(uninstallKey);
  Handle key = nullptr;
  // Opening the key is the whole test; its values are not read.
  if (platform.regOpenKeyExW(hkeyCurrentUser(), subKey.get(), 0, keyRead, &key) != 0) return false;
  platform.regCloseKey(key);
  return true;
}

void regDelete(Platform& platform) {
  const WideText subKey = u16(uninstallKey);
  platform.regDeleteKeyW(hkeyCurrentUser(), subKey.get());  // a missing entry is no failure
}

}  // namespace setup
