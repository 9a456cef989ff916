/*
 * Goes from environment variables to a locale name, from there to a normalized codeset, and then
 * to a table entry. locale_charset joins the steps, and charset_of_locale can also be used alone
 * on a given name. Lookups are exact comparisons, and a name that matches nothing ends as ASCII
 * instead of an error.
 */
#include "platform/text/locale_codeset.hpp"

#include <cstdlib>

namespace platform {
namespace {

// Codeset entries must be spelled as normalized_codeset returns them, or they never match; locale
// entries are compared raw, case included.
struct Named {
    std::string_view name;
    Charset set;
};

// The C library's names of each set (its converters' aliases), normalized.
constexpr Named codesets[] = {
    {"utf8", Charset::utf8},
    {"ibm866", Charset::cp866},
    {"cp866", Charset::cp866},
    {"iso866", Charset::cp866},
    {"csibm866", Charset::cp866},
    {"koi8r", Charset::koi8_r},
    {"cskoi8r", Charset::koi8_r},
    {"koi8u", Charset::koi8_u},
    {"cp1251", Charset::cp1251},
    {"windows1251", Charset::cp1251},
    {"mscyrl", Charset::cp1251},
    {"iso88595", Charset::iso8859_5},
    {"iso885951988", Charset::iso8859_5},
    {"isoir144", Charset::iso8859_5},
    {"cyrillic", Charset::iso8859_5},
    {"csisolatincyrillic", Charset::iso8859_5},
    {"cp915", Charset::iso8859_5},
    {"ibm915", Charset::iso8859_5},
};

// The locales without a codeset whose set the C library makes a Cyrillic one.
constexpr Named cyrillic_locales[] = {
    {"be_BY", Charset::cp1251},    {"bg_BG", Charset::cp1251}, {"mk_MK", Charset::iso8859_5},
    {"ru_RU", Charset::iso8859_5}, {"ru_UA", Charset::koi8_u}, {"uk_UA", Charset::koi8_u},
};

}  // namespace

// The view points into the caller's strings, so it lasts only as long as they do.
std::string_view character_locale(const LocaleVariables& variables) {
    for (const char* value : {variables.lc_all, variables.lc_ctype, variables.lang})
        if (value != nullptr && *value != '\0') return value;
    return {};
}

std::string normalized_codeset(std::string_view codeset) {
    std::string name;
    bool only_digits = true;
    for (const char c : codeset) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) continue;
        only_digits = only_digits && digit;
        name.push_back(letter && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    // "866" becomes "iso866", which is why the table lists that name. A codeset without letters or
    // digits stays empty and matches no entry.
    return only_digits && !name.empty() ? "iso" + name : name;
}

Charset charset_of_locale(std::string_view locale_name) {
    if (locale_name.empty() || locale_name == "C" || locale_name == "POSIX") return Charset::utf8;
    const std::size_t dot = locale_name.find('.');
    if (dot == std::string_view::npos) {
        // The whole name is compared, so "ru_RU" matches but "ru_RU@x" falls to ASCII.
        for (const Named& locale : cyrillic_locales)
            if (locale.name == locale_name) return locale.set;
        return Charset::ascii;
    }
    std::string_view codeset = locale_name.substr(dot + 1);
    // Without an "@", find gives npos and the whole rest is kept.
    codeset = codeset.substr(0, codeset.find('@'));
    const std::string name = normalized_codeset(codeset);
    for (const Named& known : codesets)
        if (known.name == name) return known.set;
    return Charset::ascii;
}

Charset locale_charset(const LocaleVariables& variables) { return charset_of_locale(character_locale(variables)); }

// The pointers refer to the environment's own storage, so use them before the environment is
// changed.
LocaleVariables locale_variables_of_environment() {
    return {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")};
}

}  // namespace platform
