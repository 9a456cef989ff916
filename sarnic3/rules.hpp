// sarnic3's settings of the expansion engine: doubles formed in extended
// precision, signed 32-bit term count, block count and counters, 10 to the
// real power L as the base, quotients through a 64-bit integer, 999 blocks.
// Only stages 1 to 4 run; each block then becomes a digit line of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/extended.hpp"
#include "engine/term_tables.hpp"
#include "engine/whole_division.hpp"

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

struct Rules {
    using Real = double;
    using Count = std::int32_t;
    using Counter = std::int32_t;
    using Blocks = sarnic3::Blocks;
    using Inputs = sarnic3::Inputs;

    static constexpr std::int32_t term_bound = 9999;
    static constexpr std::int32_t count_after_bound = 10000;
    static constexpr std::int32_t block_capacity = 999;

    // Number type. A stays at or below the bound + 1, far inside 32 bits.
    static double one() { return 1; }
    static std::int32_t plus_one(std::int32_t A) { return A + 1; }
    static bool is_positive(double P) { return P > 0; }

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
    static bool covers(const Inputs& in, double T) { return in.N <= T; }

    // Nested division. I starts at A (at most 10000) and J runs to B (at most
    // 999 once holds_decimal_blocks has checked it), so the counters never
    // overflow.
    static std::int32_t first_divisor(std::int32_t A) { return A; }
    static std::int32_t previous_divisor(std::int32_t I) { return I - 1; }
    static std::int32_t next_block(std::int32_t J) { return J + 1; }
    static double dividend(double block, double C) { return engine::stored_sum(C, block); }
    // D / I truncated to a 64-bit integer, then held in 32 bits. A quotient
    // beyond the signed 32-bit range would come back wrapped and is not a
    // block of e: it gives no value, which stops the run with the
    // block-width message.
    static std::optional<double> quotient(double D, std::int32_t I) { return engine::int32_quotient(D, I); }
    static double carry(double D, std::int32_t I, double E, double X) { return engine::stored_carry(D, I, E, X); }
    // The division in 64-bit integers while every dividend stays below 2^52,
    // where the steps above are exact (engine::exact), and every quotient
    // inside 32 bits.
    static constexpr std::uint64_t whole_limit = std::uint64_t{1} << 52;
    static constexpr std::uint64_t largest_quotient = INT32_MAX;
    static constexpr std::int64_t reachable_blocks = block_capacity;
    static std::optional<std::uint64_t> whole_value(double x) { return engine::whole::of_double(x); }
    static double real_of_whole(std::uint64_t n) { return engine::whole::to_double(n); }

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
