// The expansion engine of each program, driven by that program's rules,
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
// its term search ends with the digit-limit message, so that case runs it
// with a term search that gives the term count A = 42 that 50 digits take
// at once, and times the remaining stages.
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

// The lines go nowhere; only their characters are counted.
struct CountedLines {
    std::size_t characters = 0;
    void open() {}
    void line(const std::string& S) { characters += S.size(); }
};

// One whole run of the engine on fresh quantities.
template <class Rules>
std::int64_t run_engine(const typename Rules::Inputs& in) {
    Rules rules;
    engine::Quantities<Rules> q;
    CountedLines lines;
    require(engine::run(rules, q, in, lines) == engine::Outcome::done, "the run did not finish");
    benchmark::DoNotOptimize(lines.characters);
    return division_steps(q);
}

// sarnic4's rules with a term search that ends at its bound with the term
// count of 50 digits, which its number type cannot reach: P stays 1 and no
// logarithm is taken.
struct Sarnic4FiftyDigitTerms : sarnic4::Rules {
    static constexpr std::int32_t term_bound = terms_for_50_digits - 1;
    static constexpr std::int32_t count_after_bound = terms_for_50_digits;
    static Real divide_term(const Real& P, std::int32_t) { return P; }
    static Real minus_log10(const Real&) { return Real{}; }
    static bool covers(const Inputs&, const Real&) { return false; }
};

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
    } catch (const sixreal::Error&) {
        state.SkipWithError("six-byte real arithmetic error");
        return;
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void sarnic1_engine(benchmark::State& state) {
    const sarnic1::Inputs in{static_cast<float>(state.range(0)), block_width, line_width};
    time_per_step(state, [&] { return run_engine<sarnic1::Rules>(in); });
}

void sarnic2_engine(benchmark::State& state) {
    const sarnic2::Inputs in{static_cast<double>(state.range(0)), block_width, line_width};
    time_per_step(state, [&] { return run_engine<sarnic2::Rules>(in); });
}

void sarnic3_engine(benchmark::State& state) {
    const sarnic3::Inputs in{static_cast<double>(state.range(0)), block_width};
    time_per_step(state, [&] { return run_engine<sarnic3::Rules>(in); });
}

void sarnic4_engine(benchmark::State& state) {
    const std::string digits = std::to_string(state.range(0));
    const auto N = sarnic4::real_value(digits);
    if (!N) {
        state.SkipWithError("N not readable");
        return;
    }
    const sarnic4::Inputs in{*N, block_width, sarnic4_line_width};
    if (state.range(0) > 38) {
        time_per_step(state, [&] { return run_engine<Sarnic4FiftyDigitTerms>(in); });
    } else {
        time_per_step(state, [&] { return run_engine<sarnic4::Rules>(in); });
    }
}

}  // namespace

BENCHMARK(sarnic1_engine)->ArgName("N")->Arg(322)->Arg(50);
BENCHMARK(sarnic2_engine)->ArgName("N")->Arg(322)->Arg(50);
BENCHMARK(sarnic3_engine)->ArgName("N")->Arg(322)->Arg(50);
BENCHMARK(sarnic4_engine)->ArgName("N")->Arg(38)->Arg(50);

BENCHMARK_MAIN();
