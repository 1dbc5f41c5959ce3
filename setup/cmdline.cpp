#include "cmdline.h"

namespace setup {

std::string quoteArgument(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    return std::string(argument);
  }
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // Backslashes before a quote are doubled, and the quote itself escaped.
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  // Before the closing quote, trailing backslashes are doubled too.
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::string commandLine(std::string_view program, const std::vector<std::string>& args) {
  std::string out;
  if (program.empty() || program.find_first_of(" \t") != std::string_view::npos) {
    out = "\"" + std::string(program) + "\"";
  } else {
    out = std::string(program);
  }
  for (const std::string& arg : args) {
    out += ' ';
    out += quoteArgument(arg);
  }
  return out;
}

}  // namespace setup
