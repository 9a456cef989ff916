/*
 * Turns records, prompts and answers into lines by delaying each line end: text leaves its line
 * open, and the next call decides whether CR LF is due. After a prompt the user's Enter ends the
 * line, so neither read_answer nor the next record writes one.
 */
#include "sarnic3/console.hpp"

#include "sarnic3/answers.hpp"
#include "sarnic3/texts.hpp"

namespace sarnic3 {
namespace {
constexpr std::string_view line_end = "\r\n";
}

void Console::record(std::string_view text) {
    if (line_open_) out_.write(line_end);
    if (!text.empty()) out_.write(text.substr(1));
    line_open_ = true;
    no_advance_ = false;
}

void Console::prompt(std::string_view text) {
    record(text);
    no_advance_ = true;
}

std::optional<AnswerLine> Console::read_answer() {
    if (line_open_ && !no_advance_) out_.write(line_end);
    no_advance_ = false;
    std::optional<AnswerLine> line = answer_line(in_);
    // The Enter that ends the answer moves the cursor to the next line.
    if (line) line_open_ = false;
    return line;
}

std::optional<AnswerLine> Console::ask(std::string_view question) {
    if (line_open_) out_.write(line_end);
    out_.write(question);
    return answer_line(in_);
}

void Console::stop() {
    if (line_open_) out_.write(line_end);
    out_.write(texts::stop_message);
    out_.write(line_end);
    // line_open_ still has its value from before the message, so a run that ended with a record
    // gets an empty line after it.
    if (line_open_) out_.write(line_end);
    line_open_ = false;
    out_.flush();
}

void Console::end_open_line() {
    if (line_open_) out_.write(line_end);
    line_open_ = false;
    out_.flush();
}

}  // namespace sarnic3
