// sarnic4's rules for the expansion engine: six-byte reals for the digits
// wanted, the base, the term search and every block; signed 32-bit counts
// and counters; 299 blocks whose every access is checked; a digit string of
// at most 255 characters, printed only in whole lines of K digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/number_traits.hpp"
#include "engine/term_tables.hpp"
#include "sarnic4/run_time_error.hpp"
#include "sixreal/constants.hpp"
#include "sixreal/sixreal.hpp"

// The six-byte real as the engine's number type. While every dividend stays
// below 2^40 each step of the quotient rule has an exact result on the
// 40-bit grid, which chopping leaves as it is, and the integer part of the
// chopped quotient is the floor of the exact one (the floor lies on the grid
// below the quotient); nothing overflows.
template <>
struct engine::NumberTraits<sixreal::Real> {
    static sixreal::Real one() { return sixreal::constants::one; }
    static bool is_positive(const sixreal::Real& P) { return sixreal::compare(P, sixreal::Real{}) > 0; }
    static constexpr std::uint64_t whole_limit = sixreal::whole_limit;
    static std::optional<std::uint64_t> whole_value(const sixreal::Real& x) { return sixreal::whole_value(x); }
    static sixreal::Real of_whole(std::uint64_t n) { return sixreal::from_whole(n); }
};

namespace sarnic4 {

using sixreal::Real;

struct Inputs {
    Real N;              // correct digits wanted
    std::int32_t L = 0;  // digits per block
    std::int16_t K = 0;  // digits per line
};

// Texts hold at most this many characters; what would go beyond is dropped.
inline constexpr std::size_t text_capacity = 255;

// Blocks 1 ... 299. An index outside that range ends the run with error 201
// before the access.
class Blocks {
public:
    static constexpr std::int32_t size = 299;

    Real& operator[](std::int32_t index) {
        if (index < 1 || index > size) throw RunTimeError{range_check_error};
        return values_[static_cast<std::size_t>(index - 1)];
    }

private:
    std::array<Real, size> values_{};
};

// The term search's P and T for A = 1, 2, ...: the values its rules give
// from P = 1 in every run, up to the A at which P becomes zero; the values
// of the six-byte images in engine/term_tables.hpp.
struct KnownTerm {
    Real P;
    Real T;
};
using KnownTerms = std::array<KnownTerm, engine::six_byte_term_count>;
extern const KnownTerms known_terms;

struct Rules : engine::CountingByOne<std::int32_t> {
    using Real = sixreal::Real;
    using Count = std::int32_t;
    using Counter = std::int32_t;
    using Blocks = sarnic4::Blocks;
    using Inputs = sarnic4::Inputs;

    static constexpr std::int32_t term_bound = 9999;
    static constexpr std::int32_t count_after_bound = 9999;
    // No check of B before the division: the index test of every access to
    // G decides, so that a run whose first block already fails its width
    // test shows the block-width message whatever B is.

    // Block count rule: trunc(N / L + 0.5) to a signed 32-bit integer; L = 0
    // is error 200 and a sum of magnitude 2^31 or more error 207.
    static std::int32_t block_count(const Inputs& in);

    // Base rule: X = 1.0 multiplied by 10.0 once for each of 1 ... L; the
    // 39th multiplication overflows (error 205).
    static Real base(const Inputs& in);

    // Term search: P = P / A; T = -ln(P) / ln(10.0), ln(10.0) taken first;
    // the search ends at T >= N.
    static Real divide_term(const Real& P, std::int32_t A) { return sixreal::divide(P, sixreal::from_integer(A)); }
    static Real minus_log10(const Real& P);
    static bool covers(const Inputs& in, const Real& T) { return sixreal::compare(T, in.N) >= 0; }
    static const KnownTerms& known_terms() { return sarnic4::known_terms; }

    // Quotient rule: E = the integer part of D / I; the carry is
    // (D - I * E) * X, the product I * E formed first. The counters count
    // by one: A <= 9999, I <= A and J <= 299 here.
    static Real dividend(const Real& block, const Real& C) { return sixreal::add(block, C); }
    static Real quotient(const Real& D, std::int32_t I) {  // always held
        return sixreal::integer_part(sixreal::divide(D, sixreal::from_integer(I)));
    }
    static Real carry(const Real& D, std::int32_t I, const Real& E, const Real& X) {
        const Real product = sixreal::multiply(sixreal::from_integer(I), E);
        return sixreal::multiply(sixreal::subtract(D, product), X);
    }
    // The division in 64-bit integers: indices up to 299 pass their checks.
    static constexpr std::int64_t reachable_blocks = Blocks::size;

    // Block text rule: the decimal text of the block truncated to a signed
    // 32-bit integer (error 207 from 2^31 on); too wide when longer than L.
    static std::string block_text(const Real& block);
    static bool too_wide(const std::string& S, const Inputs& in) {
        return static_cast<std::int64_t>(S.size()) > std::int64_t{in.L};
    }
    // String capacity: L - (length of S) characters "0", then S, within the
    // 255 characters of W.
    static void append_block(std::string& W, const std::string& S, const Inputs& in);

    // Line rule: lines 1 ... (length of W) div K, each the K characters from
    // position (J - 1) * K + 1; a last shorter piece is not printed. K = 0 is
    // error 200; a negative K gives no line.
    static std::int32_t first_line() { return 1; }
    static bool more_lines(std::int32_t J, const std::string& W, const Inputs& in) {
        return J <= std::int32_t{line_count(W, in.K)};
    }
    static std::string line(const std::string& W, std::int32_t J, const Inputs& in);
    static std::int32_t next_line(std::int32_t J, const Inputs&) { return J + 1; }  // J <= 255 here
    static std::int16_t line_count(const std::string& W, std::int16_t K);
};

}  // namespace sarnic4
