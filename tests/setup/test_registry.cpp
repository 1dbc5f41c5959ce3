/*
 * Checks the uninstall registry entry, both as built and as written through a fake platform.
 * uninstallValues produces nine named values: type 1 (REG_SZ) strings encoded as little-endian
 * UTF-16 with a terminator, and type 4 (REG_DWORD) numbers stored as four little-endian bytes. The
 * helpers decode both forms back. The regWrite tests look at the calls the fake records: the
 * arguments of the single key creation, the order of the value writes, that one failed write does
 * not stop the rest, and that every opened key ends up closed. regInstalled and regDelete are
 * checked through the fake's opens, deletes and key set.
 */
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "registry.h"
#include "text.h"

namespace {

// Pairs the bytes into little-endian UTF-16 units (an odd last byte is ignored), requires the last
// unit to be NUL, drops it and converts the rest to UTF-8. For example, {0x41,0,0,0} gives u"A\0"
// and then "A". Empty data records a failure and gives "".
std::string decodeSz(const std::vector<std::uint8_t>& data) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  EXPECT_FALSE(units.empty());
  if (units.empty()) return "";
  EXPECT_EQ(units.back(), u'\0') << "terminator";
  units.pop_back();
  return setup::toUtf8(units);
}

std::uint32_t decodeDword(const std::vector<std::uint8_t>& data) {
  EXPECT_EQ(data.size(), 4u);
  // Byte 3 is widened before shifting so that a value of 0x80 or more cannot overflow int; for
  // example, {4,3,2,1} gives 0x01020304.
  return data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
}

