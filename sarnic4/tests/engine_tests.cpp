// The expansion engine driven by sarnic4's rules, with answers read as
// the program reads them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/tests/exact_path_checks.hpp"
#include "sarnic4/answers.hpp"
#include "sarnic4/rules.hpp"
#include "sarnic4/run_time_error.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/exact_e.hpp"

namespace {

using sarnic4::Inputs;
using sarnic4::Rules;

struct EngineRun {
    std::optional<engine::Outcome> outcome;            // none after a run-time error
    int error = 0;                                     // the run-time error that ended the run, 0 if none
    engine::Stage stage = engine::Stage::block_count;  // where the run ended
    engine::Quantities<Rules> q;
    std::vector<std::string> lines;
};

// Runs the six stages for answers typed as the program reads them.
EngineRun run(const char* N, std::int32_t L, std::int16_t K) {
    auto r = sarnic::testing::run_engine<Rules, sarnic4::RunTimeError>(Inputs{*sarnic4::real_value(N), L, K});
    return {r.result.outcome, r.result.error ? r.result.error->code : 0, r.result.stage, std::move(r.q),
            std::move(r.lines)};
}

}  // namespace

TEST(Sarnic4Engine, ListedRunsPrintWholeLinesOnly) {
    const struct {
        const char* N;
        std::int32_t L;
        std::int16_t K;
        std::int32_t A, B;
        std::string W;
        std::vector<std::string> lines;
    } cases[] = {
        // clang-format off
        {"10", 2, 5, 14, 5, "7182818284", {"71828", "18284"}},
        {"25", 9, 9, 25, 3, "718281828459045235360287468", {"718281828", "459045235", "360287468"}},
        {"20", 8, 3, 22, 3, "718281828459045235360247",
         {"718", "281", "828", "459", "045", "235", "360", "247"}},
        {"38", 3, 7, 34, 13, "718281828459045235360287471352662497757",
         {"7182818", "2845904", "5235360", "2874713", "5266249"}},
        {"1", 1, 1, 4, 1, "7", {"7"}},
        {"38", 9, 40, 34, 4, "718281828459045235360287471352662497", {}},
        {"3", 10, 5, 7, 0, "", {}},
        {"10", -3, 5, 14, -2, "", {}},
        {"0", 4, 5, 1, 0, "", {}},
        {"10", 2, -5, 14, 5, "7182818284", {}},
        // clang-format on
    };
    for (const auto& c : cases) {
        const EngineRun r = run(c.N, c.L, c.K);
        const std::string at =
            std::string("N = ") + c.N + ", L = " + std::to_string(c.L) + ", K = " + std::to_string(c.K);
        ASSERT_EQ(r.error, 0) << at;
        ASSERT_EQ(r.outcome, engine::Outcome::done) << at;
        EXPECT_EQ(r.q.A, c.A) << at;
        EXPECT_EQ(r.q.B, c.B) << at;
        EXPECT_EQ(r.q.W, c.W) << at;
        EXPECT_EQ(r.lines, c.lines) << at;
    }
}

TEST(Sarnic4Engine, DigitLimitLiesBetween38_47016And38_4702) {
    const EngineRun last = run("38.47016", 2, 5);
    EXPECT_EQ(last.outcome, engine::Outcome::done);
    EXPECT_EQ(last.q.A, 34);
    // T at A = 34, the largest N that computes.
    EXPECT_EQ(last.q.T.bytes(), (sixreal::Real::Bytes{0x86, 0x79, 0xD4, 0x72, 0xE1, 0x19}));
    for (const char* N : {"38.4702", "39", "100"}) {
        const EngineRun r = run(N, 2, 5);
        EXPECT_EQ(r.outcome, engine::Outcome::digit_limit) << N;
        EXPECT_EQ(r.q.A, 35) << N;
        EXPECT_TRUE(r.q.P.is_zero()) << N;
    }
}

