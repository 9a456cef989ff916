// sarnic4's readers against a model of its answer syntax: integer_value and
// real_value on one token, and Answers reading N, L, K and Q from the lines
// of the input as the program asks them. A real's value is the conversion
// rule worked out in exact arithmetic (SixrealRules); every refused form is
// the run-time error the program reports.
//
// Input: the answer lines, split at LF.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.hpp"
#include "fuzz/sixreal_rules.hpp"
#include "sarnic4/answers.hpp"
#include "sarnic4/rules.hpp"
#include "sarnic4/run_time_error.hpp"
#include "sixreal/tests/support.hpp"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The cast keeps bytes from 128 up out of the separators: where char is signed they would be
// negative and pass the test. Tabs, CR, NUL and the other control codes do separate.
bool is_separator(char c) { return static_cast<unsigned char>(c) <= 32; }

// Takes an optional sign, an optional $ for hexadecimal, then at least one digit up to the token's
// end. An empty token, a lone sign or a lone $ gives nullopt, as does a stray character.
std::optional<std::int32_t> integer_model(std::string_view token) {
    const bool negative = !token.empty() && token[0] == '-';
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.remove_prefix(1);
    const bool hex = !token.empty() && token[0] == '$';
    if (hex) token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    const std::string_view alphabet = hex ? "0123456789abcdefABCDEF" : "0123456789";
    long long magnitude = 0;
    for (const char c : token) {
        std::size_t d = alphabet.find(c);
        if (d == std::string_view::npos) return std::nullopt;
        // Capitals sit at 16 ... 21 of the alphabet, so 'B', found at 17, becomes 11.
        if (d >= 16) d -= 6;
        // Growth stops past 32 bits, so a long run of digits can't overflow the long long, yet
        // later characters are still checked.
        if (magnitude <= 0xFFFFFFFFLL) magnitude = magnitude * (hex ? 16 : 10) + static_cast<long long>(d);
    }
    // The limit is tested before the sign is applied, so -2147483648 is refused in decimal while
    // $80000000 is accepted.
    if (magnitude > (hex ? 0xFFFFFFFFLL : 0x7FFFFFFFLL)) return std::nullopt;
    if (negative) magnitude = -magnitude;
    // Hexadecimal digits are 32 bits of two's complement, and so is their negation.
    const long long wrapped = ((magnitude % 0x100000000LL) + 0x100000000LL) % 0x100000000LL;
    // $FFFFFFFF comes out as -1, and -$FFFFFFFF as 1.
    return static_cast<std::int32_t>(wrapped >= 0x80000000LL ? wrapped - 0x100000000LL : wrapped);
}

std::optional<sixreal::Real> real_model(sarnic::fuzz::SixrealRules& rules, std::string_view token) {
    sixreal::DecimalText text;
    text.negative = !token.empty() && token[0] == '-';
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.remove_prefix(1);
    std::size_t at = 0;
    while (at < token.size() && is_digit(token[at])) ++at;
    text.digits_before_point = token.substr(0, at);
    const bool point = at < token.size() && token[at] == '.';
    if (point) {
        const std::size_t first = ++at;
        while (at < token.size() && is_digit(token[at])) ++at;
        text.digits_after_point = token.substr(first, at - first);
    }
    // A point alone is enough: "." passes with both digit runs empty, while "E5" is refused.
    if (text.digits_before_point.empty() && !point) return std::nullopt;
    if (at < token.size() && (token[at] == 'E' || token[at] == 'e')) {
        // The exponent has the integer syntax, sign and $ included: "1E$10" has exponent 16, and
        // "1E" is refused because nothing follows.
        const std::optional<std::int32_t> exponent = integer_model(token.substr(at + 1));
        if (!exponent || *exponent < -63 || *exponent > 63) return std::nullopt;
        text.exponent = *exponent;
        at = token.size();
    }
    if (at != token.size()) return std::nullopt;
    return rules.from_decimal(text);
}

