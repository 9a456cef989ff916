// Makes one self-contained page: node make_page.js TEMPLATE OUTPUT KEY=FILE... KEY=text:TEXT...
// Each @KEY@ of the template is replaced by the named file's text, or the text given.
"use strict";
const fs = require("fs");
const [template, output, ...pairs] = process.argv.slice(2);
let page = fs.readFileSync(template, "utf8");
const given = new Set(pairs.map((pair) => pair.slice(0, pair.indexOf("="))));
for (const wanted of page.match(/@[A-Z_]+@/g) || [])
    if (!given.has(wanted.slice(1, -1))) throw new Error("nothing given for " + wanted + " of " + template);
for (const pair of pairs) {
    const at = pair.indexOf("=");
    const key = pair.slice(0, at);
    let value = pair.slice(at + 1);
    value = value.startsWith("text:") ? value.slice(5) : fs.readFileSync(value, "utf8");
    // A script may not hold its own end tag.
    value = value.replace(/<\/script/gi, "<\\/script");
    page = page.split("@" + key + "@").join(value);
}
fs.writeFileSync(output, page);
