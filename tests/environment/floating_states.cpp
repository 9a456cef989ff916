/*
 * Keeps a compile-time table of named floating-point states, filtered to those the target
 * architecture supports, and switches the calling thread into one or recognises the one it is in.
 * Lookup, listing and recognition share the filtered table, so a state the target lacks is simply
 * not found. Entering changes only the fields a state asks for, so it must start from the default
 * environment, or settings left by an earlier state stay mixed in.
 */
#include "tests/environment/floating_states.hpp"

#include <array>
#include <cfenv>
#include <cstdint>

namespace sarnic::testing {

namespace {

constexpr bool has_x87 =
#if defined(__x86_64__) || defined(__i386__)
    true;
#else
    false;
#endif

constexpr bool has_flush_to_zero =
#if defined(__x86_64__) || defined(__SSE__) || defined(__aarch64__)
    true;
#else
    false;
#endif

constexpr std::array all_states = {
    FloatingState{"downward", FE_DOWNWARD, -1, false},
    FloatingState{"upward", FE_UPWARD, -1, false},
    FloatingState{"toward-zero", FE_TOWARDZERO, -1, false},
    FloatingState{"53-bit-precision", FE_TONEAREST, 2, false},
    FloatingState{"53-bit-precision-downward", FE_DOWNWARD, 2, false},
    FloatingState{"flush-to-zero", FE_TONEAREST, -1, true},
};

// On AArch64 the two 53-bit entries drop out and four of the six remain.
constexpr bool available(const FloatingState& state) {
    return (state.x87_precision < 0 || has_x87) && (!state.flush_to_zero || has_flush_to_zero);
}

constexpr std::size_t count_available() {
    std::size_t n = 0;
    for (const FloatingState& state : all_states) n += available(state) ? 1 : 0;
    return n;
}

// The array size must be a constant, so the entries are counted first and copied in a second pass.
// Static storage keeps the spans and pointers handed out below valid.
constexpr auto available_states = [] {
    std::array<FloatingState, count_available()> states{};
    std::size_t n = 0;
    for (const FloatingState& state : all_states)
        if (available(state)) states[n++] = state;
    return states;
}();

#if defined(__x86_64__) || defined(__i386__)
// The x87 control word: its precision field is bits 8 and 9.
constexpr unsigned x87_precision_shift = 8;
std::uint16_t x87_control() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}
void set_x87_control(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }
#endif

#if defined(__x86_64__) || defined(__SSE__)
// MXCSR's flush-to-zero (bit 15) and denormals-are-zero (bit 6).
constexpr std::uint32_t mxcsr_flush_bits = 0x8040;
std::uint32_t mxcsr() {
    std::uint32_t word;
    asm volatile("stmxcsr %0" : "=m"(word));
    return word;
}
void set_mxcsr(std::uint32_t word) { asm volatile("ldmxcsr %0" : : "m"(word)); }
// Both bits must be set; one alone does not count as flushing.
bool flushes_to_zero() { return (mxcsr() & mxcsr_flush_bits) == mxcsr_flush_bits; }
void set_flush_to_zero() { set_mxcsr(mxcsr() | mxcsr_flush_bits); }
#elif defined(__aarch64__)
// FPCR's FZ (bit 24): subnormal operands and results are zero.
constexpr std::uint64_t fpcr_flush_bit = std::uint64_t{1} << 24;
std::uint64_t fpcr() {
    std::uint64_t word;
    asm volatile("mrs %0, fpcr" : "=r"(word));
    return word;
}
bool flushes_to_zero() { return (fpcr() & fpcr_flush_bit) != 0; }
void set_flush_to_zero() {
    // The old word is merged in because FPCR also holds the rounding mode, which enter() has just
    // set.
    const std::uint64_t word = fpcr() | fpcr_flush_bit;
    asm volatile("msr fpcr, %0" : : "r"(word));
}
#else
bool flushes_to_zero() { return false; }
void set_flush_to_zero() {}
#endif

int x87_precision() {
#if defined(__x86_64__) || defined(__i386__)
    return (x87_control() >> x87_precision_shift) & 3;
#else
    return -1;
#endif
}

}  // namespace

std::span<const FloatingState> floating_states() { return available_states; }

const FloatingState* floating_state_named(std::string_view name) {
    for (const FloatingState& state : available_states)
        if (name == state.name) return &state;
    return nullptr;
}

void enter(const FloatingState& state) {
    std::fesetround(state.rounding);
#if defined(__x86_64__) || defined(__i386__)
    // Only the precision field is replaced: 0x037F with precision 2 becomes 0x027F, so the
    // rounding bits and exception masks survive.
    if (state.x87_precision >= 0)
        set_x87_control(
            static_cast<std::uint16_t>((x87_control() & ~(3u << x87_precision_shift)) |
                                       (static_cast<unsigned>(state.x87_precision) << x87_precision_shift)));
#endif
    if (state.flush_to_zero) set_flush_to_zero();
}

std::string current_floating_state() {
    const int rounding = std::fegetround();
    const int precision = has_x87 ? x87_precision() : -1;
    const bool flush = flushes_to_zero();
    // Field value 3 is the full 64-bit significand, the usual x87 start value on Linux.
    const int default_precision = has_x87 ? 3 : -1;
    if (rounding == FE_TONEAREST && precision == default_precision && !flush) return "default";
    for (const FloatingState& state : available_states) {
        // An entry with -1 stands for the default precision, not any precision: rounding downward
        // with field 2 skips "downward" and matches "53-bit-precision-downward", while rounding
        // upward with field 2 gives "other".
        const int wanted_precision = state.x87_precision >= 0 ? state.x87_precision : default_precision;
        if (rounding == state.rounding && precision == wanted_precision && flush == state.flush_to_zero)
            return state.name;
    }
    return "other";
}

}  // namespace sarnic::testing