// The lines a ReadLine hands over.
class Lines {
public:
    explicit Lines(std::string_view text) {
        // With <=, an empty input still gives one empty line, and an LF at the very end is
        // followed by an empty last line.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            lines_.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    std::optional<std::string> next() {
        if (next_ == lines_.size()) return std::nullopt;
        return lines_[next_++];
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// The next token, cut to `used` characters.
std::optional<std::string> token_model(Lines& lines, std::size_t used) {
    // Blank lines are skipped, and what follows the token on its line is dropped: after "1 2" the
    // next token comes from the next line.
    for (;;) {
        const std::optional<std::string> line = lines.next();
        if (!line) return std::nullopt;
        std::size_t at = 0;
        while (at < line->size() && is_separator((*line)[at])) ++at;
        if (at == line->size()) continue;
        std::size_t end = at;
        while (end < line->size() && !is_separator((*line)[end])) ++end;
        return line->substr(at, std::min(end - at, used));
    }
}

// An answer: its value (a six-byte image or an integer), or an error code.
struct Result {
    int error = 0;
    sixreal::Real real;
    long integer = 0;
    // Compares the unused members too, so both sides must leave them at their defaults.
    bool operator==(const Result&) const = default;
};

template <typename Action>
Result outcome_of(Action&& action) {
    try {
        return action();
    } catch (const sarnic4::RunTimeError& e) {
        return {e.code, {}, 0};
    }
}

std::string describe(const Result& r) {
    if (r.error != 0) return "error " + std::to_string(r.error);
    return sixreal::hex(r.real) + " / " + std::to_string(r.integer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sarnic::fuzz::SixrealRules rules;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The whole input as one token.
    FUZZ_CHECK(sarnic4::integer_value(input) == integer_model(input), "integer_value");
    FUZZ_CHECK(sarnic4::real_value(input) == real_model(rules, input), "real_value");

    // The answers, as the program reads them.
    Lines typed(input);
    // The reader and the model each consume their own copy of the lines, so they stay in step only
    // if both are asked in the same order: N, L, K, Q.
    sarnic4::Answers answers([&] { return typed.next(); });
    Lines lines(input);
    constexpr int invalid = sarnic4::invalid_numeric_format;

    const Result n = outcome_of([&] { return Result{0, answers.N(), 0}; });
    const std::optional<std::string> n_token = token_model(lines, 64);
    // Running out of lines counts as a zero value; only a token that real_model refuses leaves
    // n_value empty.
    const std::optional<sixreal::Real> n_value = n_token ? real_model(rules, *n_token) : sixreal::Real{};
    const Result n_expected = n_value ? Result{0, *n_value, 0} : Result{invalid, {}, 0};
    FUZZ_CHECK(n == n_expected, "N gave " + describe(n) + ", the model " + describe(n_expected));
    if (n.error != 0) return 0;

    // L is asked before K.
    for (const bool is_k : {false, true}) {
        const Result got = outcome_of([&] { return Result{0, {}, is_k ? answers.K() : answers.L()}; });
        const std::optional<std::string> token = token_model(lines, 32);
        const std::optional<std::int32_t> value = token ? integer_model(*token) : 0;
        Result expected = value ? Result{0, {}, *value} : Result{invalid, {}, 0};
        // K must also fit 16 signed bits: 40000 is a valid L but a range error as K.
        if (is_k && value && (*value < -32768 || *value > 32767)) expected = {sarnic4::range_check_error, {}, 0};
        FUZZ_CHECK(got == expected,
                   (is_k ? "K gave " : "L gave ") + describe(got) + ", the model " + describe(expected));
        if (got.error != 0) return 0;
    }

    // Q is the whole next line, blanks included, and an empty one is not skipped; past the last
    // line it is empty.
    std::string q = lines.next().value_or("");
    if (q.size() > sarnic4::text_capacity) q.resize(sarnic4::text_capacity);
    FUZZ_CHECK(answers.Q() == q, "Q");
    return 0;
}
