// How a program's run ends, in one form for every program: its `run`
// returns the normal end, or the end after it has shown one of the engine's
// messages, and `run_to_end` turns what ends a run early (the program's
// run-time error, the break key, memory running out) into the same form,
// for the one place in `main` that makes every end its report and exit code.
#pragma once

#include <new>
#include <utility>

namespace platform {

// Thrown by a program's dialogue once the break key has ended the run.
struct Break {};

// The run-time error of a program that reports none: never thrown.
struct NoRunTimeError {};

template <class RunTimeError>
struct RunEnd {
    enum class Kind { normal, message, run_time_error, break_key, out_of_memory };

    Kind kind = Kind::normal;
    RunTimeError error{};  // with Kind::run_time_error

    static RunEnd normal() { return {}; }
    static RunEnd message() { return {Kind::message, {}}; }
};

// What `run()` returns, or what ended it early.
template <class RunTimeError, class Run>
RunEnd<RunTimeError> run_to_end(Run&& run) {
    using Kind = typename RunEnd<RunTimeError>::Kind;
    try {
        return std::forward<Run>(run)();
    } catch (const RunTimeError& error) {
        return {Kind::run_time_error, error};
    } catch (const Break&) {
        return {Kind::break_key, {}};
    } catch (const std::bad_alloc&) {
        return {Kind::out_of_memory, {}};
    }
}

}  // namespace platform
