#include "tests/support/exact_e.hpp"

#include <gmp.h>

#include <map>

namespace sarnic::testing {
namespace {

// An integer of the oracle, released with its scope.
struct Integer {
    Integer() { mpz_init(value); }
    ~Integer() { mpz_clear(value); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_t value;
};

// floor((e - 2) * 10^count) as `count` digits: the series sum of M!/k! for
// k = 2 ... M, over M!, with M so large that the tail cannot reach the last
// digit asked for.
std::string compute_digits(unsigned long count) {
    const unsigned long terms = count + 100;  // 1/M! < 10^-(count + 100)
    Integer sum, term, factorial, scale;
    mpz_set_ui(term.value, 1);  // M!/k!, from k = M down
    for (unsigned long k = terms; k >= 2; --k) {
        mpz_add(sum.value, sum.value, term.value);
        mpz_mul_ui(term.value, term.value, k);
    }
    mpz_fac_ui(factorial.value, terms);
    mpz_ui_pow_ui(scale.value, 10, count);
    mpz_mul(sum.value, sum.value, scale.value);
    mpz_fdiv_q(sum.value, sum.value, factorial.value);
    std::string digits(mpz_sizeinbase(sum.value, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, sum.value);
    digits.resize(digits.find('\0'));
    digits.insert(0, count - digits.size(), '0');
    return digits;
}

}  // namespace

const std::string& exact_e_digits(unsigned long count) {
    static std::map<unsigned long, std::string> computed;
    auto [at, fresh] = computed.try_emplace(count);
    if (fresh) at->second = compute_digits(count);
    return at->second;
}

::testing::AssertionResult within_accuracy_bound(const std::string& digits, int N) {
    if (digits.empty()) return ::testing::AssertionSuccess();
    const std::string& e = exact_e_digits(static_cast<unsigned long>(digits.size()));
    // With n digits: 0 <= (e cut to n digits) - digits, and that shortfall
    // times 10^N stays below 10^n + 3 * 10^N (one unit more for the cut of e).
    Integer ours, exact, shortfall, scale, bound;
    mpz_set_str(ours.value, digits.c_str(), 10);
    mpz_set_str(exact.value, e.c_str(), 10);
    mpz_sub(shortfall.value, exact.value, ours.value);
    if (mpz_sgn(shortfall.value) < 0) return ::testing::AssertionFailure() << digits << " is above e - 2";
    mpz_ui_pow_ui(scale.value, 10, static_cast<unsigned long>(N));
    mpz_mul(shortfall.value, shortfall.value, scale.value);
    mpz_ui_pow_ui(bound.value, 10, static_cast<unsigned long>(digits.size()));
    mpz_addmul_ui(bound.value, scale.value, 3);
    if (mpz_cmp(shortfall.value, bound.value) >= 0)
        return ::testing::AssertionFailure() << digits << " falls short of e - 2 by too much for N = " << N;
    return ::testing::AssertionSuccess();
}

}  // namespace sarnic::testing
