#include "sarnic2/rules.hpp"

#include <cmath>
#include <cstdint>
#include <new>

#include "engine/floating_bits.hpp"
#include "engine/stored_steps.hpp"
#include "sarnic2/number_text.hpp"
#include "sarnic2/run_time_error.hpp"

namespace sarnic2 {

using engine::Extended;

namespace {

// The largest integer up to which a double holds every integer: 2^53.
constexpr Extended exact_integers = 9007199254740992.0;

constexpr int most_elements = 8191;
constexpr int first_unusable_index = 4096;

}  // namespace

void check_text(std::size_t length, std::size_t others, Statement at) {
    if (length > longest_text) raise(error::text_too_long, at);
    if (length + others > text_memory) raise(error::out_of_text_memory, at);
}

void Blocks::create(double B) {
    const int upper = round_to_16_bits(B, Statement::create_blocks);
    // The element count is B + 1 in 16 bits: B = -1 gives none, B = -2 wraps
    // to 65535.
    const auto elements = static_cast<std::uint16_t>(upper + 1);
    if (elements > most_elements) raise(error::out_of_memory, Statement::create_blocks);
    try {
        values_.assign(elements, 0.0);
    } catch (const std::bad_alloc&) {
        raise(error::out_of_memory, Statement::create_blocks);
    }
}

double& Blocks::operator[](double J) {
    const int index = round_to_16_bits(J, Statement::block_access);
    if (index >= first_unusable_index) raise(error::overflow, Statement::block_access);
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size())
        raise(error::subscript_out_of_range, Statement::block_access);
    return values_[static_cast<std::size_t>(index)];
}

// A whole counter one up or down: exact in doubles below 2^53 (engine::exact),
// and an exact result cannot overflow.
double Rules::plus_one(double A) const {
    if (const auto sum = engine::exact::sum(A, 1)) return *sum;
    return store(Extended{A} + 1, Statement::next_term);
}

double Rules::block_count(const Inputs& in) const {
    if (engine::is_zero(in.L)) raise(error::division_by_zero, Statement::block_count);
    return store(engine::floor(Extended{in.N} / in.L + Extended{0.5}), Statement::block_count);
}

double Rules::base(const Inputs& in) const {
    Extended power;
    if (engine::is_whole(in.L) && std::fabs(in.L) < 65536) {
        power = engine::power_of_ten(static_cast<std::int32_t>(in.L));  // integral and in range: exact
    } else {
        power = engine::exp2(Extended{in.L} * engine::log2_of_ten);
    }
    return store(power, Statement::base);
}

bool Rules::holds_decimal_blocks(const Inputs& in, double B, double X) {
    // With no block nothing is printed, whatever the base. A fractional L
    // can still store an integral X (log10(133) gives 133), whose blocks are
    // no decimal digits either.
    if (!(B >= 1)) return true;
    return engine::is_whole(in.L) && engine::is_whole(X);
}

double Rules::divide_term(double P, double A) const { return store(Extended{P} / A, Statement::term_division); }

double Rules::minus_log10(double P) const {
    static const Extended ln10 = engine::log(Extended{10});  // the same at every term
    return store(-engine::log(Extended{P}) / ln10, Statement::term_logarithm);
}

// Exact for whole counters, as in plus_one.
double Rules::previous_divisor(double I) const {
    if (const auto difference = engine::exact::sum(I, -1)) return *difference;
    return store(Extended{I} - 1, Statement::next_divisor);
}

double Rules::next_block(double J) const {
    if (const auto sum = engine::exact::sum(J, 1)) return *sum;
    return store(Extended{J} + 1, Statement::next_block);
}

std::optional<double> Rules::dividend(double block, double C) const {
    const Extended sum = engine::sum_of(C, block);
    // Stored first: a sum beyond the double range is error 6 all the same.
    const double D = store(sum, Statement::dividend);
    if (sum > exact_integers) return std::nullopt;
    return D;
}

double Rules::quotient(double D, double I) const { return store(engine::floor_quotient(D, I), Statement::quotient); }

double Rules::carry(double D, double I, double E, double X) const {
    return store(engine::carry_of(D, I, E, X), Statement::carry);
}

std::string Rules::block_text(double block) { return number_text(block).substr(1); }

void Rules::append_block(std::string& W, std::string& S, const Inputs& in) {
    // Not wider than L, so L - length is at least 0 (formed exactly in extended).
    const Extended fill = Extended{in.L} - static_cast<Extended>(S.size());
    const int zeros = round_to_16_bits(engine::store_double(fill), Statement::zero_fill);
    check_text(static_cast<std::size_t>(zeros) + S.size(), W.size(), Statement::zero_fill);
    S.insert(0, static_cast<std::size_t>(zeros), '0');
    check_text(W.size() + S.size(), S.size(), Statement::append_block);
    W += S;
}

bool Rules::more_lines(double J, const std::string& W, const Inputs& in) {
    // A K of magnitude 0.5 or less makes lines of no character at all (its
    // width rounds to 0), and small enough it would step through the digits
    // for ever or a near eternity: such a K prints no line.
    if (!(std::fabs(in.K) > 0.5) && !std::isnan(in.K)) return false;
    const double limit = static_cast<double>(W.size());
    return in.K < 0 ? J >= limit : J <= limit;
}

std::string Rules::line(const std::string& W, double J, const Inputs& in) {
    const int position = round_to_16_bits(J, Statement::line);
    const int count = round_to_16_bits(in.K, Statement::line);
    if (position < 1 || count < 0) raise(error::illegal_function_call, Statement::line);
    const auto from = static_cast<std::size_t>(position - 1);
    if (from >= W.size()) return {};
    return W.substr(from, static_cast<std::size_t>(count));
}

double Rules::next_line(double J, const Inputs& in) { return store(Extended{J} + in.K, Statement::next_line); }

}  // namespace sarnic2
