// What a row of the text screen reads: the glyph bytes of its 80 cells.
#pragma once

#include <string>

#include "platform/terminal/text_screen.hpp"

namespace sarnic::testing {

inline std::string row_text(const platform::TextScreen& screen, int row) {
    std::string text;
    for (int c = 0; c < platform::TextScreen::columns; ++c)
        text.push_back(static_cast<char>(screen.cell(row, c).glyph));
    return text;
}

}  // namespace sarnic::testing
