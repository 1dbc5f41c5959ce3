// Neutralises closing tags and comment openers in inlined text.
#include "inline_escape.h"

#include <cctype>

namespace {

bool startsWithNoCase(std::string_view text, size_t at, std::string_view word) {
  // word must be lowercase, because only the text side is lowered; a match is refused when fewer
  // than word.size() characters remain.
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower((unsigned char)text[at + i]) != word[i]) return false;
  return true;
}

}  // namespace

std::string escapeScriptText(std::string_view js) {
  std::string out;
  out.reserve(js.size());
  for (size_t i = 0; i < js.size(); ++i) {
    // Only the "<" is replaced, so "</SCRIPT>" becomes "\x3C/SCRIPT>" and the rest is copied as it
    // stands.
    if (js[i] == '<' && (startsWithNoCase(js, i, "</script") || startsWithNoCase(js, i, "<!--"))) {
      out += "\\x3C";
      continue;
    }
    out += js[i];
  }
  return out;
}

std::string escapeJsonText(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (char c : json) {
    // Every "<" is replaced, whatever its context.
    if (c == '<')
      out += "\\u003c";
    else
      out += c;
  }
  return out;
}

std::string escapeStyleText(std::string_view css) {
  std::string out;
  out.reserve(css.size());
  for (size_t i = 0; i < css.size(); ++i) {
    if (css[i] == '<' && startsWithNoCase(css, i, "</style")) {
      // "</STYLE>" becomes "<\/STYLE>"; letter case is kept, because only "<" and "/" are
      // rewritten.
      out += "<\\/";
      ++i;  // the slash is written above
      continue;
    }
    out += css[i];
  }
  return out;
}
