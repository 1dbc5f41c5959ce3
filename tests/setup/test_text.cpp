/*
 * Checks the text and path helpers. u16 converts UTF-8 into a NUL-terminated UTF-16 WideText, or
 * into no string at all when the input contains a NUL. toUtf8 converts back and puts U+FFFD in
 * place of bad input. equalsIgnoreCase uses simple case folding. lowerCase, joinPath,
 * lastComponent and folderPart are checked on typical Windows paths.
 */
#include <gtest/gtest.h>

#include "paths.h"
#include "text.h"

namespace {

using setup::u16;

// When present is false, get() must return a null pointer and units is not used.
struct U16Case {
  const char* name;
  std::string text;
  bool present;
  std::u16string units;
};

TEST(U16, ConvertsOrGivesNoStringForNul) {
  // Each malformed byte becomes one U+FFFD, and the overlong pair C0 AF gives two U+FFFD rather
  // than a slash. The emoji becomes the surrogate pair D83D DE00. A NUL anywhere, even at the end,
  // gives no string.
  const U16Case cases[] = {
      {"empty gives the terminator alone", "", true, u""},
      {"ascii", "Setup", true, u"Setup"},
      {"hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true, u"\u05E9\u05DC\u05D5\u05DD"},
      {"cyrillic", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", true, u"\u0418\u0432\u0430\u043D"},
      {"arrow", "Start \xE2\x86\x92 Apps", true, u"Start \u2192 Apps"},
      {"outside the basic plane", "\xF0\x9F\x98\x80", true, u"\xD83D\xDE00"},
      {"malformed bytes", "a\xFF" "b\xC3", true, u"a\uFFFDb\uFFFD"},
      {"overlong form", "\xC0\xAF", true, u"\uFFFD\uFFFD"},
      {"nul inside", std::string("a\0b", 3), false, u""},
      {"nul alone", std::string(1, '\0'), false, u""},
      {"nul at the end", std::string("abc\0", 4), false, u""},
  };
  for (const U16Case& c : cases) {
    SCOPED_TRACE(c.name);
    const setup::WideText wide = u16(c.text);
    EXPECT_EQ(wide.present(), c.present);
    if (c.present) {
      ASSERT_NE(wide.get(), nullptr);
      EXPECT_EQ(std::u16string(wide.get()), c.units);
      // The u16string constructor stops at the first NUL, so the terminator is checked separately,
      // right after the expected units.
      EXPECT_EQ(wide.get()[c.units.size()], u'\0');
    } else {
      EXPECT_EQ(wide.get(), nullptr);
    }
  }
}

TEST(U16, RoundTripsThroughUtf8) {
  for (const std::string text : {"", "plain", "O\xE2\x80\x99" "Brien", "\xD7\x90\xD7\x91 \xD0\x96",
                                 "\xF0\x9F\x98\x80 x"}) {
    // get() is passed as a pointer, so this also goes through the pointer overload of toUtf8.
    EXPECT_EQ(setup::toUtf8(u16(text).get()), text);
  }
  EXPECT_EQ(setup::toUtf8(static_cast<const char16_t*>(nullptr)), "");
  // An unpaired high surrogate becomes U+FFFD, which is the three UTF-8 bytes EF BF BD.
  EXPECT_EQ(setup::toUtf8(std::u16string(u"a\xD800" "b")), "a\xEF\xBF\xBD" "b");  // lone surrogate
}

TEST(Text, LetterCaseBlindComparison) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // Folding works one character to one character across Latin-1, Cyrillic and Greek pairs; sharp s
  // against "SS" is unequal because that would need one letter to expand into two. Any length
  // difference, even a trailing space, makes the strings unequal.
  const Case cases[] = {
      {"Uninstall.exe", "UNINSTALL.EXE", true},
      {"uninstall.EXE", "Uninstall.exe", true},
      {"C:\\Users\\\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "c:\\users\\\xD0\xB8\xD0\x92\xD0\x90\xD0\x9D", true},
      {"\xD0\x81", "\xD1\x91", true},                   // Cyrillic Yo
      {"\xC3\x89" "cole", "\xC3\xA9" "COLE", true},     // Latin-1 E acute
      {"\xCE\xA3", "\xCF\x83", true},                   // Greek sigma
      {"\xD7\xA9\xD7\x9C", "\xD7\xA9\xD7\x9C", true},   // Hebrew has no case
      {"Uninstall.exe", "Uninstall.ex", false},
      {"Uninstall.exe", "Uninstall.exe ", false},
      {"\xC3\x9F", "SS", false},                        // simple folding only, as file names
      {"a", "b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setup::equalsIgnoreCase(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  }
  // Only letters change; '/', '-' and digits pass through.
  EXPECT_EQ(setup::lowerCase("/UNINSTALL2"), "/uninstall2");
  EXPECT_EQ(setup::lowerCase("-UnInStAlL"), "-uninstall");
}

TEST(Paths, JoinAndSplit) {
  // A backslash is added only when the first part is not empty and does not already end in one.
  EXPECT_EQ(setup::joinPath("C:\\Users\\user", "Documents"), "C:\\Users\\user\\Documents");
  EXPECT_EQ(setup::joinPath("C:\\Temp\\", "x.exe"), "C:\\Temp\\x.exe");
  EXPECT_EQ(setup::joinPath("", "Documents"), "Documents");
  EXPECT_EQ(setup::lastComponent("C:\\a\\Uninstall.exe"), "Uninstall.exe");
  EXPECT_EQ(setup::lastComponent("Uninstall.exe"), "Uninstall.exe");
  // lastComponent splits on forward slashes too, while folderPart gives "" when there is no
  // separator.
  EXPECT_EQ(setup::lastComponent("C:/a/b.exe"), "b.exe");
  EXPECT_EQ(setup::folderPart("C:\\a\\b\\Uninstall.exe"), "C:\\a\\b");
  EXPECT_EQ(setup::folderPart("Uninstall.exe"), "");
}

}  // namespace
