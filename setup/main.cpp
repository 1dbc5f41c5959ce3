// Setup's entry: the command line and the own name decide what runs; the exit code is
// always 0, since every result has already been shown in a dialog.
#include <cstdlib>
#include <string>
#include <vector>

#include "entry.h"
#include "payload.h"
#include "platform.h"
#include "text.h"

// The runtime's default terminate handler prints a demangled type name to a console that
// Setup does not have; replacing it keeps the demangler out of the executable.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(setup::toUtf8(reinterpret_cast<const char16_t*>(argv[i])));
  setup::runSetup(setup::windowsPlatform(), args, setup::embeddedPayload());
  return 0;
}
