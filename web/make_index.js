// Makes the index page of the four program pages:
//   node make_index.js PROGRAMS.json FAVICON.svg VERSION OUTPUT [LIMITS.json]
// LIMITS.json (program_limits.py: the native programs' runs) gives for each
// program the largest N that still gives digits at each L; it is drawn as
// one SVG chart beside the table. Without it the index says the chart was
// not made.
"use strict";
const fs = require("fs");
const [list, favicon, version, output, limitsFile] = process.argv.slice(2);
if (!output) throw new Error("usage: node make_index.js PROGRAMS.json FAVICON.svg VERSION OUTPUT [LIMITS.json]");
const programs = JSON.parse(fs.readFileSync(list, "utf8"));
const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
const heads = ["Program", "What it is", "Number type", "Limits and layout", "How a run ends"];
const rows = programs.map((p) => [`<a href="${p.name}.html">${p.name}</a>`, escape(p.title), escape(p.type),
                                  escape(p.limits), escape(p.ending)]
    .map((cell, i) => `<td data-head="${heads[i]}">${cell}</td>`).join("")).map((cells) => `<tr>${cells}</tr>`).join("\n");

// The chart: L across, N up on a scale of powers of ten (the six-byte
// real's 38 digits and the doubles' 322 both legible), a band below for
// "no digits". Each program has its own mark and line, named in the legend,
// so that colour is not the only difference.
function chart(limits) {
    // Units close to CSS pixels on a phone, so that its text stays legible there.
    const left = 46, top = 10, width = 326, height = 200, band = 28;
    const lowest = 1, highest = 1000;
    const x = (l) => left + ((l - 1) / 19) * width;
    const y = (n) => n === 0 ? top + height + band / 2
        : top + height - (Math.log10(n / lowest) / Math.log10(highest / lowest)) * height;
    const styles = [
        {colour: "#1a5fb4", dash: "", mark: (cx, cy) => `<circle cx="${cx}" cy="${cy}" r="5"/>`},
        {colour: "#c01c28", dash: "8 4", mark: (cx, cy) => `<rect x="${cx - 4.5}" y="${cy - 4.5}" width="9" height="9"/>`},
        {colour: "#26a269", dash: "2 3", mark: (cx, cy) => `<path d="M${cx} ${cy - 6}L${cx + 6} ${cy + 4.5}H${cx - 6}Z"/>`},
        {colour: "#813d9c", dash: "12 3 2 3", mark: (cx, cy) => `<path d="M${cx} ${cy - 6}L${cx + 6} ${cy}L${cx} ${cy + 6}L${cx - 6} ${cy}Z"/>`},
    ];
    const parts = [];
    for (const n of [1, 10, 100, 1000]) {
        parts.push(`<line x1="${left}" x2="${left + width}" y1="${y(n)}" y2="${y(n)}" stroke="#ccc"/>`,
                   `<text x="${left - 6}" y="${y(n) + 4}" text-anchor="end">${n}</text>`);
    }
    parts.push(`<text x="${left - 6}" y="${y(0) + 4}" text-anchor="end">none</text>`,
               `<line x1="${left}" x2="${left + width}" y1="${top + height + 4}" y2="${top + height + 4}" stroke="#888"/>`);
    for (let l = 1; l <= 20; ++l)
        if (l % 2 === 1) parts.push(`<text x="${x(l)}" y="${top + height + band + 14}" text-anchor="middle">${l}</text>`);
    parts.push(`<text x="${left + width / 2}" y="${top + height + band + 32}" text-anchor="middle">L, the digits a block holds</text>`,
               `<text transform="translate(12 ${top + height / 2}) rotate(-90)" text-anchor="middle">largest N that gives digits</text>`);
    programs.forEach((p, i) => {
        const s = styles[i], values = limits[p.name];
        const points = values.map((n, at) => [x(limits.L[at]), y(n)]);
        parts.push(`<g fill="${s.colour}" stroke="${s.colour}">`,
                   `<polyline fill="none" stroke-width="2" stroke-dasharray="${s.dash}" points="${points.map((q) => q.join(",")).join(" ")}"/>`,
                   ...points.map(([cx, cy]) => s.mark(cx, cy + (i - 1.5) * 2)), "</g>");
        // The legend below the chart, two programs a row.
        const kx = left + (i % 2) * (width / 2) + 20, key = top + height + band + 54 + Math.floor(i / 2) * 20;
        parts.push(`<g fill="${s.colour}" stroke="${s.colour}">${s.mark(kx, key)}` +
                   `<line x1="${kx - 20}" x2="${kx + 20}" y1="${key}" y2="${key}" stroke-width="2" stroke-dasharray="${s.dash}"/></g>`,
                   `<text x="${kx + 28}" y="${key + 4}">${p.name}</text>`);
    });
    const said = programs.map((p) => `${p.name}: ` + limits[p.name].map((n, at) => `L ${limits.L[at]}: ${n || "none"}`).join(", ")).join("; ");
    return `<figure id="limits">
<svg viewBox="0 0 ${left + width + 16} ${top + height + band + 84}" role="img" aria-labelledby="limits-title limits-desc" font-size="13" font-family="sans-serif">
<title id="limits-title">The largest number of digits N each program gives, for each block width L from 1 to 20</title>
<desc id="limits-desc">${escape(said)}</desc>
${parts.join("\n")}
</svg>
<figcaption>The largest N that still gives digits at each L, from runs of the programs themselves when the pages were
built: the digit limit of the number type stops a run above it, the block width (a quotient the block's type cannot
hold) and, in sarnic4, its run-time errors stop it at larger L. "none": no N gives digits.</figcaption>
</figure>`;
}

