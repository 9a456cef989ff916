// Whether the environment asks for UTF-8 texts. The locale that decides the
// character set is the first of LC_ALL, LC_CTYPE and LANG that is set to a
// value that is not empty; its name asks for UTF-8 when its codeset (the part
// after the first ".", up to an "@") is UTF-8 in any spelling the C library
// accepts ("UTF-8", "utf8", "Utf-8"). Only the name counts, so a UTF-8
// locale that is not installed on the system still gets UTF-8 texts.
#pragma once

#include <string_view>

namespace platform {

struct LocaleVariables {
    const char* lc_all = nullptr;  // nullptr: not set
    const char* lc_ctype = nullptr;
    const char* lang = nullptr;
};

// The name of the locale that decides the character set; empty when none is set.
std::string_view character_locale(const LocaleVariables& variables);
bool names_utf8_codeset(std::string_view locale_name);
bool asks_for_utf8(const LocaleVariables& variables);

// The three variables as the process's environment has them.
LocaleVariables locale_variables_of_environment();

}  // namespace platform
