/*
 * Builds the input texts for the answer tables and collects them without repeats. Number texts
 * come from exact conversions of floating-point values or from draws on a seeded generator;
 * lines() joins them into one input, and a Table keeps each distinct set in the order of adding.
 * The random helpers all advance the generator they are given, so the order of their calls is part
 * of the result.
 */
#include "tests/golden/table_builder.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace golden {

void Table::add(AnswerSet set) {
    // The formatted line is the key, so two sets are equal when their lines are. It has to be made
    // before the set is moved from.
    if (!lines_.insert(format_line(set)).second) return;
    sets_.push_back(std::move(set));
}

std::uint64_t Random::next() {
    // The state grows by an odd constant and wraps at 64 bits, so it takes on all 2^64 values
    // before one returns. The steps below only mix a copy.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::string lines(const std::vector<std::string>& answers) {
    std::string text;
    for (const auto& answer : answers) text += answer + "\n";
    return text;
}

std::string shortest(double value) {
    char text[64];
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string shortest(float value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string to_digits(double value, int significant) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, significant).ptr;
    return std::string(text, end);
}

namespace {

template <typename Real>
std::vector<Real> neighbours_of(Real value, int count) {
    std::vector<Real> below;
    Real v = value;
    // The values below are found nearest first, then copied in reverse to give increasing order. A
    // count of 2 yields five values with the middle one in third place.
    for (int i = 0; i < count; ++i) below.push_back(v = std::nextafter(v, -std::numeric_limits<Real>::infinity()));
    std::vector<Real> all(below.rbegin(), below.rend());
    all.push_back(value);
    v = value;
    for (int i = 0; i < count; ++i) all.push_back(v = std::nextafter(v, std::numeric_limits<Real>::infinity()));
    return all;
}

}  // namespace

std::vector<double> neighbours(double value, int count) { return neighbours_of(value, count); }
std::vector<float> neighbours(float value, int count) { return neighbours_of(value, count); }

std::string random_decimal(Random& random, std::uint64_t whole_limit, int decimals) {
    std::string text = std::to_string(random.next() % whole_limit);
    // The + 1 lets the full number of decimals be drawn: with decimals = 2 the text has 0, 1 or 2
    // of them. Trailing zeros are kept, as in "7.50".
    const auto places = static_cast<int>(random.below(static_cast<std::size_t>(decimals) + 1));
    if (places > 0) {
        text += '.';
        for (int i = 0; i < places; ++i) text += static_cast<char>('0' + random.below(10));
    }
    return text;
}

std::string wide_decimal(Random& random) {
    std::string text = random.chance(20) ? "-" : "";
    text += random_decimal(random, 100000, 2);
    return text;
}

const Texts round_of_widths = {"60", "1", "7", "20", "80", "33", "9"};

std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const auto piece : pieces) text += piece;
    return text;
}

double half_point(double k, double L) {
    return static_cast<double>((static_cast<long double>(k) - 0.5L) * static_cast<long double>(L));
}

AnswerSet answered(const Texts& answers, std::vector<std::string> files, std::vector<std::string> dirs) {
    return AnswerSet{lines(answers), {}, std::move(files), std::move(dirs)};
}

void at_questions(Table& table, const Texts& answers, std::initializer_list<std::size_t> at, const Texts& tokens) {
    for (const auto& token : tokens) {
        for (const std::size_t question : at) {
            // Each set starts from a fresh copy, so one token replaces one answer at a time. Every
            // index must be below the number of answers.
            Texts values = answers;
            values[question] = token;
            table.add(answered(values));
        }
    }
}

std::string random_digits_wanted(Random& random, std::uint64_t whole_limit, int decimals, const Texts& common,
                                 const Texts& odd) {
    // The chances multiply: about 60 in 100 are ordinary, 20 common, 12 wide and 8 odd.
    if (random.chance(60)) return random_decimal(random, whole_limit, decimals);
    if (random.chance(50)) return random.pick(common);
    if (random.chance(60)) return wide_decimal(random);
    return random.pick(odd);
}

std::string random_block_width(Random& random, std::size_t widest, const Texts& unusual) {
    std::string L = std::to_string(1 + random.below(widest));
    if (random.chance(25)) L = random.chance(50) ? random_decimal(random, 25, 2) : random.pick(unusual);
    return L;
}

}  // namespace golden
