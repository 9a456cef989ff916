// sarnic1's readers over a byte input: read_number and read_word in a
// sequence the input chooses, against a model of the answer syntax that
// keeps its own position. Each number is the decimal rounded to the nearest
// single (from exact rationals), INF and NAN after a sign are read as such,
// and each reader takes exactly the characters the syntax gives it: after
// every call the next byte is the model's, and at the end the rest of the
// input is the model's rest.
//
// Input: one byte whose bits choose the reader of each call (1: read_word),
// then the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.hpp"
#include "fuzz/nearest_binary.hpp"
#include "platform/terminal/streams.hpp"
#include "sarnic1/answers.hpp"

namespace {

class Model {
public:
    explicit Model(std::string_view text) : text_(text) {}

    // What read_number must give: a value, or nothing (white space taken).
    std::optional<float> number() {
        skip_space();
        std::size_t at = pos_;
        const bool negative = at < text_.size() && text_[at] == '-';
        if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) {
            ++at;
            const std::string_view word = text_.substr(at, 3);
            if (word == "INF" || word == "NAN") {
                pos_ = at + 3;
                if (word == "NAN") return std::numeric_limits<float>::quiet_NaN();
                return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
            }
        }
        std::string digits;
        long long after_point = 0;
        while (at < text_.size() && is_digit(text_[at])) digits.push_back(text_[at++]);
        if (at < text_.size() && text_[at] == '.') {
            std::size_t end = at + 1;
            while (end < text_.size() && is_digit(text_[end])) digits.push_back(text_[end++]), ++after_point;
            if (!digits.empty()) at = end;
        }
        if (digits.empty()) return std::nullopt;
        long long written = 0;
        if (at < text_.size() && (text_[at] == 'e' || text_[at] == 'E')) {
            std::size_t end = at + 1;
            const bool power_negative = end < text_.size() && text_[end] == '-';
            if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
            const std::size_t first = end;
            while (end < text_.size() && is_digit(text_[end])) ++end;
            if (end > first) {
                written = sarnic::fuzz::digits_value(text_.substr(first, end - first), 1000000000);
                if (power_negative) written = -written;
                at = end;
            }
        }
        pos_ = at;
        return sarnic::fuzz::nearest_float({negative, digits, written - after_point});
    }

    // What read_word must give.
    std::optional<std::string> word() {
        skip_space();
        if (pos_ == text_.size()) return std::nullopt;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !is_space(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string_view rest() const { return text_.substr(pos_); }

private:
    static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
    static bool is_digit(char c) { return c >= '0' && c <= '9'; }
    void skip_space() {
        while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string bits_of(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return std::to_string(f) + " (bits " + std::to_string(bits) + ")";
}

bool same_float(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return -1;
    const unsigned choices = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    platform::TextInput in(text);
    Model model(text);

    for (int call = 0; call < 64; ++call) {
        if ((choices >> (call % 8) & 1) != 0) {
            std::string word = "untouched";
            const bool got = sarnic1::read_word(in, word);
            const std::optional<std::string> expected = model.word();
            FUZZ_CHECK(got == expected.has_value(), "read_word's result");
            FUZZ_CHECK(word == (expected ? *expected : "untouched"), "read_word gave '" + word + "'");
            if (!got) break;
        } else {
            float value = 1234.5f;
            const bool got = sarnic1::read_number(in, value);
            const std::optional<float> expected = model.number();
            FUZZ_CHECK(got == expected.has_value(), "read_number's result, rest '" + std::string(model.rest()) + "'");
            FUZZ_CHECK(same_float(value, expected ? *expected : 1234.5f),
                       "read_number gave " + bits_of(value) + ", nearest " + bits_of(expected.value_or(1234.5f)));
        }
        const int next = model.rest().empty() ? platform::TextInput::end : static_cast<unsigned char>(model.rest()[0]);
        FUZZ_CHECK(in.peek() == next, "the next byte after call " + std::to_string(call));
    }
    std::string rest;
    for (int c = in.get(); c != platform::TextInput::end; c = in.get()) rest.push_back(static_cast<char>(c));
    FUZZ_CHECK(rest == model.rest(), "the rest of the input");
    return 0;
}
