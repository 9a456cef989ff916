// The pages for every visitor, in headless Chromium:
//   node visitors_test.js NPM_DIR PAGES_DIR [--loads N]
// - phones: each page opened under device emulation at 390 x 844 and
//   375 x 667 (touch, device scale 3) N times each (25 unless told), with
//   resizes during the load: the first question shows every time, focus in
//   the terminal, the touch keys there; sarnic1's "no file" by the Ctrl-D key;
// - the window's widths 1920, 1024, 700, 375, 1024, 1920 in a row: the
//   terminal's sizes docs/web.md states, centred, no sideways scrolling, and
//   sarnic2's window drawn again once 80 x 25 fits;
// - screen readers: the accessibility tree holds the first question, in a
//   region marked Russian, said in a live region, and at the end the digit
//   lines and the status;
// - keyboard only: from the first question to the download link and back
//   to a new run without the mouse;
// - the controls: Full screen, Stop, Start again during a run, the
//   example's button, Copy the digits, keys after the end; the page with
//   scripts off; over http, and everywhere, no request outside the page's
//   file.
// Exits 1 on any failure.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const {launch, click} = require("./browser.js");

const [npm, pages] = process.argv.slice(2).map((p) => path.resolve(p));
const loads = process.argv.includes("--loads") ? Number(process.argv[process.argv.indexOf("--loads") + 1]) : 25;
const programs = ["sarnic1", "sarnic2", "sarnic3", "sarnic4"];
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
const url = (program) => "file://" + path.join(pages, program + ".html");

// A tab that fails the test on a script error or a request for anything
// but the page itself and what it holds.
async function tab(browser, name) {
    const page = await browser.newPage();
    page.on("pageerror", (e) => failures.push(name + ": page error: " + e.message));
    page.on("request", (r) => {
        if (!/^(data|blob):/.test(r.url()) && r.url() !== page.sarnicUrl) failures.push(name + ": a request for " + r.url());
    });
    return page;
}
async function open(page, address) {
    page.sarnicUrl = address;
    await page.goto(address);
}

const state = (page) => page.evaluate(() => window.sarnicPage.state);
const ready = (page) => page.evaluate(() => window.sarnicPage.ready());
// The screen once the terminal has taken every byte written to it.
const screen = (page) => page.evaluate(() => new Promise((resolve) =>
    window.sarnicPage.term.write("", () => resolve(window.sarnicPage.screen()))));
const focused = (page) => page.evaluate(() => {
    const e = document.activeElement;
    return e.classList.contains("xterm-helper-textarea") ? "terminal" : e.id || e.className || e.tagName;
});
// The first question, as the guide gives it, and the example's answers.
const question = (page) => page.$eval("#guide dt", (e) => e.textContent);
const example = (page) => page.$eval("#example", (e) => JSON.parse(e.getAttribute("data-answers")));
// The screen holds a text, wherever its rows wrap it.
const holds = (rows, text) => rows.join("").replace(/\s/g, "").includes(text.replace(/\s/g, ""));

async function typeLine(page, text) {
    await page.keyboard.type(text);
    await page.keyboard.press("Enter");
    return ready(page);
}
async function finish(page) {
    // sarnic2 and sarnic4 wait for a key at the end.
    if (await state(page) !== "ended") await page.keyboard.press("Enter");
    return page.evaluate(() => window.sarnicPage.ended());
}