TEST(Sarnic4Engine, RunTimeErrorsOfTheStages) {
    using engine::Stage;
    const struct {
        const char* N;
        std::int32_t L;
        std::int16_t K;
        int error;
        Stage stage;  // which the report's step follows
        const char* where;
    } cases[] = {
        {"10", 0, 5, 200, Stage::block_count, "block count: L = 0"},
        {"1e10", 1, 5, 207, Stage::block_count, "block count: N / L + 0.5 of 2^31 or more"},
        {"-3e9", 1, 5, 207, Stage::block_count, "block count: a negative sum of 2^31 or more"},
        {"10", 39, 5, 205, Stage::base, "base: 10^39"},
        {"5", 10, 5, 207, Stage::block_texts, "block texts: a block of 2^31 or more"},
        {"20", 20, 5, 207, Stage::block_texts, "block texts: L = 20"},
        // From L = 21 on, the first carry (D - I * E) * X can pass the range
        // before any block text is formed.
        {"38", 21, 5, 205, Stage::nested_division, "division: L = 21, two blocks"},
        {"38", 38, 5, 205, Stage::nested_division, "division: L = 38"},
        {"10", 2, 0, 200, Stage::lines, "lines: K = 0"},
    };
    for (const auto& c : cases) {
        const EngineRun r = run(c.N, c.L, c.K);
        EXPECT_EQ(r.outcome, std::nullopt) << c.where;
        EXPECT_EQ(r.error, c.error) << c.where;
        EXPECT_EQ(r.stage, c.stage) << c.where;
    }
    // L = 38 still forms its base: 10^38 is the last power that does not overflow.
    EXPECT_EQ(run("0", 38, 5).error, 0);
}

TEST(Sarnic4Engine, ZeroBlocksWiderThanANegativeLShowTheBlockWidthMessage) {
    for (const std::int32_t L : {-2, -1, -300}) {
        const EngineRun r = run("-1000", L, 5);
        EXPECT_EQ(r.error, 0) << L;
        EXPECT_EQ(r.outcome, engine::Outcome::block_width) << L;
        EXPECT_EQ(r.q.S, "0") << L;
    }
    // B = 1000 blocks, more than G holds: the first block's width test comes
    // before any access beyond block 299.
    EXPECT_EQ(run("-1000", -1, 5).q.B, 1000);
}

// The first N digits are e's except where e's own digits after the N-th
// are so close to zero that the allowed shortfall borrows from the N-th
// (N = 12 here).
TEST(Sarnic4Engine, DigitsFallShortOfEByLessThanTheBound) {
    const std::string& e = sarnic::testing::exact_e_digits(60);
    for (int N = 1; N <= 38; ++N) {
        for (std::int32_t L = 1; L <= 9; ++L) {
            const EngineRun r = run(std::to_string(N).c_str(), L, 1);
            ASSERT_EQ(r.error, 0) << N << "/" << L;
            ASSERT_EQ(r.q.W.size(), static_cast<std::size_t>(r.q.B * L)) << N << "/" << L;
            EXPECT_TRUE(sarnic::testing::within_accuracy_bound(r.q.W, N)) << "L = " << L;
            const std::size_t n = std::min(r.q.W.size(), static_cast<std::size_t>(N));
            if (N != 12) {
                EXPECT_EQ(r.q.W.substr(0, n), e.substr(0, n)) << "N = " << N << ", L = " << L;
            }
        }
    }
}

TEST(Sarnic4Blocks, IndexOutsideOneTo299IsError201) {
    sarnic4::Blocks G;
    G[1] = sixreal::constants::one;
    G[299] = sixreal::constants::ten;
    EXPECT_EQ(G[1], sixreal::constants::one);
    for (const std::int32_t index : {0, 300, -1}) {
        try {
            G[index];
            ADD_FAILURE() << index;
        } catch (const sarnic4::RunTimeError& e) {
            EXPECT_EQ(e.code, 201) << index;
        }
    }
}

// The division in 64-bit integers leaves every quantity as the rules' own
// chopped steps do; it steps aside where a dividend could pass 2^40.
TEST(Sarnic4Engine, WholeNumberPassesLeaveWhatTheRulesLeave) {
    struct Case {
        const char* N;
        std::int32_t L;
        bool whole_numbers;
    };
    const Case cases[] = {
        {"1", 1, true},  {"10", 1, true},  {"10", 10, true},  {"10", 11, false},
        {"38", 9, true}, {"38", 10, true}, {"38", 11, false},
    };
    for (const Case& c : cases) {
        const auto N = sarnic4::real_value(c.N);
        ASSERT_TRUE(N) << c.N;
        sarnic::testing::expect_whole_number_passes_match_the_rules<Rules>(
            {Inputs{*N, c.L, 9}, c.whole_numbers}, std::string("N = ") + c.N + ", L = " + std::to_string(c.L));
    }
}
