// pagepack: assembles one page shell into a self-contained HTML file.
// Usage: pagepack --src PAGES_DIR --built OUT_DIR [--depfile FILE] SHELL OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "assemble.h"

namespace {

std::string readFile(const std::string& path) {
  // The file is read whole in binary mode, so bytes such as CRLF pass through unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // The inner block closes the stream, flushing its buffer into the ".part" file, before the
    // rename moves it onto path.
    if (!out.write(bytes.data(), (std::streamsize)bytes.size())) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string src, built, depfile, shellPath, outPath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option needs a following value; an option given as the last argument is taken as a
    // positional one.
    if ((a == "--src" || a == "--built" || a == "--depfile") && i + 1 < argc) {
      (a == "--src" ? src : a == "--built" ? built : depfile) = argv[++i];
    } else if (shellPath.empty()) {
      shellPath = a;
    } else if (outPath.empty()) {
      outPath = a;
    } else {
      // A third positional argument clears shellPath, which makes the check below print the usage.
      shellPath.clear();
      break;
    }
  }
  if (src.empty() || built.empty() || shellPath.empty() || outPath.empty()) {
    std::cerr << "usage: pagepack --src PAGES_DIR --built OUT_DIR [--depfile FILE] SHELL OUTPUT\n";
    return 2;
  }
  try {
    auto reader = [&](FileRoot root, const std::string& path) {
      // Paths from directives are joined to their root folder with "/".
      return readFile((root == FileRoot::sources ? src : built) + "/" + path);
    };
    PackResult page = assemblePage(readFile(shellPath), reader);
    if (!writeFileAtomically(outPath, page.html)) throw PackError("cannot write " + outPath);
    if (!depfile.empty()) {
      // Spaces are escaped with a backslash, as make-style depfiles expect; other characters are
      // left alone.
      auto escaped = [](std::string path) {
        std::string out;
        for (char c : path) {
          if (c == ' ') out += '\\';
          out += c;
        }
        return out;
      };
      // The output depends on the shell and on every file the assembler read, listed in the order
      // they were read; the depfile is written only after the page itself.
      std::string deps = escaped(outPath) + ":";
      deps += " " + escaped(shellPath);
      for (auto& [root, path] : page.inputs)
        deps += " " + escaped((root == FileRoot::sources ? src : built) + "/" + path);
      if (!writeFileAtomically(depfile, deps + "\n")) throw PackError("cannot write " + depfile);
    }
  } catch (const std::exception& e) {
    // The message names the shell, so a build that runs many shells shows which one failed.
    std::cerr << "pagepack: " << shellPath << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
