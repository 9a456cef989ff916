// Makes the index page of the four program pages: node make_index.js PROGRAMS.json OUTPUT VERSION
"use strict";
const fs = require("fs");
const [list, output, version] = process.argv.slice(2);
if (!version) throw new Error("usage: node make_index.js PROGRAMS.json OUTPUT VERSION");
const programs = JSON.parse(fs.readFileSync(list, "utf8"));
const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
const rows = programs.map((p) => `<tr><td><a href="${p.name}.html">${p.name}</a></td><td>${escape(p.title)}</td>` +
    `<td>${escape(p.type)}</td><td>${escape(p.limits)}</td><td>${escape(p.ending)}</td></tr>`).join("\n");
fs.writeFileSync(output, `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>sarnic: four programs that compute the digits of e</title>
<style>
body { font-family: sans-serif; margin: 1em; max-width: 70em; background: #f4f4f0; color: #111; }
table { border-collapse: collapse; } td, th { border: 1px solid #999; padding: 0.3em 0.5em; vertical-align: top; }
</style>
</head>
<body>
<h1>sarnic: the digits of e in four number types</h1>
<p>Four small console programs compute the decimal digits of e = 2.71828... with the nested series
e = 2 + 1/2(1 + 1/3(1 + 1/4(1 + ...))) as long divisions over blocks of digits, each block held in a
floating-point variable. They differ in the number type of a block, and so in how many digits they can give.
Each page below runs one program, unchanged, in an 80 x 25 terminal in the browser (its texts are Russian);
the output file it writes is offered for download with the program's own bytes (code page 866, CR LF line ends).
Each page works from disk, with no network.</p>
<table>
<tr><th>Program</th><th>What it is</th><th>Number type</th><th>Limits and layout</th><th>How a run ends</th></tr>
${rows}
</table>
<noscript><p>The program pages need JavaScript and WebAssembly.</p></noscript>
<footer><p>sarnic ${escape(version)}, under the MIT licence.</p></footer>
</body>
</html>
`);
