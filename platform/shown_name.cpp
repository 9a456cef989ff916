/*
 * Names over shown_name_length bytes keep that many and gain "...", ending three bytes past the
 * limit.
 */
#include "platform/shown_name.hpp"

namespace platform {

std::string shown_name(std::string_view cp866_name) {
    if (cp866_name.size() <= shown_name_length) return std::string(cp866_name);
    std::string shown(cp866_name.substr(0, shown_name_length));
    shown += "...";
    return shown;
}

}  // namespace platform
