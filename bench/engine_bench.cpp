// The expansion engine of each program, driven by that program's settings,
// timed per division step. One iteration is a whole run of the engine on
// fresh quantities (all blocks zero): block count, base, term search, the
// division passes, the block texts and the lines (sarnic3: one digit line
// per block instead of the last two stages), the lines going nowhere. The
// counter "step" divides the time by the (A - 1) * B division steps of the
// run. A run with few steps and a costly term search (sarnic4's six-byte
// logarithms) shows that search in its time per step.
//
// Every program runs with L = 9 digits per block, the widest block that the
// 32-bit quotients of sarnic1, sarnic3 and sarnic4 allow (sarnic2 takes the
// same for a like comparison), and lines of 54 digits (sarnic4: 18, so that its
// 36 digits fill whole lines); N is each program's largest accepted count
// (322, sarnic4 38) and 50. Fifty digits are beyond sarnic4's number type:
// its term search ends with the digit-limit message, so that case gives it
// the term count A = 42 that 50 digits take and times the remaining stages.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/engine.hpp"
#include "sarnic1/rules.hpp"
#include "sarnic2/rules.hpp"
#include "sarnic3/rules.hpp"
#include "sarnic4/answers.hpp"
#include "sarnic4/rules.hpp"

namespace {

constexpr int block_width = 9;
constexpr int line_width = 54;
constexpr int sarnic4_line_width = 18;
// The term count for 50 digits: 1/42! is the first reciprocal factorial at
// or below 10^-50.
constexpr std::int32_t terms_for_50_digits = 42;

template <class Quantities>
std::int64_t division_steps(const Quantities& q) {
    return (static_cast<std::int64_t>(q.A) - 1) * static_cast<std::int64_t>(q.B);
}

void require(bool held, const char* what) {
    if (!held) throw std::runtime_error(what);
}

// Stages 4 to 6 once the term count is known; the lines are only counted.
template <class Rules>
void divide_and_cut(Rules& rules, engine::Quantities<Rules>& q, const typename Rules::Inputs& in) {
    require(engine::nested_division(rules, q) == engine::Outcome::done, "division refused");
    require(engine::block_texts(rules, q, in) == engine::Outcome::done, "block too wide");
    std::size_t characters = 0;
    engine::lines(rules, q, in, [&](const std::string& line) { characters += line.size(); });
    benchmark::DoNotOptimize(characters);
}

std::int64_t run_sarnic1(const sarnic1::Inputs& in) {
    sarnic1::Rules rules;
    engine::Quantities<sarnic1::Rules> q;
    engine::block_count(rules, q, in);
    engine::base(rules, q, in);
    require(engine::term_search(rules, q, in) == engine::Outcome::done, "digit limit");
    divide_and_cut(rules, q, in);
    return division_steps(q);
}

std::int64_t run_sarnic2(const sarnic2::Inputs& in) {
    sarnic2::Rules rules;
    engine::Quantities<sarnic2::Rules> q;
    engine::block_count(rules, q, in);
    q.G.create(q.B);
    engine::base(rules, q, in);
    require(engine::term_search(rules, q, in) == engine::Outcome::done, "digit limit");
    divide_and_cut(rules, q, in);
    return division_steps(q);
}

std::int64_t run_sarnic3(const sarnic3::Inputs& in) {
    sarnic3::Rules rules;
    engine::Quantities<sarnic3::Rules> q;
    engine::block_count(rules, q, in);
    engine::base(rules, q, in);
    require(engine::term_search(rules, q, in) == engine::Outcome::done, "digit limit");
    require(sarnic3::Rules::holds_decimal_blocks(in, q.B, q.X), "blocks not decimal");
    require(engine::nested_division(rules, q) == engine::Outcome::done, "division refused");
    std::size_t characters = 0;
    for (q.J = 1; q.J <= q.B; q.J = rules.next_block(q.J)) characters += sarnic3::Rules::digit_line(q.G[q.J]).size();
    benchmark::DoNotOptimize(characters);
    return division_steps(q);
}

// `given_terms` > 0 replaces the term search by that term count.
std::int64_t run_sarnic4(const sarnic4::Inputs& in, std::int32_t given_terms) {
    sarnic4::Rules rules;
    engine::Quantities<sarnic4::Rules> q;
    engine::block_count(rules, q, in);
    engine::base(rules, q, in);
    if (given_terms > 0) {
        q.A = given_terms;
    } else {
        require(engine::term_search(rules, q, in) == engine::Outcome::done, "digit limit");
    }
    divide_and_cut(rules, q, in);
    return division_steps(q);
}

// Times `run` and reports the time per division step.
template <class Run>
void time_per_step(benchmark::State& state, Run run) {
    std::int64_t steps = 0;
    try {
        for (auto _ : state) {
            steps = run();
            benchmark::DoNotOptimize(steps);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["step"] = benchmark::Counter(static_cast<double>(steps),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void sarnic1_engine(benchmark::State& state) {
    const sarnic1::Inputs in{static_cast<float>(state.range(0)), block_width, line_width};
    time_per_step(state, [&] { return run_sarnic1(in); });
}

void sarnic2_engine(benchmark::State& state) {
    const sarnic2::Inputs in{static_cast<double>(state.range(0)), block_width, line_width};
    time_per_step(state, [&] { return run_sarnic2(in); });
}

void sarnic3_engine(benchmark::State& state) {
    const sarnic3::Inputs in{static_cast<double>(state.range(0)), block_width};
    time_per_step(state, [&] { return run_sarnic3(in); });
}

void sarnic4_engine(benchmark::State& state) {
    const std::string digits = std::to_string(state.range(0));
    const auto N = sarnic4::real_value(digits);
    if (!N) {
        state.SkipWithError("N not readable");
        return;
    }
    const sarnic4::Inputs in{*N, block_width, sarnic4_line_width};
    const std::int32_t given_terms = state.range(0) > 38 ? terms_for_50_digits : 0;
    time_per_step(state, [&] { return run_sarnic4(in, given_terms); });
}

}  // namespace

BENCHMARK(sarnic1_engine)->ArgName("N")->Arg(322)->Arg(50);
BENCHMARK(sarnic2_engine)->ArgName("N")->Arg(322)->Arg(50);
BENCHMARK(sarnic3_engine)->ArgName("N")->Arg(322)->Arg(50);
BENCHMARK(sarnic4_engine)->ArgName("N")->Arg(38)->Arg(50);

BENCHMARK_MAIN();
