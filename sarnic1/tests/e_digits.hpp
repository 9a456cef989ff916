// The digits of e after the decimal point, computed exactly with integers:
// floor((e - 2) * 10^count) from the series sum of M!/k! over M!, with M so
// large that the tail cannot reach the last digit asked for.
#pragma once

#include <gmp.h>

#include <string>

inline std::string exact_e_digits(unsigned long count) {
    const unsigned long terms = 400;  // 1/400! is far below 10^-400
    mpz_t sum, factorial, term, scale;
    mpz_inits(sum, factorial, term, scale, nullptr);
    // sum = sum_{k=2}^{terms} terms!/k!, built from the top: term = terms!/k!
    mpz_set_ui(term, 1);
    for (unsigned long k = terms; k >= 2; --k) {
        mpz_add(sum, sum, term);
        mpz_mul_ui(term, term, k);
    }
    mpz_fac_ui(factorial, terms);
    mpz_ui_pow_ui(scale, 10, count);
    mpz_mul(sum, sum, scale);
    mpz_fdiv_q(sum, sum, factorial);
    char* text = mpz_get_str(nullptr, 10, sum);
    std::string digits(text);
    void (*release)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(text, digits.size() + 1);
    mpz_clears(sum, factorial, term, scale, nullptr);
    digits.insert(0, count - digits.size(), '0');
    return digits;
}
