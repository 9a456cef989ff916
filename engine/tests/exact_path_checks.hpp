// Checks that a program's table of terms and its division in whole numbers
// give exactly what its rules compute, bit for bit, for the program tests
// to run with that program's rules.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include "engine/bit_image.hpp"

#include "engine/engine.hpp"

namespace sarnic::testing {

// The bits of a quantity, comparable and printable: a double's 64 bits, or
// the text of any other value's bytes.
inline std::uint64_t bits_of(double x) { return engine::bit_image<std::uint64_t>(x); }
template <class T>
    requires requires(const T& x) { x.bytes(); }
std::string bits_of(const T& x) {
    std::string text;
    for (const auto byte : x.bytes()) text += std::to_string(byte) + " ";
    return text;
}
template <class T>
    requires std::is_integral_v<T> std::int64_t bits_of(T x) { return x; }

// Every entry of the table, computed again from P = 1 by the term search's
// rules: P / A, and T of every positive P. The table ends with the first P
// that is not positive.
template <class Rules>
void expect_known_terms_are_computed() {
    Rules rules;
    const auto& terms = rules.known_terms();
    constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(rules.known_terms())>>;
    using Number = engine::NumberTraits<typename Rules::Real>;
    typename Rules::Real P = Number::one();
    for (std::size_t index = 0; index < count; ++index) {
        const auto A = static_cast<typename Rules::Count>(index + 1);
        P = rules.divide_term(P, A);
        ASSERT_EQ(bits_of(terms[index].P), bits_of(P)) << "P at A = " << index + 1;
        if (!Number::is_positive(P)) {
            EXPECT_EQ(index + 1, count) << "P is not positive before the last entry";
            return;
        }
        ASSERT_EQ(bits_of(terms[index].T), bits_of(rules.minus_log10(P))) << "T at A = " << index + 1;
    }
    ADD_FAILURE() << "the table ends while P is still positive";
}

// Answers, and whether the division in whole numbers takes all their passes.
template <class Inputs>
struct DivisionCase {
    Inputs in;
    bool whole_numbers;
};

// The block count, base, term search and the check before the division by
// the rules, then the division twice: as a run takes it (the whole-number
// passes where they hold) and by the rules' own steps alone. Both must leave the same outcome
// and the same quantities, bit for bit.
template <class Rules>
void expect_whole_number_passes_match_the_rules(const DivisionCase<typename Rules::Inputs>& c,
                                                const std::string& name) {
    namespace stages = engine::stages;
    Rules rules;
    engine::Quantities<Rules> q;
    stages::block_count(rules, q, c.in);
    if constexpr (engine::CreatesBlocks<Rules>) rules.create_blocks(q.G, q.B);
    stages::base(rules, q, c.in);
    ASSERT_EQ(stages::term_search(rules, q, c.in), engine::Outcome::done) << name;
    if constexpr (engine::ChecksBlocks<Rules>) {
        ASSERT_TRUE(rules.holds_decimal_blocks(c.in, q.B, q.X)) << name;
    }

    engine::Quantities<Rules> whole = q;
    whole.I = rules.first_divisor(whole.A);
    EXPECT_EQ(engine::whole::whole_number_passes<Rules>(whole), c.whole_numbers)
        << name << ": whether the whole-number passes took the division";

    engine::Quantities<Rules> taken = q;
    const engine::Outcome taken_outcome = stages::nested_division(rules, taken);

    engine::Quantities<Rules> reference = q;
    reference.I = rules.first_divisor(reference.A);
    const engine::Outcome reference_outcome = stages::rule_passes(rules, reference);

    ASSERT_EQ(taken_outcome, reference_outcome) << name;
    EXPECT_EQ(bits_of(taken.I), bits_of(reference.I)) << name << ": I";
    EXPECT_EQ(bits_of(taken.J), bits_of(reference.J)) << name << ": J";
    EXPECT_EQ(bits_of(taken.C), bits_of(reference.C)) << name << ": C";
    EXPECT_EQ(bits_of(taken.D), bits_of(reference.D)) << name << ": D";
    EXPECT_EQ(bits_of(taken.E), bits_of(reference.E)) << name << ": E";
    for (typename Rules::Counter J = 1; J <= q.B; J = rules.next_block(J))
        ASSERT_EQ(bits_of(taken.G[J]), bits_of(reference.G[J])) << name << ": G[" << bits_of(J) << "]";
}

}  // namespace sarnic::testing
