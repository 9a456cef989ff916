// The digits and reports of sarnic1 to sarnic3 do not depend on the
// floating-point state the process starts with: the engine runs over a
// table of answer sets (whole and fractional N, N at a term's T, block
// widths up to the limits and beyond, odd line widths) once in the default
// state and again with rounding downward, upward and toward zero and, on
// x86-64, with the x87 precision control at 53 bits; every run
// must give the same quantities, bit for bit, and the same lines.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/bit_image.hpp"

#include "engine/engine.hpp"
#include "sarnic1/rules.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic2/run_time_error.hpp"
#include "sarnic3/rules.hpp"
#include "tests/support/engine_run.hpp"

namespace {

std::string bits(double d) { return std::to_string(engine::bit_image<std::uint64_t>(d)); }

template <class Q>
std::string quantities(std::optional<engine::Outcome> outcome, const Q& q) {
    return std::to_string(outcome ? static_cast<int>(*outcome) : -1) + " B " + bits(static_cast<double>(q.B)) + " X " +
           bits(q.X) + " A " + bits(static_cast<double>(q.A)) + " T " + bits(q.T) + " P " + bits(q.P) + " W " + q.W;
}

struct AnswerSet {
    double N, L, K;
    // sarnic1's single-precision answers, converted in the default state.
    float single_N = static_cast<float>(N), single_L = static_cast<float>(L), single_K = static_cast<float>(K);
};

// One engine run with a program's rules, reduced to its quantities, its
// outcome with any run-time error, and its lines.
template <class Rules, class Error, class Describe>
std::string run_program(const typename Rules::Inputs& in, Describe&& describe_error) {
    const auto r = sarnic::testing::run_engine<Rules, Error>(in);
    std::string all = quantities(r.result.outcome, r.q);
    if (r.result.error) all += describe_error(*r.result.error);
    for (const auto& line : r.lines) all.append("|").append(line);
    return all;
}

std::string run_sarnic1(const AnswerSet& s) {
    return run_program<sarnic1::Rules, sarnic::testing::NoError>({s.single_N, s.single_L, s.single_K},
                                                                 [](const auto&) { return std::string(); });
}

std::string run_sarnic2(const AnswerSet& s) {
    return run_program<sarnic2::Rules, sarnic2::RunTimeError>({s.N, s.L, s.K}, [](const sarnic2::RunTimeError& e) {
        return " error " + std::to_string(e.number) + " at " + std::to_string(static_cast<int>(e.at));
    });
}

std::string run_sarnic3(const AnswerSet& s) {
    return run_program<sarnic3::Rules, sarnic::testing::NoError>({s.N, s.L},
                                                                 [](const auto&) { return std::string(" error"); });
}

// About 2,400 answer sets: whole and fractional N over the whole range, N at
// and just beside each term's T, block widths from below 1 to past every
// limit with fractions, and several line widths.
std::vector<AnswerSet> answer_sets() {
    std::vector<AnswerSet> sets;
    const double widths[] = {1, 2, 3, 4, 5, 7, 9, 10, 12, 13, 14, 16, 17, 19, 22, 0, -3, 308.25, 320, 400};
    // Fractional widths below 10 give bases that are no integers, whose
    // divisions take the extended steps throughout: fewer of them.
    const double fractional_widths[] = {0.5, 2.5, 4.5, 9.9};
    const double line_widths[] = {1, 7, 20, 54, 80, 2.5, -3};
    int k = 0;
    for (int n = 1; n <= 330; n += 3) {
        const double N = n + (n % 2 ? 0.0 : 0.37);
        for (double L : widths)
            if (L >= 4 || L <= 0 || n % 9 == 1) sets.push_back({N, L, line_widths[k++ % 7]});  // narrow blocks are many
        if (n % 10 == 1 && n <= 150)
            for (double L : fractional_widths) sets.push_back({N, L, line_widths[k++ % 7]});
    }
    // N at a term's T, and one unit of the last place to either side.
    double P = 1;
    for (int A = 1; A <= 177; A += 2) {
        for (int a = A; a < A + 2 && a <= 177; ++a) P = engine::store_double(engine::Extended{P} / a);
        const double T = engine::minus_log10(P);
        for (double N : {T, std::nextafter(T, 0.0), std::nextafter(T, 400.0)})
            for (double L : {1.0, 4.0, 9.0, 13.0}) sets.push_back({N, L, line_widths[k++ % 7]});
    }
    // The block-count limits (B near 999, 8191 and 32767 blocks).
    for (double B : {998.5, 999.5, 8190.5, 8191.5, 32767.5})
        for (double L : {0.01, 0.03, 0.1, 0.3}) sets.push_back({B * L, L, 20});
    return sets;
}

using Runner = std::function<std::string(const AnswerSet&)>;

std::vector<std::string> run_all(const Runner& run, const std::vector<AnswerSet>& sets) {
    std::vector<std::string> results;
    results.reserve(sets.size());
    for (const AnswerSet& s : sets) results.push_back(run(s));
    return results;
}

#if defined(__x86_64__)
// The x87 control word's precision field: 0 for 24 bits, 2 for 53, 3 for 64.
std::uint16_t x87_control() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}
void set_x87_control(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }
#endif

struct State {
    const char* name;
    int rounding;
    int precision;  // x87 precision field, -1 for unchanged
};

// Runs one program over the table in the default state and in each other
// state: 0 differences.
void expect_same_in_every_state(const char* name, const Runner& run) {
    const std::vector<AnswerSet> sets = answer_sets();
    ASSERT_GE(sets.size(), 2000u);
    std::vector<State> states = {
        {"downward", FE_DOWNWARD, -1}, {"upward", FE_UPWARD, -1}, {"toward zero", FE_TOWARDZERO, -1}};
#if defined(__x86_64__)
    states.push_back({"53-bit precision", FE_TONEAREST, 2});
    states.push_back({"53-bit precision and downward", FE_DOWNWARD, 2});
#endif
    const std::vector<std::string> expected = run_all(run, sets);
    for (const State& state : states) {
#if defined(__x86_64__)
        const std::uint16_t saved = x87_control();
        if (state.precision >= 0)
            set_x87_control(
                static_cast<std::uint16_t>((saved & ~0x300u) | (static_cast<unsigned>(state.precision) << 8)));
#endif
        ASSERT_EQ(std::fesetround(state.rounding), 0);
        const std::vector<std::string> results = run_all(run, sets);
        std::fesetround(FE_TONEAREST);
#if defined(__x86_64__)
        set_x87_control(saved);
#endif
        int differences = 0;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            if (results[i] == expected[i]) continue;
            if (++differences <= 3)
                ADD_FAILURE() << name << " under " << state.name << ", N = " << sets[i].N << ", L = " << sets[i].L
                              << ", K = " << sets[i].K << ":\n  " << results[i] << "\ninstead of\n  " << expected[i];
        }
        EXPECT_EQ(differences, 0) << name << " under " << state.name;
    }
}

TEST(FloatingEnvironment, Sarnic1DoesNotDependOnTheInheritedState) {
    expect_same_in_every_state("sarnic1", run_sarnic1);
}
TEST(FloatingEnvironment, Sarnic2DoesNotDependOnTheInheritedState) {
    expect_same_in_every_state("sarnic2", run_sarnic2);
}
TEST(FloatingEnvironment, Sarnic3DoesNotDependOnTheInheritedState) {
    expect_same_in_every_state("sarnic3", run_sarnic3);
}

}  // namespace
