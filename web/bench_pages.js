// The pages' benchmarks: node bench_pages.js NPM_DIR PAGES_DIR ANSWERS_DIR [LOADS]
// For each program: the one-file page's size, plain and gzipped; the time
// from the start of the page's navigation over file:// to the program's
// first wait for a key (the first question), median over LOADS page opens
// in one headless Chromium, and the first open in a fresh browser (median of
// five browsers); the time the largest run (bench/answers/largest) takes in
// the page: the longest time from the key that ends an answer to the
// program's next wait or end.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const [npm, pages, answers] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const loads = Number(process.argv[5] || 21);
const {launch: start} = require("./tests/browser.js");
const launch = () => start(npm);

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function firstQuestion(page, file) {
    await page.goto("file://" + file);
    await page.evaluate(() => window.sarnicPage.ready());
    return page.evaluate(() => window.sarnicPage.firstWaitAt);
}

async function main() {
    console.log("load average before: " + os.loadavg().map((x) => x.toFixed(2)).join(" ") + " on " + os.cpus().length + " cores");
    for (const p of ["sarnic1", "sarnic2", "sarnic3", "sarnic4"]) {
        const file = path.join(pages, p + ".html");
        const bytes = fs.readFileSync(file);
        const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
        // The first open in a fresh browser, five browsers one after the other.
        const firsts = [];
        for (let i = 0; i < 5; ++i) {
            const fresh = await launch();
            firsts.push(await firstQuestion(await fresh.newPage(), file));
            await fresh.close();
        }
        const browser = await launch();
        const page = await browser.newPage();
        const times = [];
        for (let i = 0; i < loads; ++i) times.push(await firstQuestion(page, file));
        // The largest run, its answers typed; the time of the last.
        const keys = fs.readFileSync(path.join(answers, p + ".txt"), "latin1").split("\n").slice(0, -1);
        const runs = [];
        for (let i = 0; i < 5; ++i) {
            await page.goto("file://" + file);
            await page.evaluate(() => window.sarnicPage.ready());
            let longest = 0;
            for (const line of keys) {
                if (await page.evaluate(() => window.sarnicPage.state) === "ended") break;
                await page.keyboard.type(line);
                await page.keyboard.press("Enter");
                await page.evaluate(() => window.sarnicPage.ready());
                longest = Math.max(longest, await page.evaluate(() => window.sarnicPage.waitAt - window.sarnicPage.keyAt));
            }
            runs.push(longest);
        }
        await browser.close();
        console.log(`${p}: page ${(bytes.length / 1024).toFixed(0)} KB, ${(gzipped / 1024).toFixed(0)} KB gzipped; ` +
                    `open to first question ${median(times).toFixed(0)} ms median of ${loads} ` +
                    `(${Math.min(...times).toFixed(0)}-${Math.max(...times).toFixed(0)}), ${median(firsts).toFixed(0)} ms in a fresh browser (median of 5, ${Math.min(...firsts).toFixed(0)}-${Math.max(...firsts).toFixed(0)}); ` +
                    `largest run ${median(runs).toFixed(1)} ms median of 5`);
    }
    console.log("load average after: " + os.loadavg().map((x) => x.toFixed(2)).join(" "));
}

main().catch((e) => { console.error(e); process.exitCode = 1; });
