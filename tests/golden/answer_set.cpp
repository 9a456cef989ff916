/*
 * Converts answer sets to table lines and back. format_line escapes each value before it puts raw
 * tabs between the fields, so parse_line can split at tabs first and unescape each piece
 * afterwards. The order within arguments, files and directories survives the round trip, while
 * their order relative to each other does not. read_table passes the lines that are not comments
 * to parse_line and adds the place to its errors.
 */
#include "tests/golden/answer_set.hpp"

#include <fstream>
#include <stdexcept>

namespace golden {
namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

// Takes lower-case digits too, though escape writes upper case; -1 marks a character that is no
// digit.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string escape(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Unsigned, because a negative char would index outside hex_digits below; 0xE9 gives E and
        // 9.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == ' ' && i + 1 == bytes.size()) {
            out += "\\s";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
        } else {
            out += "\\x";
            out += hex_digits[byte >> 4];
            out += hex_digits[byte & 0xF];
        }
    }
    return out;
}

std::string unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\t' || c == '\n' || c == '\r') throw std::invalid_argument("raw tab or line end in a field");
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == field.size()) throw std::invalid_argument("a field ends in a backslash");
        switch (field[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 's': out += ' '; break;
            case 'x': {
                // The bounds are tested before each read, so a field cut off after \x or its first
                // digit is rejected. For \x41 the sum is 4 * 16 + 1 = 65, an A.
                const int high = i + 1 < field.size() ? hex_value(field[i + 1]) : -1;
                const int low = i + 2 < field.size() ? hex_value(field[i + 2]) : -1;
                if (high < 0 || low < 0) throw std::invalid_argument("\\x needs two hexadecimal digits");
                out += static_cast<char>(high * 16 + low);
                // Stops on the second digit; the loop's own ++i steps past it.
                i += 2;
                break;
            }
            default: throw std::invalid_argument(std::string("unknown escape \\") + field[i]);
        }
    }
    return out;
}

std::string format_line(const AnswerSet& set) {
    std::string line = escape(set.input);
    // escape leaves # alone, and read_table would skip the line as a comment.
    if (line.starts_with('#')) line.replace(0, 1, "\\x23");
    for (const auto& arg : set.args) line += "\targ:" + escape(arg);
    for (const auto& name : set.files) line += "\tfile:" + escape(name);
    for (const auto& name : set.dirs) line += "\tdir:" + escape(name);
    return line;
}

AnswerSet parse_line(std::string_view line) {
    AnswerSet set;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        // Without a further tab, find returns npos and min turns it into the line's end. An empty
        // line thus still yields one empty field, the input.
        const std::size_t end = std::min(line.find('\t', start), line.size());
        const std::string_view field = line.substr(start, end - start);
        if (first) {
            set.input = unescape(field);
            first = false;
        } else if (field.starts_with("arg:")) {
            set.args.push_back(unescape(field.substr(4)));
        } else if (field.starts_with("file:")) {
            set.files.push_back(unescape(field.substr(5)));
        } else if (field.starts_with("dir:")) {
            set.dirs.push_back(unescape(field.substr(4)));
        } else {
            throw std::invalid_argument("a field is none of arg:, file: and dir:");
        }
        // Tested after the field is handled, so a tab at the end of the line leads to one more,
        // empty field, which is rejected.
        if (end == line.size()) break;
        start = end + 1;
    }
    return set;
}

std::vector<AnswerSet> read_table(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<AnswerSet> sets;
    std::string line;
    // Comment lines count here but add no set, so a line number in an error can differ from the
    // set's index.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.starts_with('#')) continue;
        try {
            sets.push_back(parse_line(line));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return sets;
}

}  // namespace golden
