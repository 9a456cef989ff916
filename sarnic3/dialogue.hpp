// sarnic3's dialogue: the console as a record device over standard input and
// output. Every write is one record whose first character, the line-control
// character, is not shown; whether a line end comes first depends on two
// states: a line is open (a record was written and its line not ended yet),
// and no advance (the last record was a prompt, whose answer is typed on its
// line).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/streams.hpp"

#include "sarnic3/answers.hpp"

namespace sarnic3 {

class Dialogue {
public:
    Dialogue(platform::TextOutput& out, platform::TextInput& in) : out_(out), in_(in) {}

    // A record: CR LF first when a line is open, then the text without its
    // first character; the line is then open.
    void record(std::string_view text);
    // A record after which the answer is typed on the same line.
    void prompt(std::string_view text);
    // Starts reading the line of an answer; nothing at the end of the input,
    // which leaves the line as it was.
    std::optional<AnswerLine> read_answer();
    // Asks a question outside the records and starts reading its answer: CR
    // LF when a line is open, then the text; the states stay as they are.
    std::optional<AnswerLine> ask(std::string_view question);
    // The stop message, after a line end when a line is open.
    void stop();
    // Ends an open line on the way out of a run stopped by an error.
    void end_open_line();

    void flush() { out_.flush(); }

private:
    platform::TextOutput& out_;
    platform::TextInput& in_;
    bool line_open_ = false;
    bool no_advance_ = false;
};

}  // namespace sarnic3
