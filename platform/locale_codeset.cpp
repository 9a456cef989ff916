/*
 * Picks one locale name from three candidates and matches its codeset against "utf8" a character
 * at a time, on views of the caller's strings and without copying.
 */
#include "platform/locale_codeset.hpp"

#include <cstdlib>

namespace platform {

std::string_view character_locale(const LocaleVariables& variables) {
    // An empty value is passed over like an unset one, so LC_ALL="" still lets LANG decide.
    for (const char* value : {variables.lc_all, variables.lc_ctype, variables.lang})
        if (value != nullptr && *value != '\0') return value;
    return {};
}

bool names_utf8_codeset(std::string_view locale_name) {
    const std::size_t dot = locale_name.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view codeset = locale_name.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    // The C library compares codesets by their letters and digits alone,
    // without regard to case.
    std::string_view wanted = "utf8";
    // "UTF-8" uses up all of wanted, its "-" skipped; "utf" leaves "8" over and "utf80" meets an
    // empty wanted at "0", so both fail.
    for (const char c : codeset) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) continue;
        const char lower = letter && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (wanted.empty() || wanted.front() != lower) return false;
        wanted.remove_prefix(1);
    }
    return wanted.empty();
}

bool asks_for_utf8(const LocaleVariables& variables) { return names_utf8_codeset(character_locale(variables)); }

LocaleVariables locale_variables_of_environment() {
    // The pointers are the environment's own storage, so a later setenv() or putenv() may
    // invalidate them.
    return {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")};
}

}  // namespace platform
