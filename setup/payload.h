// The files compiled into Setup, and the fixed table of apps they make up.
#pragma once

#include <cstddef>

namespace setup {

struct PayloadFile {
  const char* name;  // plain file name, no folder
  const char* data;
  std::size_t size;  // from the table, since the data may hold NUL bytes
};

// A read-only directory whose files are listed in ascending byte order of their names.
struct Payload {
  const PayloadFile* files;
  std::size_t count;
  const PayloadFile* begin() const { return files; }
  const PayloadFile* end() const { return files + count; }
};

// Defined by the source that payloadembed generates.
Payload embeddedPayload();

struct AppRow {
  const char* name;  // display name: the shortcut's file name and description
  const char* page;
  const char* icon;
};

inline constexpr AppRow apps[] = {
    {"Toolden", "toolden.html", "toolden5.ico"},
    {"Skillwick", "skillwick.html", "skillwick5.ico"},
    {"Tobbin", "tobbin.html", "tobbin.ico"},
};

inline constexpr char inboxFile[] = "tobbin-inbox.js";
inline constexpr char mainPage[] = "toolden.html";
inline constexpr char mainIcon[] = "toolden5.ico";
inline constexpr char uninstallerFile[] = "Uninstall.exe";

}  // namespace setup
