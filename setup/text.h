// Text handling: Setup keeps UTF-8 and converts to UTF-16 only at the Windows boundary.
#pragma once

#include <string>
#include <string_view>

namespace setup {

// A UTF-16 string with its terminator, or no string at all (for a text that holds NUL,
// which has no C-string form and must not be cut short silently).
class WideText {
 public:
  WideText() = default;
  explicit WideText(std::u16string units) : units_(std::move(units)), present_(true) {}
  // Null when the source text held a NUL; otherwise points at the terminated units.
  const char16_t* get() const { return present_ ? units_.c_str() : nullptr; }
  const std::u16string& units() const { return units_; }
  bool present() const { return present_; }

 private:
  std::u16string units_;
  bool present_ = false;
};

// UTF-8 to UTF-16. Malformed bytes become U+FFFD.
WideText u16(std::string_view text);

// Conversion without the NUL rule, for lists that embed zero units themselves.
std::u16string toUtf16(std::string_view text);

// UTF-16 (terminated, may be null) or a unit range to UTF-8. Lone surrogates become U+FFFD.
std::string toUtf8(const char16_t* text);
std::string toUtf8(std::u16string_view text);

std::string lowerCase(std::string_view text);

// Letter-case-blind equality in the way Windows compares file names (simple case folding
// over Latin, Greek and Cyrillic letters).
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace setup
