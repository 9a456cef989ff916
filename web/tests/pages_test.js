// The four pages in headless Chromium against the native programs' runs:
//   node pages_test.js NPM_DIR PAGES_DIR NATIVE.json SCENARIOS.json OUT_DIR [--jobs N] [--most N]
// Each page is opened over file://; every run of NATIVE.json (the typable
// answer sets of the byte comparison and the scenarios, Ctrl-C in each
// phase) is typed key by key through the browser's key events, each key
// once the program waits for one, every run after a page's first started
// again with the page's button. The screen, the files offered for download,
// the exit code and the terminal's byte stream are compared with the native
// run (its screen is its bytes on the same terminal widget). Then: a resize
// during the dialogue and at the final wait, one file downloaded for real,
// and a screenshot of each program in OUT_DIR. Exits 1 on any difference
// of a screen, a file or an exit code.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const [npm, pages, nativeFile, scenariosFile, out] = process.argv.slice(2, 7).map((p) => path.resolve(p));
const jobs = process.argv.includes("--jobs") ? Number(process.argv[process.argv.indexOf("--jobs") + 1]) : 4;
const {launch, click} = require("./browser.js");
const {Terminal} = require(path.join(npm, "node_modules/@xterm/headless"));

const programs = ["sarnic1", "sarnic2", "sarnic3", "sarnic4"];
// --most N: at most N answer sets a program, spread evenly over its table
// (0: all of them); the scenarios always run.
const most = process.argv.includes("--most") ? Number(process.argv[process.argv.indexOf("--most") + 1]) : 0;
function spread(runs) {
    const sets = runs.filter((r) => typeof r.index === "number");
    if (!most || sets.length <= most) return runs;
    const kept = new Set(Array.from({length: most}, (_, i) => sets[Math.floor((i * sets.length) / most)]));
    return runs.filter((r) => typeof r.index !== "number" || kept.has(r));
}
const everyRun = JSON.parse(fs.readFileSync(nativeFile, "utf8")).filter((r) => r.typable);
const native = [].concat(...["sarnic1", "sarnic2", "sarnic3", "sarnic4"].map((p) => spread(everyRun.filter((r) => r.program === p))));
const scenarios = JSON.parse(fs.readFileSync(scenariosFile, "utf8"));
fs.mkdirSync(out, {recursive: true});

// The screen a byte stream leaves on the terminal widget, row by row.
function screenOf(base64) {
    return new Promise((resolve) => {
        const term = new Terminal({cols: 80, rows: 25, scrollback: 0, allowProposedApi: true});
        const text = new TextDecoder("utf-8").decode(Buffer.from(base64, "base64"));
        term.write(text, () => {
            const buffer = term.buffer.active, rows = [];
            for (let y = 0; y < term.rows; ++y) {
                const line = buffer.getLine(buffer.viewportY + y);
                let row = "";
                for (let x = 0; x < term.cols; ++x) {
                    const cell = line.getCell(x);
                    if (cell && cell.getWidth() > 0) row += cell.getChars() || " ";
                }
                rows.push(row.replace(/ +$/, ""));
            }
            term.dispose();
            resolve(rows);
        });
    });
}

async function press(page, key) {
    if (key === "^C") {
        await page.keyboard.down("Control");
        await page.keyboard.press("KeyC");
        await page.keyboard.up("Control");
    } else if (key === "\r") {
        await page.keyboard.press("Enter");
    } else if (key.charCodeAt(0) >= 0x80) {
        // A letter of a Russian keyboard layout: its key goes down and up.
        const cdp = page.sarnicSession || (page.sarnicSession = await page.createCDPSession());
        await cdp.send("Input.dispatchKeyEvent", {type: "keyDown", key, text: key, unmodifiedText: key, code: "KeyF",
                                                   windowsVirtualKeyCode: 70});
        await cdp.send("Input.dispatchKeyEvent", {type: "keyUp", key, code: "KeyF", windowsVirtualKeyCode: 70});
    } else {
        await page.keyboard.type(key);
    }
}

