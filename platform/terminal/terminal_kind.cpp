#include "platform/terminal/terminal_kind.hpp"

namespace platform {
namespace {

// Names of terminals without the ANSI cursor addressing, each standing also
// for the names that begin with it and a "-" (its variants).
constexpr std::string_view unaddressable[] = {
    "dumb",  "unknown", "network", "dialup", "emacs", "lpr",  "printer", "glasstty",
    "tty33", "tty35",   "tty37",   "tty40",  "tty43", "vt52", "adm3a",
};

}  // namespace

bool has_cursor_addressing(std::string_view term) {
    if (term.empty()) return false;
    for (const std::string_view name : unaddressable) {
        if (term == name) return false;
        if (term.size() > name.size() && term.substr(0, name.size()) == name && term[name.size()] == '-') return false;
    }
    return true;
}

bool holds_screen(int rows, int cols) { return rows >= 25 && cols >= 80; }

Drawing drawing_for(std::string_view term, int rows, int cols) {
    return has_cursor_addressing(term) && holds_screen(rows, cols) ? Drawing::screen : Drawing::stream;
}

}  // namespace platform
