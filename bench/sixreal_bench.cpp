// The six-byte operations add, multiply, divide and integer part against a
// reference: the same rules written the plainest way on a value taken apart
// (sign, characteristic, 64-bit significand), with the compiler's 128-bit
// integers for the product and the quotient. Before anything is timed, both
// run on the same 2,000,000 operands per operation and must agree bit for
// bit, errors included; the program stops with a message where they do not.
//
// Each benchmark applies its operation to the same 4,096 operand pairs that
// raise no error (drawn like the checked ones, with characteristics around
// 1.0 so that every step of the rules is taken), results stored; the counter
// "op" is the time per operation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "sixreal/internals.hpp"
#include "sixreal/sixreal.hpp"

namespace {

using sixreal::Real;
using sixreal::detail::Unpacked;

namespace reference {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t top = std::uint64_t{1} << 39;
constexpr std::uint64_t limit = std::uint64_t{1} << 40;

// An outcome: a value, or the error code in place of one.
struct Result {
    int error = 0;
    Unpacked value;
};

Result zero() { return {}; }
Result failure(int code) { return {code, {}}; }

// Shifts a non-zero significand left to bit 39; zero below characteristic 1.
Result normalized(bool negative, int characteristic, std::uint64_t significand) {
    while (significand < top) {
        significand <<= 1;
        if (--characteristic == 0) return zero();
    }
    return {0, {negative, characteristic, significand}};
}

Result add(const Unpacked& a, const Unpacked& b) {
    if (b.characteristic == 0) return {0, a};
    if (a.characteristic == 0) return {0, b};
    const bool a_leads = a.characteristic > b.characteristic;
    const Unpacked& leader = a_leads ? a : b;
    const Unpacked& follower = a_leads ? b : a;
    const int d = leader.characteristic - follower.characteristic;
    if (d >= 40) return {0, leader};
    const std::uint64_t shifted = follower.significand >> d;
    if (leader.negative == follower.negative) {
        std::uint64_t sum = leader.significand + shifted;
        int characteristic = leader.characteristic;
        if (sum >= limit) {
            sum >>= 1;
            if (++characteristic > 255) return failure(sixreal::overflow);
        }
        return {0, {leader.negative, characteristic, sum}};
    }
    if (shifted == leader.significand) return zero();
    if (shifted > leader.significand) {
        return normalized(follower.negative, leader.characteristic, shifted - leader.significand);
    }
    return normalized(leader.negative, leader.characteristic, leader.significand - shifted);
}

Result multiply(const Unpacked& a, const Unpacked& b) {
    if (a.characteristic == 0 || b.characteristic == 0) return zero();
    const int sum = a.characteristic + b.characteristic;
    if (sum < 128) return zero();
    int characteristic = sum - 128;
    if (characteristic > 255) return failure(sixreal::overflow);
    const Wide product = Wide{a.significand} * b.significand;
    auto significand = static_cast<std::uint64_t>(product >> 40);
    if (significand < top) {
        significand = static_cast<std::uint64_t>(product >> 39);
        --characteristic;
    }
    if (characteristic <= 0) return zero();
    return {0, {a.negative != b.negative, characteristic, significand}};
}

Result divide(const Unpacked& a, const Unpacked& b) {
    if (b.characteristic == 0) return failure(sixreal::division_by_zero);
    if (a.characteristic == 0) return zero();
    const int difference = a.characteristic - b.characteristic;
    if (difference >= 128) return failure(sixreal::overflow);
    if (difference < -128) return zero();
    int characteristic = difference + 128;
    std::uint64_t significand = 0;
    if (a.significand >= b.significand) {
        significand = static_cast<std::uint64_t>((Wide{a.significand} << 39) / b.significand);
        if (++characteristic > 255) return failure(sixreal::overflow);
    } else {
        significand = static_cast<std::uint64_t>((Wide{a.significand} << 40) / b.significand);
    }
    if (characteristic == 0) return zero();
    return {0, {a.negative != b.negative, characteristic, significand}};
}

Result integer_part(const Unpacked& a) {
    if (a.characteristic >= 168) return {0, a};
    if (a.characteristic <= 128) return zero();
    Unpacked x = a;
    x.significand &= ~((std::uint64_t{1} << (168 - a.characteristic)) - 1);
    return {0, x};
}

}  // namespace reference

constexpr std::size_t checked_count = 2000000;
constexpr std::size_t timed_count = 4096;

struct Pair {
    Real a, b;
};

// Operand pairs: `near_one` keeps characteristics within 112 ... 144 and
// their differences small; otherwise a quarter of the pairs have equal or
// close characteristics, the rest any, and one operand in 64 is zero.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    Pair pair(bool near_one) {
        const int ch_a = near_one ? 112 + below(33) : 1 + below(255);
        int ch_b = near_one ? 112 + below(33) : 1 + below(255);
        if (!near_one && below(4) == 0) ch_b = clamp(ch_a + below(90) - 45);
        return {value(ch_a), value(ch_b)};
    }

