/*
 * Converts between UTF-8 and UTF-16 and folds letter case for case-blind comparison. decodeUtf8
 * reads UTF-8 for toUtf16, lowerCase and equalsIgnoreCase. It advances at least one byte per call
 * and turns malformed input into U+FFFD, and appendUtf8 writes code points back out. foldCase maps
 * capitals in fixed Latin, Greek and Cyrillic ranges to their small partners. u16 adds the rule
 * that a text holding NUL has no wide form.
 */
#include "text.h"

namespace setup {
namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; malformed input yields U+FFFD for one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
  // Callers keep i below text.size(); the length check further down guards the continuation bytes.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // C0 and C1 could only start overlong two-byte forms, and F5 to FF would pass U+10FFFF, so they
  // fall to the else branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return replacement;
  }
  // A sequence cut off at the end consumes only its lead byte, and decoding resumes at the next
  // byte.
  if (i + length > text.size()) {
    ++i;
    return replacement;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char c = byte(i + k);
    // Only the lead is consumed, so the bad byte is read again as a lead on the next call.
    if ((c & 0xC0) != 0x80) {
      ++i;
      return replacement;
    }
    // For E2 80 99, cp starts at 2, becomes 0x80 and then 0x2019.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 would give 0, below 0x800), values past U+10FFFF and
  // surrogate halves.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return replacement;
  }
  i += length;
  return cp;
}

// Expects a code point up to U+10FFFF and writes its shortest UTF-8 form.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Small letters and all other code points come back unchanged, so folding a folded value gives the
// same value.
char32_t foldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1 capitals
  if (c == 0x130 || c == 0x131) return c;        // dotted and dotless i have no partner
  if (c >= 0x100 && c <= 0x137) return c | 1;  // Latin Extended-A pairs
  // Here the capitals sit at odd code points: 0x139 goes to 0x13A, and 0x13A stays.
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  // 0x391 goes to 0x3B1; 0x3A2 is kept out of the range.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
  // The small partners of 0x400 to 0x40F lie 80 higher, at 0x450 to 0x45F.
  if (c >= 0x400 && c <= 0x40F) return c + 80;                // Cyrillic
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  // Capitals sit at even points, except from 0x4C1 to 0x4CE, where they are odd.
  if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489) && c != 0x4C0) {
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
    return c | 1;
  }
  return c;
}

}  // namespace

std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  // Each step adds one unit per consumed byte or fewer, so the byte count bounds the result.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = decodeUtf8(text, i);
    if (cp >= 0x10000) {
      // U+1F600: 0xF600 splits into 0x3D and 0x200, giving 0xD83D 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

WideText u16(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return WideText();
  return WideText(toUtf16(text));
}

std::string toUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the low half is skipped.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = replacement;
    }
    appendUtf8(out, cp);
  }
  return out;
}

std::string toUtf8(const char16_t* text) {
  if (text == nullptr) return std::string();
  return toUtf8(std::u16string_view(text));
}

std::string lowerCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t cp = decodeUtf8(text, i);
    // Only a one-byte U+FFFD comes from malformed input; a real U+FFFD takes three bytes and is
    // written back normally.
    if (cp == replacement && i - start == 1) {
      out += text[start];  // keep malformed bytes as they were
    } else {
      appendUtf8(out, foldCase(cp));
    }
  }
  return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, k = 0;
  while (i < a.size() && k < b.size()) {
    if (foldCase(decodeUtf8(a, i)) != foldCase(decodeUtf8(b, k))) return false;
  }
  // A text that is a prefix of the other ends the loop early and fails here.
  return i == a.size() && k == b.size();
}

}  // namespace setup
