// Keeps inlined text from ending its element early or switching the HTML
// tokenizer into its escaped script states.
#pragma once
#include <string>
#include <string_view>

// For script text: "</script" and "<!--" become "\x3C/script" and "\x3C!--",
// which mean the same inside strings, templates and regular expressions.
std::string escapeScriptText(std::string_view js);

// For JSON placed as a script literal: every "<" becomes "\u003c"; in JSON
// a "<" can only stand inside a string, where the escape means the same.
std::string escapeJsonText(std::string_view json);

// For style text: "</style" becomes "<\/style".
std::string escapeStyleText(std::string_view css);
