// The six-byte operations on arbitrary operand images against their exact
// rules: add, subtract, multiply and divide (testing::Rules), compare,
// integer part, truncate, negate, from integer, to double and the natural
// logarithm, bit for bit, errors included.
//
// Input: one byte choosing the operation, then the six-byte images of the
// operands (missing bytes are zero).
#include <gmp.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "fuzz/sixreal_rules.hpp"
#include "sixreal/tests/support.hpp"

namespace {

using sixreal::Real;
using sixreal::testing::Outcome;
using sixreal::testing::outcome_of;

std::string describe(const Outcome& o) {
    return o.error != 0 ? "error " + std::to_string(o.error) : sixreal::hex(o.value);
}

// Operands are shown as hexadecimal images, so a failing case can be rebuilt bit for bit.
std::string operands(const char* name, const Real& a, const Real& b) {
    return std::string(name) + "(" + sixreal::hex(a) + ", " + sixreal::hex(b) + ")";
}

// Two failures count as equal only if their outcomes match too, so an operation must report the
// very error the exact rule gives.
void same(const Outcome& got, const Outcome& expected, const std::string& what) {
    FUZZ_CHECK(got == expected, what + " gave " + describe(got) + ", the exact rule " + describe(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sarnic::fuzz::SixrealRules rules;
    // Kept between runs so that the rationals are not set up again for each input. Their old
    // values do not matter, because each case that uses them sets both before reading them.
    static sixreal::testing::Rational x, y;
    // One byte for the operation and six for each operand. The array starts as zeros, so a short
    // input leaves the rest of the operands zero, and bytes after the thirteenth are ignored.
    std::uint8_t bytes[13] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    Real::Bytes image_a, image_b;
    std::memcpy(image_a.data(), bytes + 1, 6);
    std::memcpy(image_b.data(), bytes + 7, 6);
    const Real a = Real::from_bytes(image_a);
    const Real b = Real::from_bytes(image_b);

    // Remainders 0 to 9 have their own cases and 10 falls to the default; a byte of 13 selects
    // multiply. Another operation needs a larger modulus as well as a case, or it is not reached.
    switch (bytes[0] % 11) {
        case 0:
            same(outcome_of([&] { return sixreal::add(a, b); }), rules.rules().add(a, b, false), operands("add", a, b));
            break;
        // The exact rule for subtraction is the addition rule with its last argument true.
        case 1:
            same(outcome_of([&] { return sixreal::subtract(a, b); }), rules.rules().add(a, b, true),
                 operands("subtract", a, b));
            break;
        case 2:
            same(outcome_of([&] { return sixreal::multiply(a, b); }), rules.rules().multiply(a, b),
                 operands("multiply", a, b));
            break;
        case 3:
            same(outcome_of([&] { return sixreal::divide(a, b); }), rules.rules().divide(a, b),
                 operands("divide", a, b));
            break;
        case 4: {
            sixreal::testing::set_exact(x.get(), a);
            sixreal::testing::set_exact(y.get(), b);
            // mpq_cmp promises only the sign of its result, so the sign is turned into an ordering
            // before the comparison.
            const int exact = mpq_cmp(x.get(), y.get());
            const std::strong_ordering got = sixreal::compare(a, b);
            const std::strong_ordering expected = exact < 0   ? std::strong_ordering::less
                                                  : exact > 0 ? std::strong_ordering::greater
                                                              : std::strong_ordering::equal;
            FUZZ_CHECK(got == expected, operands("compare", a, b));
            break;
        }
        case 5:
            same(outcome_of([&] { return sixreal::integer_part(a); }), rules.integer_part(a),
                 "integer_part(" + sixreal::hex(a) + ")");
            break;
        case 6: {
            std::int32_t got = 0;
            // truncate yields an integer, not a Real, so the lambda stores it on the side and
            // returns a placeholder. The outcomes then compare the error alone, and the integers
            // are checked separately. If truncate throws, got keeps its 0.
            const Outcome got_outcome = outcome_of([&] {
                got = sixreal::truncate(a);
                return Real{};
            });
            std::int32_t expected = 0;
            const Outcome expected_outcome = rules.truncate(a, expected);
            same(got_outcome, expected_outcome, "truncate(" + sixreal::hex(a) + ")");
            FUZZ_CHECK(got == expected, "truncate(" + sixreal::hex(a) + ") gave " + std::to_string(got) +
                                            ", the integer part is " + std::to_string(expected));
            break;
        }
        case 7: same(outcome_of([&] { return sixreal::ln(a); }), rules.ln(a), "ln(" + sixreal::hex(a) + ")"); break;
        case 8: {
            std::int32_t n = 0;
            // The integer is read from the first four bytes of operand a, in the machine's own
            // byte order: 01 00 00 00 is 1 on a little-endian machine.
            std::memcpy(&n, bytes + 1, sizeof n);
            same(outcome_of([&] { return sixreal::from_integer(n); }), rules.from_integer(n),
                 "from_integer(" + std::to_string(n) + ")");
            break;
        }
        case 9:
            same(outcome_of([&] { return sixreal::negate(a); }), rules.negate(a), "negate(" + sixreal::hex(a) + ")");
            break;
        default: {
            sixreal::testing::set_exact(x.get(), a);
            // mpq_set_d converts a double without rounding, so equality here demands that
            // to_double lose no bit of the six-byte value; being merely close fails.
            mpq_set_d(y.get(), sixreal::to_double(a));
            FUZZ_CHECK(mpq_equal(x.get(), y.get()) != 0, "to_double(" + sixreal::hex(a) + ")");
            break;
        }
    }
    return 0;
}
