// sarnic2's rules for the expansion engine: every quantity a double, every
// expression formed in extended precision and rounded once when it is
// stored, floors that pass through no integer type, and doubles rounded to
// signed 16 bits (ties to even) wherever they count, index or position.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/extended.hpp"
#include "engine/floating_bits.hpp"
#include "engine/term_tables.hpp"
#include "sarnic2/run_time_error.hpp"

namespace sarnic2 {

struct Inputs {
    double N = 0;
    double L = 0;
    double K = 0;
};

// The block array G: created once, after B is known, with indices 0 ... B.
class Blocks {
public:
    // Run-time error 6 for a B outside 16 bits; error 7 for more than 8191
    // elements (the count is B + 1 taken modulo 65536) or too little memory.
    void create(double B);
    // Error 6 for an index of 4096 or above (or beyond 16 bits).
    double& operator[](double J);

private:
    std::vector<double> values_;
};

class Rules : public engine::CountingByOne<double> {
public:
    using Real = double;
    using Count = double;
    using Counter = double;
    using Blocks = sarnic2::Blocks;
    using Inputs = sarnic2::Inputs;

    static constexpr double term_bound = 9999;
    static constexpr double count_after_bound = 10000;

    // G is created once B is known, and its own limits stop a large B.
    static void create_blocks(Blocks& G, double B) { G.create(B); }

    // The counters: A, I and J count by one, each step a store that can
    // overflow.
    double plus_one(double A) const;
    double previous_divisor(double I) const;
    double next_block(double J) const;

    // Block count rule: floor(N / L + 0.5); L = 0 is error 11.
    double block_count(const Inputs& in) const;

    // Base rule: 10^L, by squaring for an integral L of magnitude below
    // 65536, otherwise as 2^(L * log2 10); beyond the double range error 6.
    double base(const Inputs& in) const;
    // Blocks over a base that is no whole power of ten (L not a whole number,
    // or X no integer) are no decimal digits: a run with a block ends with
    // the block-width message before the division.
    static bool holds_decimal_blocks(const Inputs& in, double B, double X);

    // Term search.
    double divide_term(double P, double A) const;
    double minus_log10(double P) const;
    // The values of these two from P = 1, the same in every run; none of
    // their stores overflows.
    static const engine::DoubleTerms& known_terms() { return engine::natural_log_terms; }
    static bool covers(const Inputs& in, double T) { return engine::at_most(in.N, T); }

    // Quotient rule. The blocks are e's decimal digits only while every
    // partial dividend is an integer a double holds exactly (at most 2^53);
    // past that the dividend is refused and the run ends with the
    // block-width message.
    std::optional<double> dividend(double block, double C) const;
    double quotient(double D, double I) const;
    double carry(double D, double I, double E, double X) const;
    // The division in 64-bit integers: while every dividend stays within
    // the doubles' whole numbers no store overflows and no dividend is
    // refused, and indices up to 4095 pass their checks in the B + 1
    // elements of G.
    static constexpr std::int64_t reachable_blocks = 4095;

    // Block text rule and string capacity.
    static std::string block_text(double block);
    static bool too_wide(const std::string& S, const Inputs& in) { return static_cast<double>(S.size()) > in.L; }
    static void append_block(std::string& W, std::string& S, const Inputs& in);

    // Line rule: pieces of round(K) characters from position 1 in steps of
    // K, the last one shorter. A K of magnitude 0.5 or less (0 among them),
    // whose lines would hold no character, prints no line.
    static double first_line() { return 1; }
    static bool more_lines(double J, const std::string& W, const Inputs& in);
    static std::string line(const std::string& W, double J, const Inputs& in);
    static double next_line(double J, const Inputs& in);
};

// Texts hold at most 32767 characters, all of them together at most the
// text memory; beyond, run-time errors 15 and 14.
inline constexpr std::size_t longest_text = 32767;
inline constexpr std::size_t text_memory = 65024;
void check_text(std::size_t length, std::size_t others, Statement at);

}  // namespace sarnic2
