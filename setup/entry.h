// What a start of Setup runs: decided by the first argument, then by the own file name.
#pragma once

#include <string>
#include <vector>

#include "payload.h"
#include "platform.h"

namespace setup {

enum class Mode { install, uninstall, uninstallRelocated };

// `args` are the arguments after the program name; only the first one is read.
Mode chooseMode(const std::vector<std::string>& args, const std::string& ownPath);

void runSetup(Platform& platform, const std::vector<std::string>& args, const Payload& payload);

}  // namespace setup
