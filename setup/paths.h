// Windows path texts: joining and splitting with backslashes.
#pragma once

#include <string>
#include <string_view>

namespace setup {

// Joins with one backslash. An empty folder leaves the name alone (a relative path), and a
// folder that already ends in a separator gets none added.
std::string joinPath(std::string_view folder, std::string_view name);

// The part after the last backslash or slash; the whole text when there is none.
std::string lastComponent(std::string_view path);

// The part before the last backslash or slash; empty when there is none.
std::string folderPart(std::string_view path);

}  // namespace setup
