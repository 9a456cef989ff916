// The page of one program: an 80 x 25 terminal on the terminal driver, a run
// of the program on it, the line that tells how the run ended, the output
// file offered for download, and a button that starts the program again.
// window.sarnicPage lets a test see what a person sees.
"use strict";
(function () {
    var program = document.body.getAttribute("data-program");
    var status = document.getElementById("status");
    var files = document.getElementById("files");
    var again = document.getElementById("again");
    var holder = document.getElementById("screen");

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        document.getElementById("needs").hidden = false;
        return;
    }
    document.getElementById("page").hidden = false;

    var term = new Terminal({cols: 80, rows: 25, fontSize: 16, scrollback: 0, cursorBlink: true,
                             fontFamily: "'DejaVu Sans Mono', 'Liberation Mono', monospace"});
    var fit = new FitAddon.FitAddon();
    term.loadAddon(fit);
    term.open(holder);

    var page = {program: program, runs: 0, state: "starting", end: null, written: []};
    window.sarnicPage = page;
    page.term = term;
    var driver = null;

    var encoder = new TextEncoder();
    // When the last key came and when the program last waited for one (or
    // ended): the time a run took, for the benchmarks.
    term.onData(function (text) {
        page.keyAt = performance.now();
        if (driver) driver.keys(encoder.encode(text));
    });
    term.onBinary(function (text) {
        if (!driver) return;
        var bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
        driver.keys(bytes);
    });
    term.onResize(function (size) { if (driver) driver.resize(size.rows, size.cols); });
    // The window's size changes the terminal's, as far as the page allows.
    window.addEventListener("resize", function () { fit.fit(); });

    function signalName(n) { return {2: "SIGINT", 3: "SIGQUIT", 15: "SIGTERM"}[n] || "signal " + n; }

    function describe(end) {
        if (end.fault) return "The program failed in the page: " + end.fault;
        if (end.signal) return "The run was ended by " + signalName(end.signal) + " (Ctrl-C ends it as on a terminal): exit code " + end.code + ".";
        return "The run ended with exit code " + end.code + ".";
    }

    function offerFiles(module) {
        files.textContent = "";
        var dir = module.FS.cwd();
        module.FS.readdir(dir).forEach(function (name) {
            if (name === "." || name === "..") return;
            var path = dir + "/" + name;
            if (!module.FS.isFile(module.FS.stat(path).mode)) return;
            var bytes = module.FS.readFile(path);
            var link = document.createElement("a");
            link.href = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
            link.download = name;
            link.textContent = "Download " + name + " (" + bytes.length + " bytes, CP866 text with CR LF line ends)";
            link.className = "file";
            var item = document.createElement("li");
            item.appendChild(link);
            files.appendChild(item);
        });
    }

    function start() {
        again.disabled = true;
        files.textContent = "";
        status.textContent = "The program is running: answer its questions in the terminal.";
        term.reset();
        term.focus();
        page.runs += 1;
        page.state = "running";
        page.end = null;
        page.written = [];
        var module = null;
        var run = page.runs;
        // The terminal reads UTF-8; a character may come in two writes.
        var decoder = new TextDecoder("utf-8");
        driver = new SarnicTerminalDriver({
            rows: term.rows, cols: term.cols,
            screen: function (bytes) { page.written.push(bytes); term.write(decoder.decode(bytes, {stream: true})); },
            signal: function (n) { return module ? module.sarnicSignal(n) : true; },
        });
        var settings = {
            sarnicTerminal: driver,
            arguments: [],
            print: function () {}, printErr: function () {},
            onRunEnd: function (end) {
                if (run !== page.runs) return;
                page.waitAt = performance.now();
                driver = null;
                term.write("", function () {
                    page.end = end;
                    page.state = "ended";
                    status.textContent = describe(end);
                    if (module) offerFiles(module);
                    again.disabled = false;
                    again.focus();
                });
            },
        };
        var wait = driver.wait.bind(driver);
        driver.wait = function (waiter) {
            page.waitAt = performance.now();
            if (page.firstWaitAt === undefined) page.firstWaitAt = page.waitAt;
            wait(waiter);
        };
        module = settings;
        SarnicProgram(settings);
    }

    again.addEventListener("click", start);
    page.start = start;
    page.screen = function () {
        var buffer = term.buffer.active, rows = [];
        for (var y = 0; y < term.rows; ++y) {
            var line = buffer.getLine(buffer.viewportY + y), text = "";
            for (var x = 0; x < term.cols; ++x) {
                var cell = line.getCell(x);
                if (cell && cell.getWidth() > 0) text += cell.getChars() || " ";
            }
            rows.push(text.replace(/ +$/, ""));
        }
        return rows;
    };
    page.bytes = function () {
        var total = 0;
        page.written.forEach(function (b) { total += b.length; });
        var all = new Uint8Array(total), at = 0;
        page.written.forEach(function (b) { all.set(b, at); at += b.length; });
        return Array.from(all);
    };
    page.resize = function (rows, cols) { term.resize(cols, rows); };
    // Resolves once the program waits for a key, with no time limit and
    // every key typed taken, or has ended.
    page.ready = function () {
        return new Promise(function (resolve) {
            (function look() {
                var waiting = driver && driver.waiters.some(function (w) { return !w.timed; });
                if (page.state === "ended" || (waiting && !driver.readable()))
                    return resolve(page.state);
                setTimeout(look, 0);
            })();
        });
    };
    page.ended = function () {
        return new Promise(function (resolve) {
            (function look() {
                if (page.state === "ended") return resolve(page.end);
                setTimeout(look, 0);
            })();
        });
    };
    // The files offered, by name, as base64 of the bytes behind each link.
    page.files = async function () {
        var found = {};
        for (var link of document.querySelectorAll("#files a")) {
            var bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
            var binary = "";
            for (var i = 0; i < bytes.length; ++i) binary += String.fromCharCode(bytes[i]);
            found[link.download] = btoa(binary);
        }
        return found;
    };
    start();
})();
