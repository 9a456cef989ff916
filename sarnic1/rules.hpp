// sarnic1's rules for the expansion engine: doubles formed in extended
// precision, single-precision answers, signed 16-bit counters, quotients
// through a 64-bit integer, 999 blocks and a 999-character digit string.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/floating_bits.hpp"
#include "engine/stored_steps.hpp"
#include "engine/term_tables.hpp"

namespace sarnic1 {

struct Inputs {
    float N = 0;
    float L = 0;
    float K = 0;
};

// Blocks 1 ... 999 of an array of 1000 doubles; index 0 is never used.
class Blocks {
public:
    double& operator[](std::int16_t index) { return values_.at(static_cast<std::size_t>(index)); }

private:
    std::array<double, 1000> values_{};
};

// A run of `count` copies of `character` (at most 80; none for a count of 0
// or less), the one helper routine of the program.
std::string string(std::int64_t count, char character);

struct Rules : engine::CountingByOne<double, std::int16_t> {
    using Real = double;
    using Count = double;
    using Counter = std::int16_t;
    using Blocks = sarnic1::Blocks;
    using Inputs = sarnic1::Inputs;

    static constexpr double term_bound = 9999;
    static constexpr double count_after_bound = 10000;
    static constexpr double block_capacity = 999;
    static constexpr std::size_t string_capacity = 999;

    // Block count rule: trunc(N / L + 0.5) through a 64-bit integer, of which
    // the low 16 bits count. More blocks than G holds end the run with the
    // block-width message before any division.
    static double block_count(const Inputs& in);
    static bool holds_decimal_blocks(const Inputs&, double B, double) { return !(B > block_capacity); }

    // Base rule: 10^trunc(L), the exponent as a signed 16-bit integer.
    static double base(const Inputs& in);

    // Term search. Its values are the same in every run: the table holds
    // them (what these two functions give from P = 1).
    static double divide_term(double P, double A) { return engine::store_double(engine::Extended{P} / A); }
    static double minus_log10(double P) { return engine::minus_log10(P); }
    static const engine::DoubleTerms& known_terms() { return engine::decimal_log_terms; }
    static bool covers(const Inputs& in, double T) { return engine::at_most(in.N, T); }

    // The divisors count from trunc(A) (A at most 10000: inside 16 bits);
    // the other counter steps count by one.
    static std::int16_t first_divisor(double A) { return static_cast<std::int16_t>(A); }

    // Quotient rule. A quotient beyond the signed 32-bit range has no
    // decimal block of L digits, so it stops the run with the block-width
    // message instead of coming back wrapped.
    static double dividend(double block, double C) { return engine::stored_sum(C, block); }
    static std::optional<double> quotient(double D, std::int16_t I) { return engine::int32_quotient(D, I); }
    static double carry(double D, std::int16_t I, double E, double X) { return engine::stored_carry(D, I, E, X); }
    // The division in 64-bit integers holds while every quotient stays
    // inside 32 bits.
    static constexpr std::uint64_t largest_quotient = INT32_MAX;

    // Block text rule and string capacity.
    static std::string block_text(double block);
    static bool too_wide(const std::string& text, const Inputs& in) { return static_cast<float>(text.size()) > in.L; }
    static void append_block(std::string& W, const std::string& text, const Inputs& in);

    // Line rule: pieces of trunc(K) characters from position 0, the last
    // one shorter.
    static std::int16_t first_line() { return 0; }
    static bool more_lines(std::int16_t J, const std::string& W, const Inputs& in) {
        return line_width(in.K) > 0 && static_cast<std::size_t>(J) < W.size();
    }
    static std::string line(const std::string& W, std::int16_t J, const Inputs& in) {
        return W.substr(static_cast<std::size_t>(J), static_cast<std::size_t>(line_width(in.K)));
    }
    static std::int16_t next_line(std::int16_t J, const Inputs& in) {
        return static_cast<std::int16_t>(J + line_width(in.K));
    }
    // trunc(K) characters; a K below 1 (or not a number) prints no line, and
    // one of 1000 or more prints what remains of the 999 digits at most.
    static int line_width(float K);
};

}  // namespace sarnic1
