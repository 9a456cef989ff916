// sarnic3's readers against a model of its console lines and answer syntax,
// in the order the program asks: read_number twice (the second with the
// first as its previous value), read_file_name_answer, and, unless the
// answer asks for no file, output_file_name with its command-line fallback.
// Lines come from answer_line over the input. Each number is the decimal
// rounded to the nearest double (from exact rationals); each failure is the
// run-time error the syntax gives.
//
// Input: the command-line arguments, one per line, up to a NUL byte, then
// the console's bytes (without a NUL, all of the input is the console's).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.hpp"
#include "fuzz/nearest_binary.hpp"
#include "platform/terminal/streams.hpp"
#include "sarnic3/answers.hpp"
#include "sarnic3/run_time_error.hpp"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

// The console's lines: LF ends one (a CR before it is dropped); a last line
// without LF counts; a line starting with Ctrl-Z reads as the end.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    std::optional<std::string> next() {
        if (pos_ == text_.size()) return std::nullopt;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string line(text_.substr(pos_, end - pos_));
        pos_ = end < text_.size() ? end + 1 : end;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '\x1a') return std::nullopt;
        return line;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// An answer: a value, or the code of the run-time error.
struct Result {
    int error = 0;
    double value = 0;
    bool operator==(const Result& o) const {
        return error == o.error && std::memcmp(&value, &o.value, sizeof value) == 0;
    }
};

Result fail(const sarnic3::RunTimeError& e) { return {e.code, 0}; }

Result value_model(std::string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && is_sign(text[at])) ++at;
    std::string digits;
    long long after_point = 0;
    while (at < text.size() && is_digit(text[at])) digits.push_back(text[at++]);
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && is_digit(text[at]); ++at) digits.push_back(text[at]), ++after_point;
    }
    if (digits.empty()) return fail(sarnic3::not_a_number());
    long long written = 0;
    if (at < text.size()) {
        if (std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
            ++at;
        } else if (!is_sign(text[at])) {
            return fail(sarnic3::not_a_number());
        }
        const bool power_negative = at < text.size() && text[at] == '-';
        if (at < text.size() && is_sign(text[at])) ++at;
        const std::size_t first = at;
        while (at < text.size() && is_digit(text[at])) ++at;
        if (at == first || at != text.size()) return fail(sarnic3::not_a_number());
        written = sarnic::fuzz::digits_value(text.substr(first), 1000000000);
        if (power_negative) written = -written;
    }
    const double value = sarnic::fuzz::nearest_double({negative, digits, written - after_point});
    if (value - value != 0) return fail(sarnic3::number_out_of_range());
    return {0, value};
}

Result number_model(Lines& lines, double previous) {
    for (;;) {
        const std::optional<std::string> line = lines.next();
        if (!line) return fail(sarnic3::end_of_input());
        std::string_view text = *line;
        while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
        if (text.empty()) continue;
        const std::size_t end = text.find_first_of(" \t,/");
        std::string_view value = text.substr(0, end);
        if (value.empty()) return {0, previous};
        const std::size_t star = value.find('*');
        if (star != std::string_view::npos) {
            std::string_view count = value.substr(0, star);
            const bool negative = !count.empty() && count[0] == '-';
            if (!count.empty() && is_sign(count[0])) count.remove_prefix(1);
            if (count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos)
                return fail(sarnic3::not_a_number());
            if (negative || count.find_first_not_of('0') == std::string_view::npos)
                return fail(sarnic3::repeat_count_below_one());
            value.remove_prefix(star + 1);
            if (value.empty()) return {0, previous};
        }
        return value_model(value);
    }
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

template <typename Action>
Result outcome_of(Action&& action) {
    try {
        return {0, action()};
    } catch (const sarnic3::RunTimeError& e) {
        return fail(e);
    }
}

std::string describe(const Result& r) {
    return r.error != 0 ? "error " + std::to_string(r.error) : std::to_string(r.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    if (const std::size_t nul = input.find('\0'); nul != std::string_view::npos) {
        std::string_view list = input.substr(0, nul);
        input.remove_prefix(nul + 1);
        for (std::size_t start = 0; start <= list.size() && arguments.size() < 3;) {
            const std::size_t end = std::min(list.find('\n', start), list.size());
            arguments.emplace_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    platform::TextInput in{std::string(input)};
    const sarnic3::NextLine next_line = [&] { return sarnic3::answer_line(in); };
    Lines lines(input);

    // The two numeric answers.
    double previous = 0;
    for (int answer = 0; answer < 2; ++answer) {
        const Result got = outcome_of([&] { return sarnic3::read_number(next_line, previous); });
        const Result expected = number_model(lines, previous);
        FUZZ_CHECK(got == expected, "read_number " + std::to_string(answer) + " gave " + describe(got) +
                                        ", the model " + describe(expected));
        if (got.error != 0) return 0;
        previous = got.value == 0 ? 7.0 : got.value;  // a previous value that shows when it is given back
    }

    // The file-name answer.
    std::string Q;
    int error = 0;
    try {
        Q = sarnic3::read_file_name_answer(next_line);
    } catch (const sarnic3::RunTimeError& e) {
        error = e.code;
    }
    const std::optional<std::string> line = lines.next();
    FUZZ_CHECK(error == (line ? 0 : sarnic3::end_of_input().code), "read_file_name_answer's error");
    if (!line) return 0;
    std::string expected_Q = line->substr(0, sarnic3::answer_kept);
    expected_Q.resize(sarnic3::answer_width, ' ');
    FUZZ_CHECK(Q == expected_Q, "read_file_name_answer gave '" + Q + "'");
    const bool no_file = expected_Q[0] == '0' && trimmed(expected_Q) == "0";
    FUZZ_CHECK(sarnic3::asks_for_no_file(Q) == no_file, "asks_for_no_file");
    FUZZ_CHECK(sarnic3::without_blanks(Q) == trimmed(Q), "without_blanks");
    if (no_file) return 0;

    // The output file's name: the answer, else the next argument, else asked for.
    std::size_t next_argument = 0;
    sarnic3::FileName got{};
    error = 0;
    try {
        got = sarnic3::output_file_name(Q, arguments, next_argument, next_line);
    } catch (const sarnic3::RunTimeError& e) {
        error = e.code;
    }
    sarnic3::FileName expected{trimmed(Q), true};
    std::size_t expected_next = 0;
    int expected_error = 0;
    while (expected.name.empty()) {
        if (expected_next < arguments.size()) {
            expected = {trimmed(arguments[expected_next++]), false};
            continue;
        }
        const std::optional<std::string> asked = lines.next();
        if (!asked) {
            expected_error = sarnic3::end_of_input().code;
            break;
        }
        expected = {trimmed(asked->substr(0, sarnic3::fallback_kept)), true};
    }
    FUZZ_CHECK(error == expected_error, "output_file_name's error");
    FUZZ_CHECK(next_argument == expected_next, "output_file_name's arguments used");
    if (error == 0) {
        FUZZ_CHECK(got.name == expected.name && got.typed == expected.typed,
                   "output_file_name gave '" + got.name + "', the model '" + expected.name + "'");
    }
    return 0;
}
