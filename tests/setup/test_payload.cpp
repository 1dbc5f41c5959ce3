/*
 * Checks that the compiled-in payload matches the fixture folder, then checks the embedding tool's
 * output by reading it back. The first test compares each embedded entry, in sorted name order,
 * against the bytes of the file on disk. The second test writes files with awkward bytes and names
 * into a temporary folder and runs the tool at PAYLOADEMBED_PATH through the shell. It parses the
 * generated source with the independent reader below and checks that every byte, every size and
 * the byte-order sorting of names survive. It also checks that an unchanged folder leaves the
 * output untouched and that a subfolder makes the tool fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "payload.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps NUL bytes and CR/LF pairs exactly as stored, which the byte-for-byte
// comparisons below depend on.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

TEST(EmbeddedPayload, CompiledFixtureMatchesTheFolder) {
  const setup::Payload payload = setup::embeddedPayload();
  std::vector<std::string> names;
  // directory_iterator yields entries in no set order, so the names are sorted to line up with the
  // payload table's order.
  for (const auto& entry : fs::directory_iterator(FIXTURE_PAYLOAD_DIR)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"skillwick.html", "skillwick5.ico", "tobbin-inbox.js", "tobbin.html",
                                             "tobbin.ico", "toolden.html", "toolden5.ico"}));
  // ASSERT rather than EXPECT, so the indexed loop below cannot read past payload.files when the
  // counts differ.
  ASSERT_EQ(payload.count, names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(payload.files[i].name, names[i]);
    EXPECT_EQ(std::string(payload.files[i].data, payload.files[i].size),
              readFile(fs::path(FIXTURE_PAYLOAD_DIR) / names[i]))
        << names[i];
  }
  // Index 2 is tobbin-inbox.js in the sorted list; this pins its exact contents rather than just
  // matching whatever is on disk.
  EXPECT_EQ(std::string(payload.files[2].data, payload.files[2].size),
            "/* Tobbin -> Toolden */\nwindow.__tobbin&&__tobbin([]);\n");
}

// An independent reader of the generated source: string literals with C++ escapes, pieces
// joined, sizes from the table.
struct Generated {
  // Filled in table-row order, while data is filled in the order the arrays appear in the source;
  // the test relies on both orders agreeing.
  std::vector<std::string> names;
  std::vector<std::string> data;
  std::vector<std::size_t> sizes;
};

// Decodes a run of adjacent string literals starting at i, skipping spaces and newlines between
// them, and joins their contents; it returns at the first character that is not an opening quote,
// leaving i there. An octal escape takes at most three digits, as in C++, so "\101" gives
// 1*64+0*8+1 = 65, the letter A, and a fourth digit is an ordinary character.
std::string readLiteralRun(const std::string& src, std::size_t& i) {
  std::string out;
  for (;;) {
    while (i < src.size() && (src[i] == ' ' || src[i] == '\n')) ++i;
    if (i >= src.size() || src[i] != '"') return out;
    ++i;
    while (src[i] != '"') {
      if (src[i] != '\\') {
        out += src[i++];
        continue;
      }
      ++i;
      if (src[i] >= '0' && src[i] <= '7') {
        int value = 0, digits = 0;
        while (digits < 3 && src[i] >= '0' && src[i] <= '7') value = value * 8 + (src[i++] - '0'), ++digits;
        out += static_cast<char>(value);
      } else {
        // Apart from octal escapes, only backslash, double quote and question mark may follow a
        // backslash; any other character flags a failure but is still copied.
        EXPECT_NE(std::string("\\\"?").find(src[i]), std::string::npos) << "unexpected escape";
        out += src[i++];
      }
    }
    // Steps past the closing quote, so the next pass can pick up another adjacent literal.
    ++i;
  }
}

