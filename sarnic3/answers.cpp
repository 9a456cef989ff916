#include "sarnic3/answers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/long_decimal.hpp"

#include "sarnic3/errors.hpp"

namespace sarnic3 {
namespace {

constexpr char ctrl_z = '\x1a';

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

// Skips a run of decimal digits from `at`; returns how many there were.
std::size_t skip_digits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    return at - start;
}

// A repeat count: an optionally signed whole number, which must be 1 or more.
void check_repeat_count(std::string_view count) {
    std::size_t at = 0;
    const bool negative = !count.empty() && count[0] == '-';
    if (!count.empty() && is_sign(count[0])) ++at;
    const std::size_t first_digit = at;
    if (skip_digits(count, at) == 0 || at != count.size()) throw not_a_number();
    if (negative || count.find_first_not_of('0', first_digit) == std::string_view::npos) throw repeat_count_below_one();
}

// The value of a number: sign, digits with an optional point, and an
// optional exponent written with E or D (either case) and an optional sign,
// or with a sign alone. It is rounded to the nearest double; one beyond the
// double range is an error, one below the smallest subnormal becomes 0.
double number_value(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && is_sign(text[at])) ++at;
    std::size_t digits = skip_digits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skip_digits(text, at);
    }
    if (digits == 0) throw not_a_number();
    std::string normal(text.substr(0, at));
    if (at < text.size()) {
        const char marker = text[at];
        if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') ++at;
        else if (!is_sign(marker)) throw not_a_number();
        normal.push_back('e');
        if (at < text.size() && is_sign(text[at])) normal.push_back(text[at++]);
        const std::size_t exponent = at;
        if (skip_digits(text, at) == 0 || at != text.size()) throw not_a_number();
        normal.append(text.substr(exponent));
    }
    // `normal` has the form strtod reads in the neutral locale, which rounds
    // to nearest and gives an infinity beyond the double range.
    const double value = std::strtod(normal.c_str(), nullptr);
    if (std::isinf(value)) throw number_out_of_range();
    return value;
}

// The value of a numeric answer of any length, read one character at a
// time: how the reader judges it, and when it is a number, a short form of
// it that reads to the same double.
class ValueSqueezer {
public:
    enum class Verdict { number, no_value, count_below_one, not_a_number };

    void add(char c) {
        if (c == '*' && !star_seen_) {
            // What came before it was the repeat count.
            Count count = Count::not_a_number;
            if (number_ == State::integer) count = negative_ || !nonzero_digit_ ? Count::below_one : Count::whole;
            *this = after_star(count);
            return;
        }
        any_ = true;
        step(c);
    }

    bool star_seen() const { return star_seen_; }

    Verdict verdict() const {
        if (star_seen_ && count_ == Count::below_one) return Verdict::count_below_one;
        if (star_seen_ && count_ == Count::not_a_number) return Verdict::not_a_number;
        if (!any_) return Verdict::no_value;
        const bool number =
            (number_ == State::integer || number_ == State::fraction || number_ == State::exponent) && mantissa_digits_;
        return number ? Verdict::number : Verdict::not_a_number;
    }

    // The value as a number in its short form (without the repeat count).
    std::string number_text() const { return value_.text(); }

private:
    enum class State { start, sign, integer, fraction, marker, exponent_sign, exponent, invalid };
    enum class Count { whole, below_one, not_a_number };

    static ValueSqueezer after_star(Count count) {
        ValueSqueezer rest;
        rest.star_seen_ = true;
        rest.count_ = count;
        return rest;
    }

    void step(char c) {
        const bool digit = is_digit(c);
        const bool sign = is_sign(c);
        const bool marker = c == 'E' || c == 'e' || c == 'D' || c == 'd';
        switch (number_) {
            case State::start:
                if (sign) {
                    number_ = State::sign;
                    negative_ = c == '-';
                    if (negative_) value_.negative();
                    return;
                }
                [[fallthrough]];
            case State::sign:
            case State::integer:
                if (digit) {
                    number_ = State::integer;
                    mantissa_digits_ = true;
                    nonzero_digit_ = nonzero_digit_ || c != '0';
                    value_.integer_digit(c);
                } else if (c == '.') {
                    number_ = State::fraction;
                } else if (number_ == State::integer && (marker || sign)) {
                    exponent_part(c, sign);
                } else {
                    number_ = State::invalid;
                }
                return;
            case State::fraction:
                if (digit) {
                    mantissa_digits_ = true;
                    value_.fraction_digit(c);
                } else if (marker || sign) {
                    exponent_part(c, sign);
                } else {
                    number_ = State::invalid;
                }
                return;
            case State::marker:
                if (sign) {
                    number_ = State::exponent_sign;
                    if (c == '-') value_.negative_exponent();
                    return;
                }
                [[fallthrough]];
            case State::exponent_sign:
            case State::exponent:
                if (digit) {
                    number_ = State::exponent;
                    value_.exponent_digit(c);
                } else {
                    number_ = State::invalid;
                }
                return;
            case State::invalid: return;
        }
    }

    // A letter starts the power of ten; a sign alone does and is its sign.
    void exponent_part(char c, bool sign) {
        number_ = sign ? State::exponent_sign : State::marker;
        if (c == '-') value_.negative_exponent();
    }