private:
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    static int clamp(int ch) { return ch < 1 ? 1 : ch > 255 ? 255 : ch; }

    Real value(int ch) {
        const std::uint64_t bits = random_();
        if ((bits >> 58) == 0) return Real{};
        return sixreal::detail::pack({(bits >> 63) != 0, ch, reference::top | (bits & (reference::top - 1))});
    }

    std::mt19937_64 random_;
};

Real packed(const reference::Result& r) {
    return r.value.characteristic == 0 ? Real{} : sixreal::detail::pack(r.value);
}

enum class Operation { add, multiply, divide, integer_part };

Real apply(Operation op, const Pair& p) {
    switch (op) {
        case Operation::add: return sixreal::add(p.a, p.b);
        case Operation::multiply: return sixreal::multiply(p.a, p.b);
        case Operation::divide: return sixreal::divide(p.a, p.b);
        default: return sixreal::integer_part(p.a);
    }
}

reference::Result apply_reference(Operation op, const Unpacked& a, const Unpacked& b) {
    switch (op) {
        case Operation::add: return reference::add(a, b);
        case Operation::multiply: return reference::multiply(a, b);
        case Operation::divide: return reference::divide(a, b);
        default: return reference::integer_part(a);
    }
}

// The outcome of the six-byte operation in the reference's form.
reference::Result outcome(Operation op, const Pair& p) {
    try {
        const Real r = apply(op, p);
        return {0, sixreal::detail::unpack(r)};
    } catch (const sixreal::Error& e) {
        return reference::failure(e.code);
    }
}

bool same(const reference::Result& x, const reference::Result& y) {
    return x.error == y.error && packed(x) == packed(y);
}

const char* name(Operation op) {
    switch (op) {
        case Operation::add: return "add";
        case Operation::multiply: return "multiply";
        case Operation::divide: return "divide";
        default: return "integer part";
    }
}

// Both implementations on the checked operands; false at the first mismatch.
bool agree(Operation op) {
    Operands operands(0x5158E1);
    for (std::size_t i = 0; i < checked_count; ++i) {
        const Pair p = operands.pair(i % 2 == 0);
        const reference::Result expected =
            apply_reference(op, sixreal::detail::unpack(p.a), sixreal::detail::unpack(p.b));
        if (!same(outcome(op, p), expected)) {
            std::fprintf(stderr, "%s: the six-byte real and the reference differ on operand pair %zu\n", name(op), i);
            return false;
        }
    }
    std::printf("%s: %zu operand pairs, bit-identical to the reference\n", name(op), checked_count);
    return true;
}

// The timed operands: pairs near 1.0 that raise no error in `op`.
struct Timed {
    std::vector<Pair> pairs;
    std::vector<Unpacked> a, b;
};

Timed timed_operands(Operation op) {
    Timed t;
    Operands operands(0x71AED);
    while (t.pairs.size() < timed_count) {
        const Pair p = operands.pair(true);
        if (outcome(op, p).error != 0) continue;
        t.pairs.push_back(p);
        t.a.push_back(sixreal::detail::unpack(p.a));
        t.b.push_back(sixreal::detail::unpack(p.b));
    }
    return t;
}

void per_operation(benchmark::State& state) {
    state.counters["op"] = benchmark::Counter(
        static_cast<double>(timed_count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <Operation op>
void sixreal_operation(benchmark::State& state) {
    const Timed t = timed_operands(op);
    std::vector<Real> results(timed_count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < timed_count; ++i) results[i] = apply(op, t.pairs[i]);
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    per_operation(state);
}

template <Operation op>
void reference_operation(benchmark::State& state) {
    const Timed t = timed_operands(op);
    std::vector<reference::Result> results(timed_count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < timed_count; ++i) results[i] = apply_reference(op, t.a[i], t.b[i]);
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    per_operation(state);
}

}  // namespace

// The fastest of the repetitions as well as their median: other work on the
// machine only ever makes a run slower.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

#define SIXREAL_BENCHMARK(function, name) BENCHMARK(function)->Name(name)->ComputeStatistics("min", fastest)

SIXREAL_BENCHMARK(sixreal_operation<Operation::add>, "add/sixreal");
SIXREAL_BENCHMARK(reference_operation<Operation::add>, "add/reference");
SIXREAL_BENCHMARK(sixreal_operation<Operation::multiply>, "multiply/sixreal");
SIXREAL_BENCHMARK(reference_operation<Operation::multiply>, "multiply/reference");
SIXREAL_BENCHMARK(sixreal_operation<Operation::divide>, "divide/sixreal");
SIXREAL_BENCHMARK(reference_operation<Operation::divide>, "divide/reference");
SIXREAL_BENCHMARK(sixreal_operation<Operation::integer_part>, "integer_part/sixreal");
SIXREAL_BENCHMARK(reference_operation<Operation::integer_part>, "integer_part/reference");

int main(int argc, char** argv) {
    for (const Operation op : {Operation::add, Operation::multiply, Operation::divide, Operation::integer_part}) {
        if (!agree(op)) return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