// Each data array starts right after a "[] =" line, and each table row starts with four spaces and
// an opening brace followed by the name literal. The size is the third field of a row.
Generated parse(const std::string& src) {
  Generated g;
  for (std::size_t at = src.find("[] =\n"); at != std::string::npos; at = src.find("[] =\n", at)) {
    at += 5;
    g.data.push_back(readLiteralRun(src, at));
  }
  for (std::size_t at = src.find("    {\""); at != std::string::npos; at = src.find("    {\"", at)) {
    at += 5;
    g.names.push_back(readLiteralRun(src, at));
    // Finds the comma after the name, skips the next field, and lands on the size; stoul stops at
    // the first non-digit.
    const std::size_t comma = src.find(", ", src.find(", ", at) + 2) + 2;
    g.sizes.push_back(std::stoul(src.substr(comma)));
  }
  return g;
}

// Each path is wrapped in double quotes so that spaces survive the shell, and stderr is discarded.
// std::system returns the raw status, so callers only compare it with zero.
int runEmbed(const fs::path& folder, const fs::path& output) {
  const std::string command = std::string("\"") + PAYLOADEMBED_PATH + "\" \"" + folder.string() + "\" \"" +
                              output.string() + "\" 2>/dev/null";
  return std::system(command.c_str());
}

TEST(PayloadEmbed, EveryByteSurvivesAndNamesSortByByte) {
  // The process id keeps concurrent runs apart, and remove_all clears anything left by an earlier
  // crashed run.
  const fs::path folder = fs::temp_directory_path() / ("payloadembed-test-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const char tricky[] = "?" "?= ?" "?/ ?" "?' \\\" \0" "123 \x7" "7 end?";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"b-bytes.bin", all + all},
      {"B-tricky.txt", std::string(tricky, sizeof tricky - 1)},
      {"empty", ""},
      {"\xC3\xA9t\xC3\xA9.txt", "\xE2\x86\x92"},
      {"a-long.txt", std::string(100000, 'x') + "\n" + std::string(20000, '\0')},
  };
  for (const auto& [name, bytes] : files) writeFile(folder / name, bytes);

  const fs::path output = folder.string() + ".cpp";
  ASSERT_EQ(runEmbed(folder, output), 0);
  const std::string source = readFile(output);
  // Adjacent question marks in the output could be read as a trigraph, so the generator has to
  // split them.
  EXPECT_EQ(source.find("??"), std::string::npos) << "no trigraph can form";
  const Generated g = parse(source);
  // The order is by byte value: 'B' (0x42) sorts before 'a' (0x61), and the UTF-8 name, starting
  // with 0xC3, sorts last.
  EXPECT_EQ(g.names, (std::vector<std::string>{"B-tricky.txt", "a-long.txt", "b-bytes.bin", "empty",
                                               "\xC3\xA9t\xC3\xA9.txt"}));
  ASSERT_EQ(g.data.size(), g.names.size());
  for (std::size_t i = 0; i < g.names.size(); ++i) {
    const std::string expected = readFile(folder / g.names[i]);
    EXPECT_EQ(g.data[i], expected) << g.names[i];
    EXPECT_EQ(g.sizes[i], expected.size()) << g.names[i];
  }

  // An unchanged folder leaves the output alone, so nothing is rebuilt.
  const auto stamp = fs::last_write_time(output);
  // Backdating by one hour makes any rewrite visible, because a rewrite would move the timestamp
  // to the present.
  fs::last_write_time(output, stamp - std::chrono::hours(1));
  ASSERT_EQ(runEmbed(folder, output), 0);
  EXPECT_EQ(fs::last_write_time(output), stamp - std::chrono::hours(1));

  // A subfolder would be lost on install, so it is refused.
  fs::create_directories(folder / "sub");
  // Only a nonzero status is checked; the rest of the tool's behaviour with a subfolder is not
  // checked.
  EXPECT_NE(runEmbed(folder, output), 0);
  fs::remove_all(folder);
  fs::remove(output);
}

}  // namespace
