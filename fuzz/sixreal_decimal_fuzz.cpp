// The value of a real token, sixreal::from_decimal, against the conversion
// rule worked out step by step in exact arithmetic (SixrealRules), bit for
// bit, format failures included; and, where the token's exact value lies
// well inside the range, within 2^-32 of that exact value.
//
// Input: a flag byte (bit 0: a minus sign), two bytes of the power-of-ten
// suffix (signed, little end first), then the digits: a '.' ends the digits
// before the point, and every other byte b stands for the digit b mod 10.
#include <gmp.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "fuzz/sixreal_rules.hpp"
#include "sixreal/tests/support.hpp"

namespace {

std::string describe(const std::optional<sixreal::Real>& r) { return r ? sixreal::hex(*r) : "a format failure"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sarnic::fuzz::SixrealRules rules;
    static sixreal::testing::Rational exact, got_value, difference, bound;
    if (size < 3) return -1;
    sixreal::DecimalText text;
    text.negative = (data[0] & 1) != 0;
    text.exponent = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[1] | data[2] << 8));
    std::string before, after;
    bool point = false;
    for (std::size_t i = 3; i < size; ++i) {
        if (data[i] == '.' && !point) {
            point = true;
            continue;
        }
        (point ? after : before).push_back(static_cast<char>('0' + data[i] % 10));
    }
    text.digits_before_point = before;
    text.digits_after_point = after;

    const std::optional<sixreal::Real> got = sixreal::from_decimal(text);
    const std::optional<sixreal::Real> expected = rules.from_decimal(text);
    const std::string token = (text.negative ? "-" : "") + before + "." + after + "e" + std::to_string(text.exponent);
    FUZZ_CHECK(got == expected, token + " gave " + describe(got) + ", the rule " + describe(expected));

    // Every step chops by less than 2^-39 of its result, and the table powers
    // are nearest: far fewer than 2^7 such steps stay within 2^-32.
    if (got && !got->is_zero()) {
        const std::string digits = before + after;
        mpz_set_str(mpq_numref(exact.get()), digits.c_str(), 10);
        mpz_set_ui(mpq_denref(exact.get()), 1);
        const long power = text.exponent - static_cast<long>(after.size());
        mpq_set_ui(bound.get(), 1, 1);
        mpz_ui_pow_ui(mpq_numref(bound.get()), 10, static_cast<unsigned long>(power < 0 ? -power : power));
        if (power < 0) mpq_inv(bound.get(), bound.get());
        mpq_mul(exact.get(), exact.get(), bound.get());
        if (text.negative) mpq_neg(exact.get(), exact.get());
        // Only where no step can underflow: |exact| >= 2^-100.
        mpq_abs(bound.get(), exact.get());
        mpq_mul_2exp(bound.get(), bound.get(), 100);
        if (mpz_cmp(mpq_numref(bound.get()), mpq_denref(bound.get())) >= 0) {
            sixreal::testing::set_exact(got_value.get(), *got);
            mpq_sub(difference.get(), got_value.get(), exact.get());
            mpq_abs(difference.get(), difference.get());
            mpq_mul_2exp(difference.get(), difference.get(), 32);
            mpq_abs(bound.get(), exact.get());
            FUZZ_CHECK(mpq_cmp(difference.get(), bound.get()) <= 0,
                       token + " gave " + sixreal::hex(*got) + ", more than 2^-32 away from its exact value");
        }
    }
    return 0;
}
