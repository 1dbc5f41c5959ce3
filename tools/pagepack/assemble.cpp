// Directive expansion for page shells.
#include "assemble.h"

#include <cctype>
#include <sstream>

#include "base64.h"
#include "inline_escape.h"

namespace {

// Splits on any run of whitespace, so spacing and line breaks inside a directive do not matter.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Drops folders and the last extension: "shared/hb-access.js" gives "hb-access", and "a/b.min.js"
// gives "b.min", which isPlainId then rejects because of the dot.
std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool isIdentifier(const std::string& s) {
  if (s.empty() || std::isdigit((unsigned char)s[0])) return false;
  for (char c : s)
    if (!(std::isalnum((unsigned char)c) || c == '_' || c == '$')) return false;
  return true;
}

bool isPlainId(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum((unsigned char)c) || c == '-' || c == '_')) return false;
  return true;
}

void expect(bool ok, const std::string& message) {
  if (!ok) throw PackError(message);
}

}  // namespace

PackResult assemblePage(std::string_view shell, const FileReader& read) {
  PackResult result;
  auto load = [&](FileRoot root, const std::string& path) {
    // Any path containing "..", even a name like "a..b", is refused, as are empty and absolute
    // paths.
    expect(path.find("..") == std::string::npos && !path.empty() && path[0] != '/',
           "path must stay inside its folder: " + path);
    // The path is recorded before reading, in directive order; main uses this list for the
    // depfile.
    result.inputs.emplace_back(root, path);
    return read(root, path);
  };

  std::string& out = result.html;
  size_t pos = 0;
  while (true) {
    // Scanning resumes after each directive, so text that a directive inserts is never scanned for
    // directives again.
    size_t start = shell.find("<!--@", pos);
    if (start == std::string_view::npos) break;
    size_t end = shell.find("-->", start);
    expect(end != std::string_view::npos, "unterminated directive");
    out.append(shell.substr(pos, start - pos));
    // The text between the 5-character "<!--@" and "-->" is split into words, the first naming the
    // kind.
    std::vector<std::string> w = words(shell.substr(start + 5, end - start - 5));
    expect(!w.empty(), "empty directive");
    const std::string& kind = w[0];

    // Each kind needs its exact word count; any other count falls through to the unknown-directive
    // error.
    if (kind == "block" && w.size() == 2) {
      std::string id = baseName(w[1]);
      expect(isPlainId(id), "bad block name: " + w[1]);
      out += "<script id=\"" + id + "\">\n" + escapeScriptText(load(FileRoot::sources, w[1])) +
             "\n</script>";
    } else if (kind == "style" && w.size() == 2) {
      out += "<style>\n" + escapeStyleText(load(FileRoot::sources, w[1])) + "\n</style>";
    } else if (kind == "data" && w.size() == 3) {
      expect(isIdentifier(w[1]), "bad variable name: " + w[1]);
      std::string id = "data-" + baseName(w[2]);
      expect(isPlainId(id), "bad data file name: " + w[2]);
      std::string json = load(FileRoot::sources, w[2]);
      while (!json.empty() && std::isspace((unsigned char)json.back())) json.pop_back();
      out += "<script id=\"" + id + "\">var " + w[1] + "=" + escapeJsonText(json) + ";</script>";
    } else if (kind == "base64" && w.size() == 3) {
      expect(isPlainId(w[1]), "bad element id: " + w[1]);
      // Base64 output uses only letters, digits, "+", "/" and "=", so it cannot close the script
      // element and is written unescaped.
      out += "<script type=\"text/plain\" id=\"" + w[1] + "\">" +
             base64Encode(load(FileRoot::built, w[2])) + "</script>";
    } else {
      // The message quotes the whole directive, delimiters included.
      throw PackError("unknown directive: " + std::string(shell.substr(start, end + 3 - start)));
    }
    // Skips the 3 characters of "-->".
    pos = end + 3;
  }
  // A shell with no directives is copied unchanged.
  out.append(shell.substr(pos));
  return result;
}
