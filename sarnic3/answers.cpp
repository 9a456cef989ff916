#include "sarnic3/answers.hpp"

#include <cmath>
#include <cstdlib>

#include "answers/long_decimal.hpp"

#include "sarnic3/run_time_error.hpp"

namespace sarnic3 {
namespace {

constexpr char ctrl_z = '\x1a';

bool is_blank(int c) { return c == ' ' || c == '\t'; }
bool ends_value(int c) { return is_blank(c) || c == ',' || c == '/' || c == AnswerLine::end; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_sign(int c) { return c == '+' || c == '-'; }
bool is_marker(int c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// What a numeric answer reads as.
enum class Verdict { number, previous, not_a_number, count_below_one };

// A value fed one character at a time: an optional repeat count (a signed
// whole number, which must be 1 or more) and its asterisk, then a number:
// sign, digits with an optional point, and an optional power of ten written
// with E or D (either case) and an optional sign, or with a sign alone. The
// digits go into a LongDecimal, so a value of any length costs no more
// memory than a short one.
class ValueScanner {
public:
    void add(char c) {
        if (judged_) return;  // a repeat count that is none, or below one
        if (c == '*' && !star_seen_) {
            // What came before it was the repeat count.
            star_seen_ = true;
            if (state_ != State::integer) judged_ = Verdict::not_a_number;
            else if (negative_ || !nonzero_digit_) judged_ = Verdict::count_below_one;
            else *this = after_count();
            return;
        }
        any_ = true;
        step(c);
    }

    Verdict verdict() const {
        if (judged_) return *judged_;
        if (!any_) return Verdict::previous;  // nothing, or a repeat count and nothing after it
        const bool number =
            (state_ == State::integer || state_ == State::fraction || state_ == State::exponent) && mantissa_digits_;
        return number ? Verdict::number : Verdict::not_a_number;
    }

    // The number rounded to the nearest double, an infinity beyond the double
    // range: strtod reads the short form in the neutral locale.
    double value() const { return std::strtod(number_.text().c_str(), nullptr); }

private:
    enum class State { start, sign, integer, fraction, marker, exponent_sign, exponent, invalid };

    static ValueScanner after_count() {
        ValueScanner rest;
        rest.star_seen_ = true;
        return rest;
    }

    void step(char c) {
        switch (state_) {
            case State::start:
                if (is_sign(c)) {
                    state_ = State::sign;
                    negative_ = c == '-';
                    if (negative_) number_.negative();
                    return;
                }
                [[fallthrough]];
            case State::sign:
            case State::integer:
                if (is_digit(c)) {
                    state_ = State::integer;
                    mantissa_digits_ = true;
                    nonzero_digit_ = nonzero_digit_ || c != '0';
                    number_.integer_digit(c);
                } else if (c == '.') {
                    state_ = State::fraction;
                } else if (state_ == State::integer && (is_marker(c) || is_sign(c))) {
                    power_of_ten(c);
                } else {
                    state_ = State::invalid;
                }
                return;
            case State::fraction:
                if (is_digit(c)) {
                    mantissa_digits_ = true;
                    number_.fraction_digit(c);
                } else if (is_marker(c) || is_sign(c)) {
                    power_of_ten(c);
                } else {
                    state_ = State::invalid;
                }
                return;
            case State::marker:
                if (is_sign(c)) {
                    state_ = State::exponent_sign;
                    if (c == '-') number_.negative_exponent();
                    return;
                }
                [[fallthrough]];
            case State::exponent_sign:
            case State::exponent:
                if (is_digit(c)) {
                    state_ = State::exponent;
                    number_.exponent_digit(c);
                } else {
                    state_ = State::invalid;
                }
                return;
            case State::invalid: return;
        }
    }

    // A letter starts the power of ten; a sign alone does and is its sign.
    void power_of_ten(char c) {
        state_ = is_sign(c) ? State::exponent_sign : State::marker;
        if (c == '-') number_.negative_exponent();
    }

    std::optional<Verdict> judged_;  // by the repeat count, whatever follows
    bool star_seen_ = false;
    bool any_ = false;  // a character after the repeat count, if any
    State state_ = State::start;
    bool negative_ = false;
    bool mantissa_digits_ = false;
    bool nonzero_digit_ = false;  // of the integer part, which may be the repeat count
    answers::LongDecimal number_;
};

}  // namespace

int AnswerLine::peek() {
    const int c = in_.peek();
    if (ended_ || c == '\n') return end;
    // A carriage return counts only when the line feed does not follow.
    if (c == '\r' && (in_.peek(1) == '\n' || in_.peek(1) == end)) return end;
    return c;
}

int AnswerLine::get() {
    const int c = peek();
    if (c != end) return in_.get();
    if (!ended_) {
        ended_ = true;
        if (in_.peek() == '\r') in_.get();
        if (in_.peek() == '\n') in_.get();
    }
    return end;
}

void AnswerLine::skip_rest() {
    while (get() != end) {
    }
}

std::string AnswerLine::rest(std::size_t kept, std::string* typed) {
    std::string text;
    for (;;) {
        if (typed != nullptr && text.size() < kept && peek() != end) typed->append(in_.typed_next());
        const int c = get();
        if (c == end) return text;
        if (text.size() < kept) text.push_back(static_cast<char>(c));
    }
}

std::optional<AnswerLine> answer_line(platform::TextInput& in) {
    if (in.peek() == platform::TextInput::end) return std::nullopt;
    AnswerLine line(in);
    if (line.peek() != ctrl_z) return line;
    line.skip_rest();
    return std::nullopt;
}

double read_number(const NextLine& next_line, double previous) {
    for (;;) {
        std::optional<AnswerLine> line = next_line();
        if (!line) throw end_of_input();
        while (is_blank(line->peek())) line->get();
        if (line->peek() == AnswerLine::end) {  // an empty line: the value is on a later one
            line->get();
            continue;
        }
        ValueScanner value;
        while (!ends_value(line->peek())) value.add(static_cast<char>(line->get()));
        line->skip_rest();
        switch (value.verdict()) {
            case Verdict::previous: return previous;  // a comma or slash first, or a count of no value
            case Verdict::not_a_number: throw not_a_number();
            case Verdict::count_below_one: throw repeat_count_below_one();
            case Verdict::number: break;
        }
        const double number = value.value();
        if (std::isinf(number)) throw number_out_of_range();
        return number;
    }
}

std::string read_file_name_answer(const NextLine& next_line, std::string* typed) {
    std::optional<AnswerLine> line = next_line();
    if (!line) throw end_of_input();
    std::string Q = line->rest(answer_kept, typed);
    Q.resize(answer_width, ' ');
    return Q;
}

bool asks_for_no_file(std::string_view Q) {
    return !Q.empty() && Q[0] == '0' && Q.find_first_not_of(' ', 1) == std::string_view::npos;
}

std::string_view without_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

FileName output_file_name(std::string_view Q, std::span<const std::string> arguments, std::size_t& next_argument,
                          const NextLine& ask, std::optional<std::string_view> Q_typed) {
    // A blank is typed as itself, and no other character's bytes begin or
    // end with one, so the typed bytes lose the same blanks.
    FileName file{std::string(without_blanks(Q)), true, std::string(without_blanks(Q_typed.value_or(Q)))};
    while (file.name.empty()) {
        if (next_argument < arguments.size()) {
            file = {std::string(without_blanks(arguments[next_argument++])), false};
            file.system_name = file.name;
            continue;
        }
        std::optional<AnswerLine> line = ask();
        if (!line) throw end_of_input();
        std::string typed;
        file = {std::string(without_blanks(line->rest(fallback_kept, &typed))), true};
        file.system_name = without_blanks(typed);
    }
    return file;
}

}  // namespace sarnic3