    bool any_ = false;  // a character after the repeat count, if any
    bool star_seen_ = false;
    Count count_ = Count::whole;
    State number_ = State::start;
    bool negative_ = false;
    bool mantissa_digits_ = false;
    bool nonzero_digit_ = false;  // of the integer part, which may be the repeat count
    platform::LongDecimal value_;
};

// One line of the console in a fixed amount of memory. A line of at most
// `line_kept` characters is kept as it is; of a longer one, the first
// `line_kept` (the file-name answers use no more than 79), unless the first
// value of a numeric answer runs on past them. Such a value is then judged
// as a whole while it is read: a number stands in place of the line in its
// short form, after the blanks in front of it (up to 80); a value that is
// not one keeps the first characters and gets an ending that the reader
// judges the same way.
class LineKeeper {
public:
    static constexpr std::size_t line_kept = 4096;
    static constexpr std::size_t blanks_kept = 80;

    void add(char c) {
        ++length_;
        if (kept_.size() < line_kept) kept_.push_back(c);
        switch (place_) {
            case Place::before_value:
                if (is_blank(c)) {
                    ++blanks_;
                    return;
                }
                place_ = Place::in_value;
                [[fallthrough]];
            case Place::in_value:
                if (ends_value(c)) {
                    place_ = Place::after_value;
                    value_ends_kept_ = length_ <= line_kept;
                    return;
                }
                value_.add(c);
                if (value_.star_seen() && !star_known_) {
                    star_known_ = true;
                    star_kept_ = length_ <= line_kept;
                }
                return;
            case Place::after_value: return;
        }
    }

    bool starts_with(char c) const { return !kept_.empty() && kept_.front() == c; }

    std::string text() const {
        if (length_ <= line_kept || place_ == Place::before_value || (place_ == Place::after_value && value_ends_kept_))
            return kept_;
        using Verdict = ValueSqueezer::Verdict;
        if (value_.verdict() == Verdict::number)
            return std::string(std::min(blanks_, blanks_kept), ' ') + value_.number_text();
        // The kept characters, or when the value starts after them, the
        // blanks in front of it (up to 80); then the kept part of the value.
        const bool value_kept = blanks_ < line_kept;
        const std::string kept = value_kept ? kept_ : std::string(blanks_kept, ' ');
        const std::size_t value_part = value_kept ? kept_.size() - blanks_ : 0;
        switch (value_.verdict()) {
            case Verdict::number:
            case Verdict::not_a_number: return kept + "x";
            case Verdict::no_value:  // a repeat count of 1 or more and nothing after it
                return kept + (star_kept_ ? "" : "1*");
            case Verdict::count_below_one:
                if (star_kept_) return kept;
                // The kept part of the count is a sign and digits; without a
                // digit it needs one to be a count.
                return kept + (value_part <= 1 && !(value_part == 1 && is_digit(kept.back())) ? "0*" : "*");
        }
        return kept_;
    }

private:
    enum class Place { before_value, in_value, after_value };

    std::string kept_;
    std::size_t length_ = 0;
    std::size_t blanks_ = 0;
    Place place_ = Place::before_value;
    bool value_ends_kept_ = false;
    bool star_known_ = false;
    bool star_kept_ = false;  // the repeat count's asterisk is among the kept characters
    ValueSqueezer value_;
};

}  // namespace

std::optional<std::string> read_line(platform::TextInput& in) {
    if (in.peek() == platform::TextInput::end) return std::nullopt;
    LineKeeper line;
    for (int c = in.get(); c != platform::TextInput::end && c != '\n'; c = in.get()) {
        // A carriage return counts only when the line feed does not follow.
        if (c == '\r' && (in.peek() == '\n' || in.peek() == platform::TextInput::end)) continue;
        line.add(static_cast<char>(c));
    }
    if (line.starts_with(ctrl_z)) return std::nullopt;
    return line.text();
}

double read_number(const NextLine& next_line, double previous) {
    for (;;) {
        const std::optional<std::string> line = next_line();
        if (!line) throw end_of_input();
        const std::string_view text = *line;
        std::size_t start = 0;
        while (start < text.size() && is_blank(text[start])) ++start;
        if (start == text.size()) continue;  // an empty line: the value is on a later one
        std::size_t end = start;
        while (end < text.size() && !ends_value(text[end])) ++end;
        std::string_view value = text.substr(start, end - start);
        if (value.empty()) return previous;  // a comma or slash first: no value
        if (const std::size_t star = value.find('*'); star != std::string_view::npos) {
            check_repeat_count(value.substr(0, star));
            value.remove_prefix(star + 1);
            if (value.empty()) return previous;
        }
        return number_value(value);
    }
}

std::string read_file_name_answer(const NextLine& next_line) {
    const std::optional<std::string> line = next_line();
    if (!line) throw end_of_input();
    std::string Q = line->substr(0, answer_kept);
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
                          const NextLine& ask) {
    FileName file{std::string(without_blanks(Q)), true};
    while (file.name.empty()) {
        if (next_argument < arguments.size()) {
            file = {std::string(without_blanks(arguments[next_argument++])), false};
            continue;
        }
        const std::optional<std::string> line = ask();
        if (!line) throw end_of_input();
        file = {std::string(without_blanks(std::string_view(*line).substr(0, fallback_kept))), true};
    }
    return file;
}

}  // namespace sarnic3
