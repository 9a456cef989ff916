// One run of the engine with one program's settings, its lines collected,
// for the tests that drive the engine as the programs drive it.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace sarnic::testing {

template <class Rules>
struct EngineRun {
    engine::Result<Rules> result;
    engine::Quantities<Rules> q;
    std::vector<std::string> lines;  // as many as went out before the run ended
    bool opened = false;             // whether the output was opened
};

// Runs the engine on fresh quantities for the answers `in`.
template <class Rules>
EngineRun<Rules> run_engine(const typename Rules::Inputs& in) {
    EngineRun<Rules> r;
    Rules rules;
    engine::LinesTo output([&] { r.opened = true; },
                           [&](const std::string& line) {
                               r.lines.push_back(line);
                               return true;
                           });
    r.result = engine::run(rules, r.q, in, output);
    return r;
}

}  // namespace sarnic::testing
