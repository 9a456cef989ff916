/*
 * Truncates a name, then masks control characters for a terminal.
 */
#include "platform/text/shown_name.hpp"

namespace platform {

std::string shown_name(std::string_view cp866_name, ShownOn where) {
    std::string shown(cp866_name.substr(0, shown_name_length));
    // Without the cast, Cyrillic bytes in a signed char would count as below 0x20.
    if (where == ShownOn::terminal)
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (cp866_name.size() > shown_name_length) shown += "...";
    return shown;
}

}  // namespace platform
