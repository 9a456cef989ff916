// The guide's reading of the manual pages: node --test make_guide.test.js
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const {text, questions} = require("../make_guide.js");

test("the troff of the manual pages becomes plain text", () => {
    const cases = [
        // lines, text
        [[".B \"введите число: \"", "text"], "введите число: text"],
        [[".RI ( N ,", "at most"], "(N, at most"],
        [[".BR sarnic2 (1),"], "sarnic2(1),"],
        [["round(\\c", ".IR K )", "digits"], "round(K) digits"],
        [["\\(lqquoted\\(rq \\-63 \\e \\(aqa\\(aq"], "\u201cquoted\u201d -63 \\ 'a'"],
        [[".PP", ".TP", "kept"], "kept"],
    ];
    for (const [lines, expected] of cases) assert.strictEqual(text(lines), expected, JSON.stringify(lines));
});

test("each question of DESCRIPTION with its translation and what it takes", () => {
    const page = [".SH NAME", "p \\- x", ".SH DESCRIPTION", "Asks.", ".TP", ".B \"первый: \"",
                  "\\(lqthe first:\\(rq", ".RI ( N ,", "at most 9);", ".TP", ".B \"второй: \"", "\\(lqthe second:\\(rq.",
                  ".PP", "More.", ".TP", ".B \\-h", "not a question", ".SH OPTIONS"].join("\n");
    assert.deepStrictEqual(questions(page), [
        {question: "первый:", english: "the first:", takes: "(N, at most 9)"},
        {question: "второй:", english: "the second:", takes: ""},
    ]);
});

test("a text given in Cyrillic and transliterated is read in Cyrillic, without the note on the transliteration", () => {
    const page = [".SH DESCRIPTION", "Asks.", ".if !\\n[cyrillic] \\{\\", "Transliterated here.", ".\\}", ".TP",
                  ".ie \\n[cyrillic] .B \"первый: \"", ".el .B \"pervyi: \"", "\\(lqthe first:\\(rq.", ".SH OPTIONS"].join("\n");
    assert.deepStrictEqual(questions(page), [{question: "первый:", english: "the first:", takes: ""}]);
});
