#include <gtest/gtest.h>

#include <random>

#include "cmdline.h"

namespace {

// An independent reading of a Windows command line by the rules of CommandLineToArgvW and
// the C runtime: the program name ends at the first blank outside quotes and knows no
// escapes; in the arguments, 2n backslashes before a quote give n and the quote toggles
// quoting, 2n+1 give n and a literal quote, other backslashes are literal.
std::vector<std::string> parseCommandLine(const std::string& line) {
  std::vector<std::string> argv;
  std::size_t i = 0;
  std::string program;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      break;
    } else {
      program += c;
    }
  }
  argv.push_back(program);
  for (;;) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string arg;
    quoted = false;
    while (i < line.size()) {
      const char c = line[i];
      if (c == '\\') {
        std::size_t n = 0;
        while (i < line.size() && line[i] == '\\') ++n, ++i;
        if (i < line.size() && line[i] == '"') {
          arg.append(n / 2, '\\');
          if (n % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(n, '\\');
        }
        continue;
      }
      if (c == '"') {
        quoted = !quoted;
        ++i;
        continue;
      }
      if (!quoted && (c == ' ' || c == '\t')) break;
      arg += c;
      ++i;
    }
    argv.push_back(arg);
  }
  return argv;
}

TEST(CommandLine, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string arg;
    std::string quoted;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"-NoProfile", "-NoProfile"},
      {"a b", "\"a b\""},
      {"a\tb", "\"a\tb\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\dir\\", "C:\\dir\\"},              // no blank, no quote: taken as it stands
      {"C:\\my dir\\", "\"C:\\my dir\\\\\""},  // a trailing backslash before the closing quote doubles
      {"a\\\"b", "\"a\\\\\\\"b\""},            // backslash before a quote doubles, quote escaped
      {"a\\\\b c", "\"a\\\\b c\""},            // backslashes elsewhere stay single
      {"--app=\"file:///C:/x%20y/t.html\"", "\"--app=\\\"file:///C:/x%20y/t.html\\\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::quoteArgument(c.arg), c.quoted) << c.arg;
}

TEST(CommandLine, ProgramComesFirst) {
  EXPECT_EQ(setup::commandLine("powershell.exe", {"-NoProfile", "-NonInteractive", "-Command", "$a='b c'"}),
            "powershell.exe -NoProfile -NonInteractive -Command \"$a='b c'\"");
  EXPECT_EQ(setup::commandLine("C:\\Program Files\\B\\b.exe", {"--app=file:///C:/x"}),
            "\"C:\\Program Files\\B\\b.exe\" --app=file:///C:/x");
  EXPECT_EQ(setup::commandLine("C:\\T\\u.exe", {}), "C:\\T\\u.exe");
}

TEST(CommandLine, RoundTripsRandomArguments) {
  const std::vector<std::string> pieces = {"a", "Z", " ", "  ", "\t", "\"", "\\", "\\\\", "\\\"", "'",
                                           "\xD7\xA9", "\xD0\x96", "\xE2\x80\x99", "$", "`", "%", "#", ";"};
  std::mt19937 random(20240611);
  const std::vector<std::string> programs = {"powershell.exe", "C:\\Program Files\\Google\\Chrome\\chrome.exe",
                                             "C:\\Users\\\xD0\x98 x\\AppData\\Local\\Temp\\VaVarudidud-Uninstall.exe"};
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> args(random() % 5);
    for (std::string& arg : args) {
      const int length = static_cast<int>(random() % 9);  // 0 gives the empty argument
      for (int k = 0; k < length; ++k) arg += pieces[random() % pieces.size()];
      if (random() % 4 == 0) arg += "\\\\";  // trailing backslashes
    }
    const std::string& program = programs[random() % programs.size()];
    const std::string line = setup::commandLine(program, args);
    std::vector<std::string> expected = {program};
    expected.insert(expected.end(), args.begin(), args.end());
    ASSERT_EQ(parseCommandLine(line), expected) << line;
  }
}

}  // namespace
