// Windows command lines: the quoting that CommandLineToArgvW and the C runtime undo.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setup {

// One argument, quoted so that the standard parser gives it back unchanged.
std::string quoteArgument(std::string_view argument);

// The program (as the parser reads the first token: quotes group, nothing escapes) followed
// by each argument quoted, separated by single spaces.
std::string commandLine(std::string_view program, const std::vector<std::string>& args);

}  // namespace setup
