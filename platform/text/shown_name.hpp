// A file name as a message shows it: one of at most 80 characters as it is,
// a longer one as its first 80 characters and "..." (code page 866 has no
// ellipsis character), so a report stays readable whatever was typed. On a
// terminal each control character of the name (C0 and DEL) shows as "?", so
// no byte of it can move the cursor or start a sequence the terminal obeys;
// files and pipes get the name's bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t shown_name_length = 80;

enum class ShownOn { terminal, file_or_pipe };

std::string shown_name(std::string_view cp866_name, ShownOn where);

}  // namespace platform
