/*
 * Splits and joins Windows path texts by plain character work, without touching the file system.
 */
#include "paths.h"

namespace setup {
namespace {
bool isSeparator(char c) { return c == '\\' || c == '/'; }
}  // namespace

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && !isSeparator(out.back())) out += '\\';
  out += name;
  return out;
}

// Example: "C:\a/b.exe" is cut at the slash and gives "b.exe"; a path that ends in a separator
// gives an empty text.
std::string lastComponent(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Example: "C:\x" gives "C:", without the separator itself.
std::string folderPart(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

}  // namespace setup
