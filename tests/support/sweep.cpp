/*
 * Works out, apart from the engine, what a run should give, so that a sweep can compare the two.
 * GMP factorials give the term count and 64-bit integers the digit blocks. The digits then go
 * through the accuracy bound and a comparison with e, which adds to a list the sweep holds against
 * the fixed table. Cutting a digit string into lines and joining block lines back into digits
 * cover the two output forms.
 */
#include "tests/support/sweep.hpp"

#include <gmp.h>

#include <algorithm>
#include <cmath>

#include "tests/support/exact_e.hpp"

namespace sarnic::testing {

// The counts found so far stay in a static table, so a sweep with rising N does little new work
// per call. For N = 1 the count is 4, since 3! = 6 < 10 <= 4! = 24. N must not be negative, as it
// indexes the table.
int exact_term_count(int N) {
    static std::vector<int> counts;  // counts[n] for n = 0, 1, ...
    if (counts.size() <= static_cast<std::size_t>(N)) {
        mpz_t factorial, power;
        mpz_init(factorial);
        mpz_init(power);
        // Each N starts from the count of the one before.
        int A = counts.empty() ? 1 : counts.back();
        mpz_fac_ui(factorial, static_cast<unsigned long>(A));
        for (int n = static_cast<int>(counts.size()); n <= N; ++n) {
            mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(n));
            while (mpz_cmp(factorial, power) < 0) mpz_mul_ui(factorial, factorial, static_cast<unsigned long>(++A));
            counts.push_back(A);
        }
        mpz_clear(power);
        mpz_clear(factorial);
    }
    return counts[static_cast<std::size_t>(N)];
}

// With A = 4, B = 1, L = 1 the single block goes 10 / 4 = 2, 12 / 3 = 4, 14 / 2 = 7, which is e's
// first digit after the point.
ExactDivision exact_division(int A, int B, int L) {
    std::uint64_t X = 1;
    for (int i = 0; i < L; ++i) X *= 10;
    std::vector<std::uint64_t> G(static_cast<std::size_t>(std::max(B, 0)) + 1, 0);
    ExactDivision result{{}, 0};
    for (std::uint64_t I = static_cast<std::uint64_t>(std::max(A, 1)); I >= 2; --I) {
        // The carry into the first block is the 1 of (1 + rest) / I, scaled to the base.
        std::uint64_t C = X;
        for (std::size_t J = 1; J < G.size(); ++J) {
            const std::uint64_t D = G[J] + C;
            result.largest_dividend = std::max(result.largest_dividend, D);
            G[J] = D / I;
            C = (D % I) * X;
        }
    }
    for (std::size_t J = 1; J < G.size(); ++J) {
        // Each block is below 10^L, because D < I * X at every step, so the zero count cannot wrap
        // around.
        const std::string text = std::to_string(G[J]);
        result.digits.append(static_cast<std::size_t>(L) - text.size(), '0').append(text);
    }
    return result;
}

void PrintTo(const Shortfall& s, std::ostream* out) {
    *out << "{N = " << s.N << ", L = " << s.L << ", correct = " << s.correct << "}";
}

std::vector<Shortfall> exact_block_shortfalls(int largest_N, int widest_L) {
    // e continues after its 12th, 111th and 256th digit with 0452...,
    // 0030... and 0016...: there the shortfall the bound allows (the series
    // tail and the remainders dropped at block B) reaches the N-th digit.
    // Where B * L < N fewer digits are compared, and those are e's.
    static const Shortfall all[] = {
        {12, 1, 11},   {12, 2, 11},   {12, 3, 11},    {12, 4, 11},    {12, 6, 11},   {12, 7, 11},   {12, 8, 11},
        {12, 12, 11},  {12, 13, 11},  {111, 1, 110},  {111, 2, 110},  {111, 3, 110}, {111, 4, 110}, {111, 6, 110},
        {111, 7, 110}, {111, 8, 110}, {111, 13, 110}, {256, 1, 255},  {256, 2, 255}, {256, 4, 255}, {256, 6, 255},
        {256, 7, 255}, {256, 8, 255}, {256, 10, 255}, {256, 13, 255},
    };
    std::vector<Shortfall> wanted;
    // The table's order, by N and then L, is kept: the sweep meets its runs in that order and
    // compares the vectors element by element.
    for (const Shortfall& s : all)
        if (s.N <= largest_N && s.L <= widest_L) wanted.push_back(s);
    return wanted;
}

::testing::AssertionResult check_digits(const std::string& W, int N, int L, std::vector<Shortfall>& shortfalls) {
    ::testing::AssertionResult bound = within_accuracy_bound(W, N);
    if (!bound) return bound;
    const std::size_t wanted = std::min(W.size(), static_cast<std::size_t>(std::max(N, 0)));
    if (wanted == 0) return ::testing::AssertionSuccess();
    const std::string& e = exact_e_digits(static_cast<unsigned long>(wanted));
    const auto differ = std::mismatch(e.begin(), e.end(), W.begin()).first;
    // A shortfall is recorded, not failed; the index of the first difference equals the number of
    // correct leading digits.
    if (differ != e.end()) shortfalls.push_back({N, L, static_cast<std::size_t>(differ - e.begin())});
    return ::testing::AssertionSuccess();
}

std::vector<std::string> cut_lines(const std::string& W, double step, bool whole_lines_only) {
    std::vector<std::string> lines;
    const double width = std::nearbyint(step);
    // Written as a negation so that a NaN width also gives no line.
    if (!(width >= 1)) return lines;
    const auto size = static_cast<double>(W.size());
    // A piece never holds more than W, so a wider one is all of W.
    const std::size_t length = width < size ? static_cast<std::size_t>(width) : W.size();
    if (whole_lines_only) {
        // Needed because length was capped at the size of W: without it a short W would come out
        // as a line, and an empty W would loop forever on length 0.
        if (width > size) return lines;
        for (std::size_t from = 0; from + length <= W.size(); from += length) lines.push_back(W.substr(from, length));
        return lines;
    }
    // Starts are rounded one by one, so a fractional step can skip characters: step 2.5 on ten
    // digits gives width 2 and starts 1, 4, 6, 8.
    for (double i = 0; 1 + i * step <= size; ++i) {
        const auto from = static_cast<std::size_t>(std::nearbyint(1 + i * step)) - 1;
        lines.push_back(W.substr(from, length));
    }
    return lines;
}

::testing::AssertionResult digits_of_block_lines(const std::vector<std::string>& lines, int L, std::size_t width,
                                                 std::string& digits) {
    digits.clear();
    const auto digits_per_block = static_cast<std::size_t>(L);
    for (const std::string& line : lines) {
        const std::size_t value = line.find_first_not_of(' ');
        if (line.size() != width || value == std::string::npos || value + digits_per_block < line.size() ||
            (line[value] == '0' && value + 1 != line.size()))
            return ::testing::AssertionFailure() << "not a block line of " << L << " digits: \"" << line << "\"";
        // With L = 4 the line "  52" has its value at index 2, so 2 + 4 - 4 = 2 zeros go in front:
        // 0052.
        digits += std::string(value + digits_per_block - line.size(), '0') + line.substr(value);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace sarnic::testing
