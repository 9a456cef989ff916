// The character set a terminal takes, from the names of the environment's
// locale. The locale that decides is the first of LC_ALL, LC_CTYPE and LANG
// that is set to a value that is not empty. Its codeset (the part after the
// first ".", up to an "@") is compared as the C library compares codesets,
// by its letters and digits alone with case ignored and "iso" before one of
// digits only ("UTF-8", "utf8", "KOI8-R", "koi8r", "ISO-8859-5", "iso88595",
// "8859_5", "IBM866", "CP866", "866"), against the names the C library knows
// for each set. Only the name counts, so a locale that is not installed on
// the system still gets its set.
//
// No locale, "C" and "POSIX" get UTF-8. A name without a codeset is, for the
// C library, its language's traditional set: the Cyrillic ones it has
// (be_BY, bg_BG, mk_MK, ru_RU, ru_UA, uk_UA) get theirs. Every other set
// gets ASCII alone: its upper half may hold controls where UTF-8 and the
// Cyrillic sets hold letters, so only the lower half is sure to show as it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/charset.hpp"

namespace platform {

struct LocaleVariables {
    const char* lc_all = nullptr;  // nullptr: not set
    const char* lc_ctype = nullptr;
    const char* lang = nullptr;
};

// The name of the locale that decides the character set; empty when none is set.
std::string_view character_locale(const LocaleVariables& variables);
// A codeset's name as the C library compares it ("KOI8-R" -> "koi8r", "8859-5" -> "iso88595").
std::string normalized_codeset(std::string_view codeset);
Charset charset_of_locale(std::string_view locale_name);
Charset locale_charset(const LocaleVariables& variables);

// The three variables as the process's environment has them.
LocaleVariables locale_variables_of_environment();

}  // namespace platform
