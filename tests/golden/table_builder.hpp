// What the makers of the answer tables share: a table that keeps each answer
// set once, a small seeded random source that gives the same numbers on
// every machine, and the number texts the answers are made of.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/golden/answer_set.hpp"

namespace golden {

using Texts = std::vector<std::string>;

class Table {
public:
    // Adds the set unless the table holds it already.
    void add(AnswerSet set);
    void add(std::string input) { add(AnswerSet{std::move(input), {}, {}, {}}); }
    std::size_t size() const { return sets_.size(); }
    const std::vector<AnswerSet>& sets() const { return sets_; }

private:
    std::vector<AnswerSet> sets_;
    std::set<std::string> lines_;
};

// SplitMix64: a fixed sequence for a fixed seed, whatever the platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A number in 0 ... bound - 1 (bound > 0).
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    bool chance(unsigned percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& values) {
        return values[below(values.size())];
    }

private:
    std::uint64_t state_;
};

// Each answer followed by a line feed.
std::string lines(const std::vector<std::string>& answers);

// The shortest decimal texts that read back as exactly the value.
std::string shortest(double value);
std::string shortest(float value);
// The value to `significant` digits.
std::string to_digits(double value, int significant);

// `count` values on each side of `value`, one unit in the last place apart,
// and the value itself, in increasing order.
std::vector<double> neighbours(double value, int count);
std::vector<float> neighbours(float value, int count);

// A random decimal text: an integer part below `whole_limit`, then up to
// `decimals` digits after the point (none when it draws 0).
std::string random_decimal(Random& random, std::uint64_t whole_limit, int decimals);
// A random decimal text far beyond the programs' limits: below 100000, with
// up to two decimals, negative one time in five.
std::string wide_decimal(Random& random);

// The line widths the sections without a K of their own go round.
extern const Texts round_of_widths;

// The pieces one after the other.
std::string joined(std::initializer_list<std::string_view> pieces);

// The nearest double to (k - 1/2) * L, where the block count
// floor/trunc(N / L + 1/2) turns from k - 1 to k.
double half_point(double k, double L);

// The answers each followed by a line feed, with the files and directories
// that exist before the run.
AnswerSet answered(const Texts& answers, std::vector<std::string> files = {}, std::vector<std::string> dirs = {});

// `answers` with each of `tokens` put in turn at each of the questions `at`.
void at_questions(Table& table, const Texts& answers, std::initializer_list<std::size_t> at, const Texts& tokens);

// A random N: mostly within the digits the program computes, then common
// values, values far beyond its limits and texts of odd forms.
std::string random_digits_wanted(Random& random, std::uint64_t whole_limit, int decimals, const Texts& common,
                                 const Texts& odd);

// A random L of the double programs: a whole width from 1 to `widest`, one
// time in four a fractional or unusual one.
std::string random_block_width(Random& random, std::size_t widest, const Texts& unusual);

// A row of answers written as data: its texts up to the first one left out.
template <std::size_t width>
Texts row(const char* const (&cells)[width]) {
    Texts texts;
    for (const char* cell : cells) {
        if (cell == nullptr) break;
        texts.emplace_back(cell);
    }
    return texts;
}

// Fills the table up to `size` sets with sets from `make`.
template <typename Make>
void fill(Table& table, std::size_t size, Make make) {
    for (std::size_t tries = 0; table.size() < size && tries < 100 * size; ++tries) table.add(make());
}

}  // namespace golden
