// Turns a page shell into one self-contained HTML text.
//
// The shell is plain HTML with directives written as comments:
//   <!--@block shared/hb-access.js-->       <script id="hb-access">…</script>
//   <!--@style shared/look.css-->           <style>…</style>
//   <!--@data ARC shared/data/arc.json-->   <script id="data-arc">var ARC=…;</script>
//   <!--@base64 coinwell-src coinwell.html--> inert <script type="text/plain"> with
//                                            the Base64 of an already built page
// Source paths are relative to the pages folder, built files to the output folder.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct PackError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class FileRoot { sources, built };

// Reads a file for the assembler; throws PackError when it cannot.
using FileReader = std::function<std::string(FileRoot, const std::string& path)>;

struct PackResult {
  std::string html;
  std::vector<std::pair<FileRoot, std::string>> inputs;  // every file read, in order
};

PackResult assemblePage(std::string_view shell, const FileReader& read);
