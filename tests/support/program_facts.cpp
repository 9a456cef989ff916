/*
 * Builds the texts a test expects from a program, out of the constants in the header and the
 * values a test passes in. The prompt and report builders return the bytes a program writes, while
 * shown and on_screen turn code page bytes into the UTF-8 a terminal row holds.
 */
#include "tests/support/program_facts.hpp"

#include <cstdio>

#include "platform/text/cp866.hpp"

namespace facts {

std::string all_prompts(const Program& program) {
    std::string text;
    for (const std::string_view prompt : program.prompts) text += prompt;
    return text;
}

std::string shown(std::string_view bytes) {
    std::string text;
    // Bytes from 0x80 up are negative where char is signed, so the cast keeps them in 0 to 255.
    for (const char c : bytes) platform::cp866::append_utf8(text, static_cast<unsigned char>(c));
    return text;
}

std::string on_screen(std::string_view bytes) {
    // Trimming after the conversion is sound, since a blank, CR or LF byte never occurs inside a
    // multi-byte UTF-8 character.
    std::string text = shown(bytes);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

std::string sarnic1_file_report(std::string_view name, std::string_view reason) {
    // Only this fixed text is encoded; name and reason are appended byte for byte.
    static constexpr auto cannot_write = platform::cp866::encode("не удалось записать выходной файл ");
    return std::string(cannot_write) + std::string(name) + ": " + std::string(reason) + "\n";
}

std::string sarnic2_report(int error, int position) {
    return "Error " + std::to_string(error) + "  at pgm-ctr: " + std::to_string(position) + " ";
}

std::string sarnic3_report_line(const Sarnic3Error& error, std::string_view unit) {
    return "run-time error " + std::string(error.code) + ": " + std::string(error.statement) + "(" + std::string(unit) +
           ")";
}

std::string sarnic3_report(const Sarnic3Error& error, std::string_view unit) {
    return "\r\n" + sarnic3_report_line(error, unit) + "\r\n- " + std::string(error.description) + "\r\n";
}

std::string sarnic4_report(int code, int step) {
    char text[64];
    // Code 5 at step 26 gives "Runtime error 005 at 0000:001A."; wider values are not cut, and
    // still fit the 64 bytes.
    std::snprintf(text, sizeof text, "Runtime error %03d at 0000:%04X.\r\n", code, static_cast<unsigned>(step));
    return text;
}

}  // namespace facts