async function phones(browser) {
    const devices = [[390, 844], [375, 667]];
    await Promise.all(programs.map(async (p) => {
        const page = await tab(browser, p + " on a phone");
        // A resize signal the moment the page's script has run, before the
        // program is there, and the window's own resize.
        await page.evaluateOnNewDocument(() => document.addEventListener("DOMContentLoaded", () => {
            if (!window.sarnicPage) return;  // the tab's first, empty document
            window.sarnicPage.resize(20, 60);
            window.dispatchEvent(new Event("resize"));
            window.sarnicResizedAtLoad = true;
        }));
        let shown = 0;
        for (const [width, height] of devices) {
            const device = {width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
            for (let i = 0; i < loads; ++i) {
                await page.setViewport(device);
                page.sarnicUrl = url(p);
                const loading = page.goto(url(p));
                await page.setViewport({...device, width: width - 30});
                await page.setViewport(device);
                await loading;
                const end = await ready(page) === "ended" ? await page.evaluate(() => window.sarnicPage.end) : null;
                const rows = await screen(page);
                check(await page.evaluate(() => window.sarnicResizedAtLoad), `${p}: no resize during load ${i + 1}`);
                if (!end && holds(rows, await question(page))) shown += 1;
                else failures.push(`${p} at ${width} x ${height}, load ${i + 1}: ` + JSON.stringify(end || rows.slice(0, 3)));
            }
        }
        check(shown === devices.length * loads, `${p}: the first question showed at ${shown} of ${devices.length * loads} loads`);
        check(await focused(page) === "terminal", `${p}: on a phone focus is at ${await focused(page)}, not the terminal`);
        check(await page.$eval("#keys", (e) => !e.hidden), `${p}: no touch keys on a touch device`);
        if (p === "sarnic1") {
            // No file, with the key a phone keyboard lacks.
            for (const answer of ["50", "4", "20"]) await typeLine(page, answer);
            await click(page, "#keys button:last-child");
            const end = await page.evaluate(() => window.sarnicPage.ended());
            const files = await page.$$eval("#files a", (links) => links.length);
            check(end.code === 0 && files === 0, `sarnic1: Ctrl-D on the touch key gave ${JSON.stringify(end)} and ${files} files`);
        }
        await page.close();
    }));
}

// The window's widths and the terminal's sizes; docs/web.md states them.
const sizes = [[1920, 1080, 80, 25], [1024, 768, 80, 25], [700, 900, 80, 25], [375, 667, 46, 25],
               [1024, 768, 80, 25], [1920, 1080, 80, 25]];
async function windowSizes(browser) {
    const page = await tab(browser, "sarnic2 in a window");
    await page.setViewport({width: 1920, height: 1080});
    await open(page, url("sarnic2"));
    await ready(page);
    for (const answer of await example(page)) await typeLine(page, answer);
    const drawn = await screen(page);
    for (const [width, height, cols, rows] of sizes) {
        await page.setViewport({width, height});
        const got = await page.waitForFunction((c, r) => window.sarnicPage.term.cols === c && window.sarnicPage.term.rows === r,
                                               {timeout: 5000}, cols, rows).then(() => true, () => false);
        await ready(page);
        const at = await page.evaluate(() => {
            const box = document.querySelector("#screen .xterm-screen").getBoundingClientRect();
            const room = document.getElementById("screen").getBoundingClientRect();
            return {cols: window.sarnicPage.term.cols, rows: window.sarnicPage.term.rows, wide: document.documentElement.scrollWidth,
                    window: window.innerWidth, off: Math.abs((box.left - room.left) - (room.right - box.right))};
        });
        check(got, `at ${width} x ${height} the terminal is ${at.cols} x ${at.rows}, not ${cols} x ${rows}`);
        check(at.wide <= at.window, `at ${width} x ${height} the page is ${at.wide} px wide in ${at.window}`);
        check(at.off <= 2, `at ${width} x ${height} the terminal is ${at.off} px off the centre`);
    }
    const redrawn = await screen(page);
    check(JSON.stringify(redrawn) === JSON.stringify(drawn), "sarnic2's window was not drawn again at 80 x 25: " + JSON.stringify(redrawn.slice(0, 8)) + " after " + JSON.stringify(drawn.slice(0, 8)));
    check((await finish(page)).code === 0, "sarnic2 did not end with 0 after the resizes");
    await page.close();
}

async function accessibilityTree(page) {
    const cdp = await page.createCDPSession();
    const {nodes} = await cdp.send("Accessibility.getFullAXTree");
    await cdp.detach();
    return nodes;
}
const named = (nodes, text) => nodes.some((n) => n.name && typeof n.name.value === "string" && n.name.value.includes(text));

async function screenReaders(browser) {
    for (const p of programs) {
        const page = await tab(browser, p + " read aloud");
        await page.setViewport({width: 1280, height: 900});
        await open(page, url(p));
        await ready(page);
        const asked = (await question(page)).trim();
        // The tree is read once the text copy has caught up with the screen.
        await page.waitForFunction((q) => document.querySelector("#screen-text pre").textContent.includes(q), {timeout: 5000}, asked)
            .catch(() => {});
        check(named(await accessibilityTree(page), asked), `${p}: the accessibility tree lacks the first question`);
        check(await page.waitForFunction((q) => document.getElementById("said").textContent.startsWith(q), {timeout: 5000}, asked)
            .then(() => true, () => false), `${p}: the first question is not said in the live region`);
        check(await page.$eval("#screen-text", (e) => e.closest("[lang]").lang) === "ru", `${p}: the terminal's text is not marked Russian`);
        check(await page.$eval("#status", (e) => e.getAttribute("role") === "status" && e.getAttribute("aria-live") === "polite"),
              `${p}: the status line is not a polite live region`);
        await page.evaluate((answers) => window.sarnicPage.typeAnswers(answers), await example(page));
        await ready(page);
        await screen(page);
        const digits = (await page.evaluate(() => window.sarnicPage.digits())).split("\n").filter((l) => l).map((l) => l.trim());
        check(digits.length > 0, `${p}: no digit lines after the example's answers`);
        await page.waitForFunction((d) => document.querySelector("#screen-text pre").textContent.includes(d), {timeout: 5000}, digits[digits.length - 1])
            .catch(() => {});
        const tree = await accessibilityTree(page);
        for (const line of digits) check(named(tree, line), `${p}: the accessibility tree lacks the digit line ${line}`);
        await finish(page);
        check(named(await accessibilityTree(page), "exit code 0"), `${p}: the end of the run is not in the status line`);
        await page.close();
    }
}

async function keyboardOnly(browser) {
    const page = await tab(browser, "sarnic1 by keyboard");
    await page.setViewport({width: 1280, height: 900});
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "sarnic-downloads-"));
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: downloads});
    await open(page, url("sarnic1"));
    await ready(page);
    check(await focused(page) === "terminal", "at open focus is at " + await focused(page));
    // Out of the terminal during the run, and back.
    await page.keyboard.press("F2");
    check(await focused(page) === "stop", "F2 at a question went to " + await focused(page));
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    check(await focused(page) === "terminal", "Shift-Tab from Stop went to " + await focused(page));
    for (const answer of ["50", "4", "20", "e.txt"]) await typeLine(page, answer);
    await page.evaluate(() => window.sarnicPage.ended());
    await page.keyboard.press("F2");
    check(await focused(page) === "file", "F2 after the end went to " + await focused(page));
    await page.keyboard.press("Enter");
    const saved = path.join(downloads, "e.txt");
    for (let i = 0; i < 500 && !fs.existsSync(saved); ++i) await new Promise((r) => setTimeout(r, 10));
    check(fs.existsSync(saved) && fs.readFileSync(saved, "latin1").startsWith("71828182845904523536\r\n"),
          "Enter on the download link saved no e.txt with the digits");
    await page.keyboard.press("Tab");
    check(await focused(page) === "again", "Tab from the link went to " + await focused(page));
    await page.keyboard.press("Enter");
    await ready(page);
    check(await focused(page) === "terminal" && await page.evaluate(() => window.sarnicPage.runs) === 2,
          "Start again by keyboard left focus at " + await focused(page));
    await page.close();
    fs.rmSync(downloads, {recursive: true, force: true});
}

