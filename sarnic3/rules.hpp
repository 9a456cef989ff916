// sarnic3's rules for the expansion engine: doubles formed in extended
// precision, signed 32-bit term count, block count and counters, 10 to the
// real power L as the base, quotients through a 64-bit integer, 999 blocks.
// The block texts and the lines do not run: after the nested division each
// block becomes a digit line of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/floating_bits.hpp"
#include "engine/stored_steps.hpp"
#include "engine/term_tables.hpp"

namespace sarnic3 {

struct Inputs {
    double N = 0;
    double L = 0;
};

// Blocks 1 ... 999 of an array of 1000 doubles; index 0 is never used.
class Blocks {
public:
    double& operator[](std::int32_t index) { return values_.at(static_cast<std::size_t>(index)); }

private:
    std::array<double, 1000> values_{};
};

struct Rules : engine::CountingByOne<std::int32_t> {
    using Real = double;
    using Count = std::int32_t;
    using Counter = std::int32_t;
    using Blocks = sarnic3::Blocks;
    using Inputs = sarnic3::Inputs;

    static constexpr std::int32_t term_bound = 9999;
    static constexpr std::int32_t count_after_bound = 10000;
    static constexpr std::int32_t block_capacity = 999;

    // Block count rule: trunc(N / L + 0.5) through a 64-bit integer, of which
    // the low 32 bits count.
    static std::int32_t block_count(const Inputs& in);

    // Base rule: 10 to the real power L, rounded to a double.
    static double base(const Inputs& in);

    // Term search.
    static double divide_term(double P, std::int32_t A) {
        return engine::store_double(engine::Extended{P} / static_cast<engine::Extended>(A));
    }
    static double minus_log10(double P) { return engine::minus_log10(P); }
    // The values of these two from P = 1, the same in every run.
    static const engine::DoubleTerms& known_terms() { return engine::decimal_log_terms; }
    static bool covers(const Inputs& in, double T) { return engine::at_most(in.N, T); }

    // Nested division. The counters count by one: A stays at or below the
    // bound + 1, I starts at A and J runs to B (at most 999 once
    // holds_decimal_blocks has checked it), far inside 32 bits.
    static double dividend(double block, double C) { return engine::stored_sum(C, block); }
    // D / I truncated to a 64-bit integer, then held in 32 bits. A quotient
    // beyond the signed 32-bit range would come back wrapped and is not a
    // block of e: it gives no value, which stops the run with the
    // block-width message.
    static std::optional<double> quotient(double D, std::int32_t I) { return engine::int32_quotient(D, I); }
    static double carry(double D, std::int32_t I, double E, double X) { return engine::stored_carry(D, I, E, X); }
    // The division in 64-bit integers holds while every quotient stays
    // inside 32 bits.
    static constexpr std::uint64_t largest_quotient = INT32_MAX;

    // The check before the division: whether B blocks of base X carry
    // decimal digits of e at all, or the run ends with the block-width
    // message. L must be a whole number of at least 1, X an integer, and
    // N / L + 0.5 below 1000 (the blocks the array holds). L <= 0 is refused even with no block;
    // with no block a fractional L prints nothing and does no harm.
    // Quotients beyond 32 bits (L >= 10) are caught by the quotient rule
    // during the division.
    static bool holds_decimal_blocks(const Inputs& in, std::int32_t B, double X);

    // Block text rule: the block truncated to a signed 32-bit value V,
    // right-justified in 20 characters.
    static constexpr std::size_t digit_line_width = 20;
    static std::string digit_line(double block);
};

}  // namespace sarnic3
