// The page assembler: directives, escaping of inlined text, Base64.
#include <gtest/gtest.h>

#include <map>

#include "assemble.h"
#include "base64.h"
#include "inline_escape.h"

namespace {

// Stands in for the disk with one map per FileRoot; reading a path that was not added throws
// PackError, which is how the missing-file case fails.
struct FakeFiles {
  std::map<std::string, std::string> sources, built;
  FileReader reader() {
    // The reader keeps a pointer to this object, so the FakeFiles must outlive its use, and files
    // added after reader() is called are still found.
    return [this](FileRoot root, const std::string& path) {
      auto& files = root == FileRoot::sources ? sources : built;
      auto it = files.find(path);
      if (it == files.end()) throw PackError("cannot read " + path);
      return it->second;
    };
  }
};

TEST(Base64, MatchesKnownVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
      {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(base64Encode(in), out) << in;
}

// Only a less-than sign opening `</script`, in any case, or `<!--` becomes \x3C; every other `<`,
// even one at the very end, is kept.
TEST(InlineEscape, ScriptTextCannotCloseOrOpenComments) {
  const std::pair<const char*, const char*> cases[] = {
      {"a='</script>'", "a='\\x3C/script>'"},
      {"a='</SCRIPT >'", "a='\\x3C/SCRIPT >'"},
      {"a='<!-- x'", "a='\\x3C!-- x'"},
      {"if (a < b) c = '</div>'", "if (a < b) c = '</div>'"},
      {"x<", "x<"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(escapeScriptText(in), out) << in;
}

TEST(InlineEscape, JsonAndStyle) {
  EXPECT_EQ(escapeJsonText(R"({"a":"</script><!--"})"), R"({"a":"\u003c/script>\u003c!--"})");
  EXPECT_EQ(escapeStyleText("a::after{content:'</style>'}"), "a::after{content:'<\\/style>'}");
  EXPECT_EQ(escapeStyleText("a>b{}"), "a>b{}");
}

TEST(AssemblePage, ExpandsEveryDirectiveInPlace) {
  FakeFiles f;
  f.sources["shared/hb-access.js"] = "// easy view\nvar HBA={};";
  f.sources["shared/look.css"] = "body{color:red}";
  f.sources["shared/data/arc.json"] = "{\"Save\":\"حفظ\"}\n";
  f.built["coinwell.html"] = "foo";
  std::string shell =
      "<head><!--@style shared/look.css--></head>"
      "<body><!--@data ARC shared/data/arc.json-->"
      "<!--@block shared/hb-access.js--><!--@base64 coinwell-src coinwell.html--><!-- plain --></body>";
  PackResult r = assemblePage(shell, f.reader());
  // @style and @block wrap the file in newlines, and @data assigns the JSON to the named variable
  // without its trailing newline. Ids come from the lowercased name or the file stem, and the
  // plain comment passes through.
  EXPECT_EQ(r.html,
            "<head><style>\nbody{color:red}\n</style></head>"
            "<body><script id=\"data-arc\">var ARC={\"Save\":\"حفظ\"};</script>"
            "<script id=\"hb-access\">\n// easy view\nvar HBA={};\n</script>"
            "<script type=\"text/plain\" id=\"coinwell-src\">Zm9v</script><!-- plain --></body>");
  // Inputs are listed per directive in shell order, so the fourth is the @base64 file from the
  // built root.
  ASSERT_EQ(r.inputs.size(), 4u);
  EXPECT_EQ(r.inputs[3].first, FileRoot::built);
}

TEST(AssemblePage, IsDeterministic) {
  FakeFiles f;
  f.sources["a/b.js"] = "var x=1;";
  std::string shell = "<!--@block a/b.js--><!--@block a/b.js-->";
  EXPECT_EQ(assemblePage(shell, f.reader()).html, assemblePage(shell, f.reader()).html);
}

TEST(AssemblePage, RejectsBadDirectives) {
  FakeFiles f;
  f.sources["a.js"] = "";
  const char* bad[] = {
      "<!--@block missing.js-->",          // file absent
      "<!--@block ../secret.js-->",        // leaves the pages folder
      "<!--@block /etc/passwd-->",         // absolute path
      "<!--@data 1x a.js-->",              // not a variable name
      "<!--@frobnicate a.js-->",           // unknown kind
      "<!--@block a.js",                   // unterminated
      "<!--@style-->",                     // missing argument
      "<!--@base64 bad\"id a.js-->",       // id would break the attribute
  };
  // Streaming the shell names any case that fails to throw.
  for (const char* shell : bad) EXPECT_THROW(assemblePage(shell, f.reader()), PackError) << shell;
}

}  // namespace