TEST(UninstallEntry, NineValuesWithTypesAndSizes) {
  const std::string folder = "C:\\Users\\user one\\Documents\\MyApps";
  // The second argument is passed through unchanged as EstimatedSize, the ninth value.
  const std::vector<setup::RegValue> values = setup::uninstallValues(folder, 0x01020304);
  struct Expected {
    const char* name;
    std::uint32_t type;
    std::string text;
    std::uint32_t number;
  };
  const Expected expected[] = {
      {"DisplayName", 1, "Va Varudidud Toolden", 0},
      {"DisplayVersion", 1, "1.2.0", 0},
      {"Publisher", 1, "Va Varudidud", 0},
      {"DisplayIcon", 1, "C:\\Users\\user one\\Documents\\MyApps\\toolden5.ico", 0},
      {"InstallLocation", 1, "C:\\Users\\user one\\Documents\\MyApps", 0},
      {"UninstallString", 1, "\"C:\\Users\\user one\\Documents\\MyApps\\Uninstall.exe\" /uninstall", 0},
      {"NoModify", 4, "", 1},
      {"NoRepair", 4, "", 1},
      {"EstimatedSize", 4, "", 0x01020304},
  };
  ASSERT_EQ(values.size(), 9u);
  for (std::size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(values[i].name, expected[i].name);
    EXPECT_EQ(values[i].type, expected[i].type);
    if (expected[i].type == 1) {
      // The size includes the terminator, at two bytes per unit: "1.2.0" is 5 units plus 1, which
      // is 12 bytes.
      EXPECT_EQ(values[i].data.size(), 2 * (setup::toUtf16(expected[i].text).size() + 1));
      EXPECT_EQ(decodeSz(values[i].data), expected[i].text);
    } else {
      EXPECT_EQ(decodeDword(values[i].data), expected[i].number);
    }
  }
  EXPECT_EQ(values[8].data, (std::vector<std::uint8_t>{4, 3, 2, 1}));  // little-endian
  EXPECT_EQ(setup::uninstallValues(folder, 0)[8].data, (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(UninstallEntry, FoldersWithAwkwardNamesKeepEveryCharacter) {
  // The paths hold an apostrophe, a typographic apostrophe, shell-special characters, non-Latin
  // letters and a character outside the basic plane, which needs a surrogate pair in UTF-16.
  for (const std::string folder :
       {"C:\\Users\\O'Brien\\Documents\\MyApps", "C:\\Users\\O\xE2\x80\x99" "Brien $x `y %z% #w\\Documents\\MyApps",
        "C:\\Users\\\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\\Documents\\MyApps",
        "C:\\Users\\\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\\Documents\\MyApps", "C:\\Users\\\xF0\x9F\x98\x80\\MyApps"}) {
    const std::vector<setup::RegValue> values = setup::uninstallValues(folder, 1);
    // Indices 3 to 5 are DisplayIcon, InstallLocation and UninstallString, following the fixed
    // order checked above.
    EXPECT_EQ(decodeSz(values[3].data), folder + "\\toolden5.ico");
    EXPECT_EQ(decodeSz(values[4].data), folder);
    EXPECT_EQ(decodeSz(values[5].data), "\"" + folder + "\\Uninstall.exe\" /uninstall");
  }
}

TEST(RegWrite, CreatesTheKeyWritesInOrderAndCloses) {
  fake::FakePlatform p;
  setup::regWrite(p, "C:\\Users\\user\\Documents\\MyApps", 3);
  ASSERT_EQ(p.regCreates.size(), 1u);
  const fake::RegCreateCall& create = p.regCreates[0];
  // HKEY_CURRENT_USER, which the Windows headers define as 0x80000001 sign-extended to pointer
  // width.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(create.root), 0xFFFFFFFF80000001u);
  EXPECT_EQ(create.subKey, std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VaVarudidudToolden"));
  EXPECT_EQ(create.reserved, 0u);
  EXPECT_FALSE(create.classGiven);
  EXPECT_EQ(create.options, 0u);
  // 0x20006 is KEY_WRITE; no class string, security attributes or disposition pointer is passed.
  EXPECT_EQ(create.access, 0x20006u);
  EXPECT_FALSE(create.securityGiven);
  EXPECT_FALSE(create.dispositionRequested);

  const std::vector<std::string> order = {"DisplayName",     "DisplayVersion",  "Publisher",
                                          "DisplayIcon",     "InstallLocation", "UninstallString",
                                          "NoModify",        "NoRepair",        "EstimatedSize"};
  ASSERT_EQ(p.regSets.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(p.regSets[i].name, order[i]);
    EXPECT_EQ(p.regSets[i].reserved, 0u);
    // The size argument must equal the byte count of the data; for strings, that count includes
    // the terminator.
    EXPECT_EQ(p.regSets[i].size, p.regSets[i].data.size());
  }
  // The value 3 written as a little-endian DWORD.
  EXPECT_EQ(p.regSets[8].data, (std::vector<std::uint8_t>{3, 0, 0, 0}));
  // Zero open keys means every key handle opened during the write was closed again.
  EXPECT_EQ(p.openKeyCount(), 0u);
  EXPECT_TRUE(p.keyExists(setup::uninstallKey));
}

TEST(RegWrite, OneFailingValueDoesNotStopTheOthers) {
  fake::FakePlatform p;
  // The fake fails only this value's write, but still records the call, so all nine writes are
  // attempted.
  p.regSetFails = {"DisplayIcon"};
  setup::regWrite(p, "C:\\F", 1);
  EXPECT_EQ(p.regSets.size(), 9u);
  // The fake registry holds only the one key created above, so begin() reaches it.
  const auto& values = p.registry.begin()->second;
  EXPECT_EQ(values.count("DisplayIcon"), 0u);
  EXPECT_EQ(values.count("EstimatedSize"), 1u);
  EXPECT_EQ(p.openKeyCount(), 0u);
}

TEST(RegWrite, KeyNotCreatableWritesNothing) {
  fake::FakePlatform p;
  // Any nonzero create result must stop the write before any value is set.
  p.regCreateResult = 5;
  setup::regWrite(p, "C:\\F", 1);
  EXPECT_TRUE(p.regSets.empty());
  EXPECT_TRUE(p.registry.empty());
}

TEST(RegInstalled, OpensForReadingAndCloses) {
  fake::FakePlatform p;
  EXPECT_FALSE(setup::regInstalled(p));
  // The fake stores keys in lower case, so the seed uses lowerCase; operator[] creates an empty
  // key.
  p.registry[setup::lowerCase(setup::uninstallKey)];  // left by an earlier install
  EXPECT_TRUE(setup::regInstalled(p));
  // One open per regInstalled call; 0x20019 is KEY_READ.
  ASSERT_EQ(p.regOpens.size(), 2u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.regOpens[1].root), 0xFFFFFFFF80000001u);
  EXPECT_EQ(p.regOpens[1].options, 0u);
  EXPECT_EQ(p.regOpens[1].access, 0x20019u);
  EXPECT_EQ(p.openKeyCount(), 0u);

  setup::regDelete(p);
  EXPECT_FALSE(setup::regInstalled(p));
  ASSERT_EQ(p.regDeletes.size(), 1u);
  // The delete is recorded with the key name in its original case.
  EXPECT_EQ(p.regDeletes[0], std::string(setup::uninstallKey));
}

}  // namespace