// One run in an open page: its keys typed, what it gave.
async function typeRun(page, keys, first) {
    if (!first) {
        // A run still waiting is left behind by a new one.
        if (await page.evaluate(() => window.sarnicPage.state) !== "ended") await page.evaluate(() => window.sarnicPage.start());
        else await click(page, "#again");
    }
    // A key event is handled whole before the browser answers it, and the
    // program, woken by the key, runs until it waits again or ends: only the
    // start (the program is compiled first) and Ctrl-C (the signal's
    // handling) are waited for.
    let state = await page.evaluate(() => window.sarnicPage.ready());
    for (const key of keys) {
        if (state === "ended") break;
        await press(page, key);
        if (key === "^C") state = await page.evaluate(() => window.sarnicPage.ready());
    }
    // With every key typed the program has ended, or waits for a key the
    // native run did not need.
    if (state !== "ended") state = await page.evaluate(() => window.sarnicPage.ready());
    const end = state === "ended" ? await page.evaluate(() => window.sarnicPage.end) : {code: null, fault: "still waits for a key"};
    return {
        end,
        screen: await page.evaluate(() => window.sarnicPage.screen()),
        files: await page.evaluate(() => window.sarnicPage.files()),
        bytes: Buffer.from(await page.evaluate(() => window.sarnicPage.bytes())).toString("base64"),
    };
}

function status(end) {
    if (end.fault) return "fault " + end.fault;
    return end.signal ? "signal " + end.signal : "exit " + end.code;
}

const counts = {};
for (const p of programs) counts[p] = {sets: 0, scenarios: 0, screens: 0, files: 0, codes: 0, bytes: 0};
const failures = [];

async function compare(run, got, counted) {
    const c = counts[run.program];
    const what = run.program + " " + run.index;
    if (typeof run.index === "number") c.sets += 1; else c.scenarios += 1;
    const screen = await screenOf(run.bytes);
    if (JSON.stringify(screen) !== JSON.stringify(got.screen)) {
        c.screens += 1;
        failures.push(what + ": screen\n  native: " + JSON.stringify(screen) + "\n  page:   " + JSON.stringify(got.screen));
    }
    if (JSON.stringify(run.files) !== JSON.stringify(got.files)) {
        c.files += 1;
        failures.push(what + ": files " + JSON.stringify(Object.keys(run.files)) + " / " + JSON.stringify(Object.keys(got.files)));
    }
    if (run.status !== status(got.end)) {
        c.codes += 1;
        failures.push(what + ": status " + run.status + " / " + status(got.end));
    }
    if (run.bytes !== got.bytes) {
        c.bytes += 1;
        counted.push(what + ": byte streams differ (keys " + JSON.stringify(run.keys) + ")");
    }
}

async function main() {
    // A page that stops answering fails the test within a minute.
    const browser = await launch(npm, {background: true, protocolTimeout: 60000});
    const byteNotes = [];
    try {
        // The runs of each program shared out over `jobs` pages.
        const work = [];
        for (const p of programs) {
            const mine = native.filter((r) => r.program === p);
            const share = Math.max(1, Math.ceil(mine.length / jobs));
            for (let i = 0; i < mine.length; i += share) work.push({program: p, runs: mine.slice(i, i + share)});
        }
        let next = 0;
        async function worker() {
            const page = await browser.newPage();
            page.on("pageerror", (e) => failures.push("page error: " + e.message));
            while (next < work.length) {
                const part = work[next++];
                await page.goto("file://" + path.join(pages, part.program + ".html"));
                let first = true;
                for (const run of part.runs) {
                    if (process.env.SARNIC_TRACE) console.log("run", run.program, run.index, JSON.stringify(run.keys));
                    await compare(run, await typeRun(page, run.keys, first), byteNotes);
                    first = false;
                }
            }
            await page.close();
        }
        await Promise.all(Array.from({length: jobs}, worker));
        await extras(browser);
    } finally {
        await browser.close();
    }
    for (const p of programs) {
        const c = counts[p];
        console.log(`${p}: ${c.sets} answer sets and ${c.scenarios} Ctrl-C scenarios; differences: ` +
                    `${c.screens} screens, ${c.files} files, ${c.codes} exit codes, ${c.bytes} byte streams`);
    }
    for (const note of byteNotes.slice(0, 10)) console.log("  " + note);
    for (const f of failures) console.log("FAILED " + f);
    process.exitCode = failures.length ? 1 : 0;
}

