// One run of the engine with one program's rules, its lines collected, for
// the tests that drive the engine as the programs drive it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace sarnic::testing {

// The run-time error of rules that raise none; never thrown.
struct NoError {};

// How a run ended: the engine's outcome, or the program's run-time error
// (and then no outcome), with the stage the run had reached.
template <class Error>
struct RunEnd {
    std::optional<engine::Outcome> outcome;
    engine::Stage stage = engine::Stage::block_count;
    std::optional<Error> error;
};

template <class Rules, class Error>
struct EngineRun {
    RunEnd<Error> result;
    engine::Quantities<Rules> q;
    std::vector<std::string> lines;  // as many as went out before the run ended
    bool opened = false;             // whether the output was opened
};

// Runs the engine on fresh quantities for the answers `in`; a run-time
// error of type `Error` that a rule throws is caught and kept.
template <class Rules, class Error = NoError>
EngineRun<Rules, Error> run_engine(const typename Rules::Inputs& in) {
    EngineRun<Rules, Error> r;
    Rules rules;
    engine::LinesTo output([&] { r.opened = true; }, [&](const std::string& line) { r.lines.push_back(line); });
    try {
        r.result.outcome = engine::run(rules, r.q, in, output, r.result.stage);
    } catch (const Error& e) {
        r.result.error = e;
    }
    return r;
}

}  // namespace sarnic::testing
