// The engine's stages run as the programs run them, for the tests that
// drive the engine with one program's settings.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace sarnic::testing {

template <class Rules>
struct DigitRun {
    engine::Outcome outcome = engine::Outcome::done;
    engine::Quantities<Rules> q;
};

// Stages 1 to 5 in order, up to the first that does not finish; stage 5
// fills the digit string. `after_count` runs between stages 1 and 2 (where
// a program creates its block array). A run-time error of the settings
// leaves `r` as far as the run got.
template <class Rules, class AfterCount>
void run_digit_stages(DigitRun<Rules>& r, const typename Rules::Inputs& in, AfterCount&& after_count) {
    Rules rules;
    engine::block_count(rules, r.q, in);
    after_count(r.q);
    engine::base(rules, r.q, in);
    r.outcome = engine::term_search(rules, r.q, in);
    if (r.outcome == engine::Outcome::done) r.outcome = engine::nested_division(rules, r.q);
    if (r.outcome == engine::Outcome::done) r.outcome = engine::block_texts(rules, r.q, in);
}

template <class Rules>
void run_digit_stages(DigitRun<Rules>& r, const typename Rules::Inputs& in) {
    run_digit_stages(r, in, [](engine::Quantities<Rules>&) {});
}

// Stage 6 over the digit string of `q`, with the line width of `in`: the
// lines in order, as many as it gave before any run-time error.
template <class Rules>
void run_line_stage(engine::Quantities<Rules>& q, const typename Rules::Inputs& in, std::vector<std::string>& lines) {
    Rules rules;
    lines.clear();
    engine::lines(rules, q, in, [&](const std::string& line) { lines.push_back(line); });
}

}  // namespace sarnic::testing