const picture = limitsFile ? chart(JSON.parse(fs.readFileSync(limitsFile, "utf8")))
    : "<p>(The chart of the limits is drawn from the native programs' runs; this build had none to run.)</p>";
const icon = "data:image/svg+xml;base64," + fs.readFileSync(favicon).toString("base64");
fs.writeFileSync(output, `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="Four small console programs that compute the digits of e, each running in the browser.">
<title>sarnic: four programs that compute the digits of e</title>
<link rel="icon" href="${icon}">
<style>
* { box-sizing: border-box; }
body { font-family: sans-serif; margin: 0 auto; padding: 0 1em; max-width: 90em; background: #f4f4f0; color: #111; overflow-x: hidden; }
#both { display: flex; flex-wrap: wrap; gap: 1.5em; align-items: flex-start; }
table { border-collapse: collapse; flex: 1 1 36em; min-width: 0; } td, th { border: 1px solid #999; padding: 0.3em 0.5em; vertical-align: top; }
#limits { flex: 1 1 22em; max-width: 34em; margin: 0; min-width: 0; } #limits svg { width: 100%; height: auto; display: block; }
figcaption { font-size: 0.9em; }
@media (max-width: 40em) {
  table, tbody, tr, td { display: block; width: 100%; } tr:first-child { display: none; }
  tr { margin-bottom: 0.8em; border: 1px solid #999; } td { border: none; }
  td::before { content: attr(data-head) ": "; font-weight: bold; }
}
</style>
</head>
<body>
<h1>sarnic: the digits of e in four number types</h1>
<p>Four small console programs compute the decimal digits of e = 2.71828... with the nested series
e = 2 + 1/2(1 + 1/3(1 + 1/4(1 + ...))) as long divisions over blocks of digits, each block held in a
floating-point variable. They differ in the number type of a block, and so in how many digits they can give.
Each page below runs one program, unchanged, in a terminal in the browser (its texts are Russian; each page has
an English guide with the questions translated); the output file it writes is offered for download with the
program's own bytes (code page 866, CR LF line ends). Each page works from disk, with no network.</p>
<div id="both">
<table>
<tr>${heads.map((h) => `<th>${h}</th>`).join("")}</tr>
${rows}
</table>
${picture}
</div>
<noscript><p>The program pages need JavaScript and WebAssembly.</p></noscript>
<footer><p>sarnic ${escape(version)}, under the MIT licence.</p></footer>
</body>
</html>
`);
