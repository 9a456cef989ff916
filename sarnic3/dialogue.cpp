/*
 * Writes each record without its line end and leaves that debt in two flags, so that a later call,
 * or the Enter that ends a typed answer, supplies it.
 */
#include "sarnic3/dialogue.hpp"

#include "sarnic3/answers.hpp"
#include "sarnic3/texts.hpp"

namespace sarnic3 {
namespace {
constexpr std::string_view line_end = "\r\n";
}

void Dialogue::record(std::string_view text) {
    if (line_open_) out_.write(line_end);
    // An empty text has no position 1, and substr would throw.
    if (!text.empty()) out_.write(text.substr(1));
    line_open_ = true;
    no_advance_ = false;
}

void Dialogue::prompt(std::string_view text) {
    record(text);
    no_advance_ = true;
}

std::optional<AnswerLine> Dialogue::read_answer() {
    if (line_open_ && !no_advance_) out_.write(line_end);
    no_advance_ = false;
    std::optional<AnswerLine> line = answer_line(in_);
    // The Enter that ends the answer moves the cursor to the next line.
    if (line) line_open_ = false;
    return line;
}

std::optional<AnswerLine> Dialogue::ask(std::string_view question) {
    if (line_open_) out_.write(line_end);
    out_.write(question);
    return answer_line(in_);
}

void Dialogue::stop() {
    if (line_open_) out_.write(line_end);
    out_.write(texts::stop_message);
    out_.write(line_end);
    // line_open_ still has its value from entry, so an open line gets two line ends after the
    // message.
    if (line_open_) out_.write(line_end);
    line_open_ = false;
    out_.flush();
}

void Dialogue::end_open_line() {
    if (line_open_) out_.write(line_end);
    line_open_ = false;
    out_.flush();
}

}  // namespace sarnic3
