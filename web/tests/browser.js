// What the pages' tests and benchmarks share of driving headless Chromium
// (Debian's, through the pinned puppeteer-core): the browser started with a
// fresh profile, and a click at an element's middle.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");

// A browser with a profile of its own, removed when it closes. `background`:
// the pages share out the work side by side, none slowed as a tab behind.
async function launch(npm, {background = false, protocolTimeout} = {}) {
    const puppeteer = require(path.resolve(npm, "node_modules/puppeteer-core"));
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "sarnic-chromium-"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile];
    if (background)
        args.push("--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                  "--disable-backgrounding-occluded-windows");
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({executablePath: "/usr/bin/chromium", headless: true, args, protocolTimeout});
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// A click of the mouse at the middle of an element, brought into view first.
// Only the front tab is drawn, so the click asks no question of the drawing
// (puppeteer's own click waits until the element is seen drawn whole: in a
// tab behind, for good).
async function click(page, selector) {
    const at = await page.$eval(selector, (element) => {
        element.scrollIntoView({block: "center", inline: "center"});
        const box = element.getBoundingClientRect();
        return {x: box.left + box.width / 2, y: box.top + box.height / 2};
    });
    await page.mouse.click(at.x, at.y);
}

module.exports = {launch, click};
