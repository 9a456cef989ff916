#include "sarnic4/rules.hpp"

#include <algorithm>
#include <charconv>

namespace sarnic4 {

using sixreal::constants::half;
using sixreal::constants::ten;

const KnownTerms known_terms = [] {
    KnownTerms terms{};
    for (std::size_t i = 0; i < terms.size(); ++i)
        terms[i] = {Real::from_bytes(engine::six_byte_terms[i].P), Real::from_bytes(engine::six_byte_terms[i].T)};
    return terms;
}();

std::int32_t Rules::block_count(const Inputs& in) {
    // from_integer is exact, the quotient and the sum are chopped; a zero L
    // is the division's error 200.
    const Real quotient = sixreal::divide(in.N, sixreal::from_integer(in.L));
    return sixreal::truncate(sixreal::add(quotient, half));
}

Real Rules::base(const Inputs& in) {
    Real X = sixreal::constants::one;
    for (std::int32_t A = 1; A <= in.L; ++A) X = sixreal::multiply(X, ten);  // throws 205 at A = 39
    return X;
}

Real Rules::minus_log10(const Real& P) {
    static const Real ln10 = sixreal::ln(ten);  // the same value every term: formed once
    const Real lnP = sixreal::ln(P);
    return sixreal::divide(sixreal::negate(lnP), ln10);
}

std::string Rules::block_text(const Real& block) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, sixreal::truncate(block)).ptr;
    return std::string(digits, end);
}

void Rules::append_block(std::string& W, const std::string& S, const Inputs& in) {
    const std::int64_t fill = std::int64_t{in.L} - static_cast<std::int64_t>(S.size());
    const std::size_t room = text_capacity - std::min(W.size(), text_capacity);
    const std::size_t zeros =
        fill > 0 ? static_cast<std::size_t>(std::min<std::int64_t>(fill, static_cast<std::int64_t>(room))) : 0;
    W.append(zeros, '0');
    W.append(S, 0, text_capacity - W.size());
}

std::int16_t Rules::line_count(const std::string& W, std::int16_t K) {
    // Detected before dividing, as the division would trap.
    if (K == 0) throw RunTimeError{division_by_zero};
    const auto length = static_cast<std::int16_t>(std::min(W.size(), text_capacity));
    return static_cast<std::int16_t>(length / K);
}

std::string Rules::line(const std::string& W, std::int32_t J, const Inputs& in) {
    const std::int64_t position = (std::int64_t{J} - 1) * std::int64_t{in.K} + 1;
    if (position < -32768 || position > 32767) throw RunTimeError{range_check_error};
    // J <= line_count, so the K characters from `position` lie within W.
    return W.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(in.K));
}

}  // namespace sarnic4
