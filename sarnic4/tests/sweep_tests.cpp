// Every whole N from 0 to the digit limit, with every block width whose
// blocks fit in 32 bits and several line widths, through the engine with
// sarnic4's rules on six-byte reals: whole lines only.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "sarnic4/rules.hpp"
#include "sarnic4/run_time_error.hpp"
#include "sixreal/sixreal.hpp"
#include "tests/support/sweep.hpp"

namespace {

struct Sarnic4 {
    using Rules = sarnic4::Rules;
    using Error = sarnic4::RunTimeError;
    static constexpr int largest_N = 38;  // T at A = 34 is about 38.47
    static constexpr int past_limit_terms = 35;
    static constexpr int widest_L = 9;
    static constexpr int widest_past_limit_L = 10;
    // Lines of K digits and no shorter rest; 80 is more than W ever holds; a
    // negative K prints no line; K = 0 is error 200.
    static constexpr std::int16_t line_widths[] = {1, 7, 20, 80, -5, 0};

    static sarnic4::Inputs inputs(int N, int L, double K) {
        return {sixreal::from_integer(N), L, static_cast<std::int16_t>(K)};
    }
    static std::vector<std::string> lines_of(const std::string& W, double K) {
        return sarnic::testing::cut_lines(W, K, true);
    }
    static testing::AssertionResult check_line_error(const std::optional<sarnic4::RunTimeError>& error, double K,
                                                     const std::string&) {
        const int expected = K == 0 ? sarnic4::division_by_zero : 0;
        const int raised = error ? error->code : 0;
        if (raised != expected) return testing::AssertionFailure() << "run-time error " << raised;
        return testing::AssertionSuccess();
    }
};

// The runs whose first N digits are not all e's, by measurement: the blocks
// are the exact quotients (every value of the division stays an integer
// below 2^40), so the same as for exact blocks.
const std::vector<sarnic::testing::Shortfall> shortfalls = {
    {12, 1, 11}, {12, 2, 11}, {12, 3, 11}, {12, 4, 11}, {12, 6, 11}, {12, 7, 11}, {12, 8, 11},
};

}  // namespace

TEST(Sarnic4Sweep, EveryWholeNWithEveryBlockWidthAndLineWidth) {
    sarnic::testing::sweep_every_whole_n<Sarnic4>(shortfalls);
}

// One N past the limit: 1/35! is 0 in a six-byte real.
TEST(Sarnic4Sweep, FirstWholeNPastTheDigitLimit) { sarnic::testing::sweep_first_whole_n_past_the_limit<Sarnic4>(); }

// Ten-digit blocks: the first block is at least half of 10^10, beyond
// 2^31 - 1: error 207 at its text.
TEST(Sarnic4Sweep, TenDigitBlocksEndWithError207) {
    sarnic::testing::sweep_ten_digit_blocks<Sarnic4>([](const auto& result) {
        return result.error && result.error->code == 207 && result.stage == engine::Stage::block_texts;
    });
}