// A resize while a question waits and while the final wait does, a file
// downloaded through the browser, and a screenshot of each program.
async function extras(browser) {
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "sarnic-downloads-"));
    for (const p of programs) {
        const page = await browser.newPage();
        page.on("pageerror", (e) => failures.push("page error: " + e.message));
        const answers = p === "sarnic3" ? ["50", "4", "e.txt"] : p === "sarnic4" ? ["30", "4", "10", "e.txt"] : ["50", "4", "20", "e.txt"];
        await page.goto("file://" + path.join(pages, p + ".html"));
        await page.evaluate(() => window.sarnicPage.ready());
        // A smaller window at the first question: the terminal follows it.
        await page.setViewport({width: 500, height: 300});
        await page.waitForFunction(() => window.sarnicPage.term.cols < 80, {timeout: 5000}).catch(() => {});
        await page.evaluate(() => window.sarnicPage.ready());
        const small = await page.evaluate(() => [window.sarnicPage.term.cols, window.sarnicPage.term.rows]);
        if (small[0] >= 80) failures.push(p + ": the terminal kept " + small + " in a smaller window");
        await page.setViewport({width: 1000, height: 760});
        await page.evaluate(() => window.sarnicPage.resize(25, 80));
        for (const a of answers) {
            await page.keyboard.type(a);
            await page.keyboard.press("Enter");
            await page.evaluate(() => window.sarnicPage.ready());
        }
        // What a person sees once the digits are out.
        await page.evaluate(() => new Promise((resolve) => window.sarnicPage.term.write("", resolve)));
        await page.screenshot({path: path.join(out, p + ".png")});
        if (p === "sarnic2" || p === "sarnic4") {
            // At the final wait: a resize redraws, and the wait goes on.
            await page.evaluate(() => window.sarnicPage.resize(30, 100));
            await page.evaluate(() => window.sarnicPage.ready());
            if (await page.evaluate(() => window.sarnicPage.state) !== "running")
                failures.push(p + ": a resize at the final wait ended the run");
            await page.evaluate(() => window.sarnicPage.resize(25, 80));
            await page.evaluate(() => window.sarnicPage.ready());
            await page.keyboard.press("Enter");
        }
        const end = await page.evaluate(() => window.sarnicPage.ended());
        if (end.code !== 0) failures.push(p + ": after the resizes the run ended with " + JSON.stringify(end));
        // The file as the browser saves it.
        const cdp = await page.createCDPSession();
        await cdp.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: downloads});
        const offered = await page.evaluate(() => window.sarnicPage.files());
        const name = Object.keys(offered)[0];
        await click(page, "#files a");
        const saved = path.join(downloads, name || "none");
        for (let i = 0; i < 500 && !fs.existsSync(saved); ++i) await new Promise((r) => setTimeout(r, 10));
        const bytes = fs.existsSync(saved) ? fs.readFileSync(saved).toString("base64") : null;
        if (!name || bytes !== offered[name])
            failures.push(p + ": the downloaded " + name + " is not the file offered (" + (bytes === null ? "none saved" : "other bytes") + ")");
        fs.rmSync(saved, {force: true});
        await page.close();
    }
    fs.rmSync(downloads, {recursive: true, force: true});
    // Without WebAssembly: one sentence saying what is needed.
    const bare = await browser.newPage();
    await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await bare.goto("file://" + path.join(pages, "sarnic1.html"));
    const needs = await bare.evaluate(() => document.getElementById("needs").hidden ? "" : document.getElementById("needs").textContent);
    if (!/needs WebAssembly/.test(needs)) failures.push("without WebAssembly the page says: " + JSON.stringify(needs));
    await bare.close();
}

main().catch((e) => { console.error(e); process.exitCode = 1; });
