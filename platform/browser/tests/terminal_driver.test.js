// The terminal driver of the browser against what a kernel's terminal does
// with the same keys: node --test terminal_driver.test.js
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const Driver = require("../terminal_driver.js");

const bytes = (text) => Array.from(Buffer.from(text, "utf8"));
const text = (array) => Buffer.from(array).toString("utf8");

// A driver with its screen and signals recorded; `goesOn` is what the
// program's handling says of a cut call.
function driver(goesOn = false, held = false) {
    const shown = [];
    const signals = [];
    const d = new Driver({rows: 25, cols: 80, held, screen: (b) => shown.push(...b),
                          signal: (n) => { signals.push(n); return goesOn; }});
    return {d, shown, signals, type: (t) => d.keys(Uint8Array.from(bytes(t)))};
}

function keyMode(d) {
    const m = d.getModes();
    m.lflag &= ~(Driver.ICANON | Driver.ECHO);
    m.lflag |= Driver.NOFLSH;
    m.iflag &= ~Driver.ICRNL;
    m.oflag &= ~Driver.OPOST;
    d.setModes(m, "now");
}

test("a canonical line is read only once Enter ends it, echoed with CR LF", () => {
    const {d, shown, type} = driver();
    type("50");
    assert.strictEqual(d.readable(), false);
    assert.strictEqual(d.read(100), null);
    type("\r");
    assert.strictEqual(d.readable(), true);
    assert.strictEqual(text(d.read(100)), "50\n");
    assert.strictEqual(text(shown), "50\r\n");
});

test("a long line is read in parts of the size asked for", () => {
    const {d, type} = driver();
    type("12345\r");
    assert.strictEqual(text(d.read(2)), "12");
    assert.strictEqual(text(d.read(100)), "345\n");
    assert.strictEqual(d.read(100), null);
});

test("erase, word erase and kill edit the line and its echo", () => {
    const cases = [
        // typed, line read, echo
        ["5x\x7f0\r", "50\n", "5x\b \b0\r\n"],
        ["дa\x7f\x7f\r", "\n", "дa\b \b\b \b\r\n"],   // one erase takes the whole UTF-8 character
        ["\x7f4\r", "4\n", "4\r\n"],                  // nothing to erase at the start
        ["ab cd\x17\r", "ab \n", "ab cd\b \b\b \b\r\n"],
        ["abc\x15e\r", "e\n", "abc\b \b\b \b\b \be\r\n"],
        ["\x01\x7f\r", "\n", "^A\b \b\b \b\r\n"],     // a control key echoed as two columns
    ];
    for (const [typed, line, echo] of cases) {
        const {d, shown, type} = driver();
        type(typed);
        assert.strictEqual(text(d.read(100)), line, JSON.stringify(typed));
        assert.strictEqual(text(shown), echo, JSON.stringify(typed));
    }
});

test("end of file: at the start of a line a read of nothing, after text the text without a line end", () => {
    const {d, type} = driver();
    type("ab\x04");
    assert.strictEqual(text(d.read(100)), "ab");
    type("\x04");
    assert.deepStrictEqual(Array.from(d.read(100)), []);
    assert.strictEqual(d.readable(), false);
});

test("Ctrl-C drops the line typed, echoes ^C and raises the interrupt", () => {
    const {d, shown, signals, type} = driver(false);
    const events = [];
    type("12");
    d.wait((event) => { events.push(event); return true; });
    type("\x03");
    assert.deepStrictEqual(signals, [Driver.SIGINT]);
    assert.deepStrictEqual(events, ["interrupted"]);
    assert.strictEqual(text(shown), "12^C");
    type("3\r");
    assert.strictEqual(text(d.read(100)), "3\n");
});

test("a signal whose handling restarts the call wakes the wait as input, and the wait goes on", () => {
    const {d, signals} = driver(true);
    const events = [];
    d.wait((event) => { events.push(event); return d.readable(); });
    d.resize(30, 100);
    assert.deepStrictEqual(signals, [Driver.SIGWINCH]);
    assert.deepStrictEqual(events, ["input"]);
    assert.deepStrictEqual(d.windowSize(), {rows: 30, cols: 100});
    d.resize(30, 100);  // the same size again is no resize
    assert.deepStrictEqual(signals, [Driver.SIGWINCH]);
    d.keys(Uint8Array.from([0x31, 0x0d]));
    assert.deepStrictEqual(events, ["input", "input"]);
});

test("before the program first waits, signals are held and then delivered once each; a resize is only the size it reads", async () => {
    const {d, signals, type} = driver(false, true);
    d.resize(40, 60);
    type("\x03");
    d.raise(Driver.SIGTERM);
    type("\x03");
    d.resize(25, 70);
    assert.deepStrictEqual(signals, []);
    assert.deepStrictEqual(d.windowSize(), {rows: 25, cols: 70});
    assert.strictEqual(d.signalsPending(), true);
    const events = [];
    d.wait((event) => { events.push(event); return true; });
    assert.deepStrictEqual(signals, []);  // not while the program is still on its way into the wait
    await new Promise((resolve) => setTimeout(resolve, 0));
    assert.deepStrictEqual(signals, [Driver.SIGINT, Driver.SIGTERM]);
    assert.deepStrictEqual(events, ["interrupted"]);
    assert.strictEqual(d.signalsPending(), false);
    d.resize(30, 80);  // after the first wait, at once
    assert.deepStrictEqual(signals, [Driver.SIGINT, Driver.SIGTERM, Driver.SIGWINCH]);
});

test("a line longer than a canonical read takes is echoed whole and read cut at 4095 bytes", () => {
    const {d, shown, type} = driver();
    type("7".repeat(10000) + "\r");
    assert.strictEqual(text(shown), "7".repeat(10000) + "\r\n");
    assert.strictEqual(text(d.read(20000)), "7".repeat(4095) + "\n");
});

test("key mode: bytes at once, no echo, CR kept, and Ctrl-C keeps what was typed (NOFLSH)", () => {
    const {d, shown, signals, type} = driver();
    keyMode(d);
    assert.strictEqual(d.readable(), false);
    type("a\r");
    assert.deepStrictEqual(Array.from(d.read(1)), [0x61]);
    type("\x03");
    assert.deepStrictEqual(signals, [Driver.SIGINT]);
    assert.deepStrictEqual(Array.from(d.read(10)), [0x0d]);
    assert.deepStrictEqual(shown, []);
});

test("the line being typed becomes raw input when canonical mode ends", () => {
    const {d, type} = driver();
    type("1\r2");
    keyMode(d);
    assert.strictEqual(text(d.read(10)), "1\n2");
});

test("a flush on setting the modes drops what was typed", () => {
    const {d, type} = driver();
    type("1\r");
    d.setModes(d.getModes(), "flush");
    assert.strictEqual(d.readable(), false);
});

test("output: a line feed goes out as CR LF under output processing, as written without it", () => {
    const {d, shown} = driver();
    d.write(Uint8Array.from(bytes("a\nb")));
    assert.strictEqual(text(shown), "a\r\nb");
    shown.length = 0;
    keyMode(d);
    d.write(Uint8Array.from(bytes("a\nb")));
    assert.strictEqual(text(shown), "a\nb");
});