async function controls(browser) {
    const page = await tab(browser, "the controls");
    await page.setViewport({width: 1280, height: 900});
    await open(page, url("sarnic1"));
    await ready(page);
    // Full screen: the terminal and its controls fill the screen, 80 x 25.
    await click(page, "#full");
    const whole = await page.waitForFunction(() => document.fullscreenElement && window.sarnicPage.term.rows === 25 &&
        document.getElementById("run").scrollHeight <= window.innerHeight, {timeout: 5000}).then(() => true, () => false);
    check(whole && await focused(page) === "terminal", "full screen: " + JSON.stringify(await page.evaluate(() => [
        !!document.fullscreenElement, window.sarnicPage.term.cols, window.sarnicPage.term.rows,
        document.getElementById("run").scrollHeight, window.innerHeight])));
    await click(page, "#full");
    await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000}).catch(() => {});
    // Stop at a question: the run ends as a TERM ends it.
    await page.keyboard.type("5");
    await click(page, "#stop");
    const stopped = await page.evaluate(() => window.sarnicPage.ended());
    const said = await page.$eval("#status", (e) => e.textContent);
    check(stopped.signal === 15 && said.includes("exit code " + stopped.code), `Stop gave ${JSON.stringify(stopped)}: ${said}`);
    check(await focused(page) === "terminal", "after Stop focus is at " + await focused(page));
    // Keys after the end do nothing.
    const bytes = (await page.evaluate(() => window.sarnicPage.bytes())).length;
    await page.keyboard.type("7");
    await page.keyboard.press("Enter");
    check(await state(page) === "ended" && (await page.evaluate(() => window.sarnicPage.bytes())).length === bytes &&
          await page.evaluate(() => window.sarnicPage.runs) === 1, "keys after the end reached the page's run");
    // Start again during a run, then the example's answers by its button.
    await click(page, "#again");
    await ready(page);
    await page.keyboard.type("12");
    await click(page, "#again");
    await ready(page);
    const fresh = await screen(page);
    check(holds(fresh, await question(page)) && !holds(fresh, "12"), "Start again during a run: " + JSON.stringify(fresh.slice(0, 2)));
    await click(page, "#example");
    const end = await page.evaluate(() => window.sarnicPage.ended());
    const files = await page.evaluate(() => window.sarnicPage.files());
    check(end.code === 0 && files["e.txt"], `the example's button gave ${JSON.stringify(end)} and ${Object.keys(files)}`);
    // The digit lines copied are the file's.
    const digits = await page.evaluate(() => window.sarnicPage.digits());
    check(digits === Buffer.from(files["e.txt"] || "", "base64").toString("latin1").replace(/\r\n/g, "\n"),
          "the digits to copy are not the file's lines: " + JSON.stringify(digits));
    await click(page, "#copy");
    await page.waitForFunction(() => /^Copied/.test(document.getElementById("status").textContent), {timeout: 5000}).catch(() => {});
    check(await page.$eval("#status", (e) => e.textContent) === "Copied 3 digit lines.", "Copy the digits said " + await page.$eval("#status", (e) => e.textContent));
    await page.close();

    // With scripts off: the title, the description and the way to the index.
    const bare = await tab(browser, "scripts off");
    await bare.setJavaScriptEnabled(false);
    await open(bare, url("sarnic3"));
    const kept = await bare.evaluate(() => ({
        title: document.title, description: (document.querySelector("meta[name=description]") || {}).content || "",
        link: Array.from(document.querySelectorAll("a[href='index.html']")).some((a) => a.getBoundingClientRect().height > 0)}));
    check(/^sarnic3: /.test(kept.title) && /sarnic3/.test(kept.description) && kept.link, "with scripts off: " + JSON.stringify(kept));
    await bare.close();

    // Over http from 127.0.0.1: the page is the only request (no icon asked for).
    const server = http.createServer((request, response) => {
        const file = path.join(pages, path.basename(decodeURIComponent(new URL(request.url, "http://x").pathname)));
        if (!fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
        response.writeHead(200, {"Content-Type": "text/html; charset=utf-8"});
        response.end(fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const served = await tab(browser, "over http");
    await open(served, `http://127.0.0.1:${server.address().port}/sarnic4.html`);
    await ready(served);
    check(holds(await screen(served), await question(served)), "over http the first question is not shown");
    await served.close();
    server.close();
}

async function main() {
    const browser = await launch(npm, {background: true, protocolTimeout: 60000});
    try {
        for (const part of [phones, windowSizes, screenReaders, keyboardOnly, controls]) {
            const before = failures.length;
            await part(browser);
            console.log(`${part.name}: ${failures.length - before ? "FAILED" : "passed"}`);
        }
    } finally {
        await browser.close();
    }
    for (const f of failures) console.log("FAILED " + f);
    process.exitCode = failures.length ? 1 : 0;
}

main().catch((e) => { console.error(e); process.exitCode = 1; });
