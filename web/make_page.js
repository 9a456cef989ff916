// Makes one self-contained page: node make_page.js TEMPLATE OUTPUT KEY=FILE... KEY=text:TEXT... KEY=url:SVG_FILE...
// Each @KEY@ of the template is replaced by the named file's text, the text
// given, or a data URL of the named SVG file (an image inside the page).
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
    if (value.startsWith("text:")) value = value.slice(5);
    else if (value.startsWith("url:")) value = "data:image/svg+xml;base64," + fs.readFileSync(value.slice(4)).toString("base64");
    else value = fs.readFileSync(value, "utf8");
    // A script may not hold its own end tag.
    value = value.replace(/<\/script/gi, "<\\/script");
    page = page.split("@" + key + "@").join(value);
}
fs.writeFileSync(output, page);
