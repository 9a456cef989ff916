// The digits and reports of sarnic1 to sarnic3 do not depend on the
// floating-point state the engine runs in: the engine runs over a table of
// answer sets (whole and fractional N, N at a term's T, block widths up to
// the limits and beyond, odd line widths, subnormal answers) once in the
// default state and again in each other state of floating_states.hpp
// (every rounding mode, the x87 precision at 53 bits, flush-to-zero with
// denormals-are-zero); every run must give the same quantities, bit for
// bit, and the same lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/bit_image.hpp"

#include "engine/engine.hpp"
#include "platform/system/floating_environment.hpp"
#include "sarnic1/rules.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic2/run_time_error.hpp"
#include "sarnic3/rules.hpp"
#include "tests/environment/floating_states.hpp"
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
    // Subnormal answers, which a state that reads them as zero would take
    // for 0: as N, L and K of both precisions, and a negative L whose base
    // 10^L is subnormal, with as many blocks.
    const double tiny = 4.9406564584124654e-324, tiny_single = 1.4e-45;
    for (double t : {tiny, -tiny, tiny_single, 1e-310}) {
        sets.push_back({t, 4, 20});
        sets.push_back({50, t, 20});
        sets.push_back({-50, t, 20});
        sets.push_back({50, 4, t});
    }
    for (double L : {-310.0, -320.0, -40.0, -44.0}) sets.push_back({3 * L, L, 20});
    return sets;
}

using Runner = std::function<std::string(const AnswerSet&)>;

std::vector<std::string> run_all(const Runner& run, const std::vector<AnswerSet>& sets) {
    std::vector<std::string> results;
    results.reserve(sets.size());
    for (const AnswerSet& s : sets) results.push_back(run(s));
    return results;
}

// Runs one program over the table in the default state and in each other
// state: 0 differences.
void expect_same_in_every_state(const char* name, const Runner& run) {
    const std::vector<AnswerSet> sets = answer_sets();
    ASSERT_GE(sets.size(), 2000u);
    const std::vector<std::string> expected = run_all(run, sets);
    for (const sarnic::testing::FloatingState& state : sarnic::testing::floating_states()) {
        sarnic::testing::enter(state);
        ASSERT_EQ(sarnic::testing::current_floating_state(), state.name);
        const std::vector<std::string> results = run_all(run, sets);
        platform::use_default_floating_environment();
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
