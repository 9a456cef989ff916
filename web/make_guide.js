// Makes the English guide that stands beside a program's terminal:
//   node make_guide.js MANUAL_PAGE PROGRAMS.json NAME OUTPUT
// What the program computes (the first sentence of the manual page's
// DESCRIPTION), each question
// with its translation and what it takes (its DESCRIPTION), its limits (its
// BUGS), and from PROGRAMS.json an example set of answers with the button
// that types them, how to give no file and how to quit.
"use strict";
const fs = require("fs");

const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// The words of a macro line: blanks separate them, double quotes hold blanks.
function words(text) {
    const found = [];
    const pattern = /"([^"]*)"|(\S+)/g;
    let match;
    while ((match = pattern.exec(text)) !== null) found.push(match[1] !== undefined ? match[1] : match[2]);
    return found;
}

// Plain text of the troff escapes the manual pages use.
function plain(text) {
    return text.replace(/\\\(lq/g, "\u201c").replace(/\\\(rq/g, "\u201d").replace(/\\\(aq/g, "'")
        .replace(/\\-/g, "-").replace(/\\e/g, "\\").replace(/\\&/g, "");
}

// The text of a run of manual page lines: font macros give their words
// (.B and .I joined by blanks, the alternating ones such as .RI and .BR
// without), other requests nothing, and \c joins a line to the next.
function text(lines) {
    let out = "";
    for (const line of lines) {
        let piece;
        const macro = /^\.([A-Z]+)\s*(.*)$/.exec(line);
        if (!macro) piece = line;
        else if (macro[1] === "B" || macro[1] === "I") piece = words(macro[2]).join(" ");
        else if (/^(BR|RB|IR|RI|BI|IB)$/.test(macro[1])) piece = words(macro[2]).join("");
        else continue;
        out += plain(piece);
        if (out.endsWith("\\c")) out = out.slice(0, -2);
        else out += " ";
    }
    return out.replace(/\s+/g, " ").trim();
}

// The page as a device with Cyrillic reads it: of each text given twice,
// Cyrillic (.ie \n[cyrillic]) or transliterated (.el), the Cyrillic one, and
// no note on the transliteration (.if !\n[cyrillic] \{\ to .\}).
function cyrillicLines(page) {
    const kept = [];
    let skipping = false;
    for (const line of page.split("\n")) {
        if (skipping) skipping = line !== ".\\}";
        else if (line.startsWith(".if !\\n[cyrillic] \\{")) skipping = true;
        else if (line.startsWith(".ie \\n[cyrillic] ")) kept.push(line.slice(".ie \\n[cyrillic] ".length));
        else if (!line.startsWith(".el ")) kept.push(line);
    }
    return kept;
}

// The lines of one section, .SH NAME to the next .SH.
function section(page, name) {
    const lines = cyrillicLines(page);
    const at = lines.indexOf(".SH " + name);
    if (at < 0) throw new Error("the manual page has no section " + name);
    const end = lines.findIndex((line, i) => i > at && line.startsWith(".SH "));
    return lines.slice(at + 1, end < 0 ? lines.length : end);
}

// The questions of DESCRIPTION: each .TP whose tag is a bold quoted text,
// its translation (the quoted line after it) and what follows it.
function questions(page) {
    const lines = section(page, "DESCRIPTION");
    const found = [];
    for (let i = 0; i < lines.length; ++i) {
        if (lines[i] !== ".TP" || !/^\.B "/.test(lines[i + 1] || "")) continue;
        let end = i + 2;
        while (end < lines.length && !/^\.(TP|PP|SH)/.test(lines[end])) ++end;
        const body = text(lines.slice(i + 2, end));
        const quoted = /^\u201c(.*?)\u201d\s*(.*)$/.exec(body);
        if (!quoted) throw new Error("a question without its translation: " + lines[i + 1]);
        found.push({question: words(lines[i + 1].slice(3))[0].trim(), english: quoted[1],
                    takes: quoted[2].replace(/^[,.:;]\s*/, "").replace(/[;.,]$/, "")});
        i = end - 1;
    }
    return found;
}

function guide(page, program) {
    const description = section(page, "DESCRIPTION");
    const computes = /^.*?\.(?= [A-Z]|$)/.exec(text(description.slice(0, description.indexOf(".PP"))))[0];
    const asked = questions(page).map((q) =>
        `<dt lang="ru">${escape(q.question)}</dt>\n<dd>\u201c${escape(q.english)}\u201d${q.takes ? " " + escape(q.takes) : ""}</dd>`).join("\n");
    const answers = program.example;
    return `<h2>Guide</h2>
<p>${escape(computes)}</p>
<h3>The questions</h3>
<p>Each question is asked in Russian on the line where its answer is typed; Enter ends an answer.</p>
<dl>
${asked}
</dl>
<h3>An example</h3>
<p>The answers ${answers.map((a) => "<kbd>" + escape(a) + "</kbd>").join(", ")}, each followed by Enter.</p>
<p><button id="example" data-answers="${escape(JSON.stringify(answers))}">Type these answers</button></p>
<h3>No file</h3>
<p>${escape(program.noFile)}</p>
<h3>Quitting</h3>
<p>${escape(program.quit)}</p>
<h3>Limits</h3>
<p>${escape(text(section(page, "BUGS")))}</p>
`;
}

if (require.main === module) {
    const [manual, list, name, output] = process.argv.slice(2);
    const program = JSON.parse(fs.readFileSync(list, "utf8")).find((p) => p.name === name);
    if (!program) throw new Error("no program " + name + " in " + list);
    fs.writeFileSync(output, guide(fs.readFileSync(manual, "utf8"), program));
}
module.exports = {text, questions, guide};
