// The page of one program: a terminal on the terminal driver that fits the
// window (80 x 25 cells at a legible size, fewer only below it), a run of
// the program on it, a text copy of the screen for screen readers, the line
// that tells how the run ended, the output file offered for download, the
// run's controls (Stop, Start again, Copy the digits, Full screen), on a
// touch device the keys a phone keyboard lacks, and the guide's button that
// types the example answers. window.sarnicPage lets a test see what a
// person sees.
"use strict";
(function () {
    var COLS = 80, ROWS = 25;
    // The font's size in CSS pixels: the smallest that stays legible, below
    // which the terminal has fewer cells, and the largest it grows to.
    var LEGIBLE_FONT = 12, LARGEST_FONT = 24;
    var LEAVE_KEY = "F2";  // no program gives it a meaning: it leaves the terminal
    var SIGTERM = 15;

    var program = document.body.getAttribute("data-program");
    var status = document.getElementById("status");
    var files = document.getElementById("files");
    var stop = document.getElementById("stop");
    var again = document.getElementById("again");
    var copy = document.getElementById("copy");
    var full = document.getElementById("full");
    var run = document.getElementById("run");
    var holder = document.getElementById("screen");
    var screenText = document.querySelector("#screen-text pre");
    var said = document.getElementById("said");
    var keys = document.getElementById("keys");
    var example = document.getElementById("example");

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        document.getElementById("needs").hidden = false;
        return;
    }
    document.getElementById("page").hidden = false;

    var FONT = "'DejaVu Sans Mono', 'Liberation Mono', monospace";
    // The font's size that lets 80 x 25 cells fill the room, from one
    // measure of the font, so that the terminal is drawn once at the size
    // it keeps (fitTerminal then corrects what rounding leaves).
    function firstFont() {
        var probe = document.createElement("span");
        probe.style.cssText = "position:absolute;visibility:hidden;white-space:pre;line-height:normal;font:100px " + FONT;
        probe.textContent = "WWWWWWWWWW";
        holder.appendChild(probe);
        var box = probe.getBoundingClientRect();
        probe.remove();
        var room = roomForTerminal();
        var size = Math.floor(100 * Math.min(room.width / (COLS * box.width / 10), room.height / (ROWS * box.height)));
        return Math.max(LEGIBLE_FONT, Math.min(LARGEST_FONT, size || 16));
    }
    // The room the terminal has: the page's width, and most of the window's
    // height, or in full screen what the controls leave of it.
    function roomForTerminal() {
        var controls = document.fullscreenElement ? run.scrollHeight - holder.offsetHeight : 0;
        return {width: holder.clientWidth - 8,
                height: (document.fullscreenElement ? window.innerHeight - controls : window.innerHeight * 0.9) - 8};
    }

    var term = new Terminal({cols: COLS, rows: ROWS, fontSize: firstFont(), scrollback: 1000, cursorBlink: true,
                             fontFamily: FONT});

    var page = {program: program, runs: 0, state: "starting", end: null, written: []};
    window.sarnicPage = page;
    page.term = term;
    var driver = null;

    // The terminal's size for the room it has: the font as large as lets 80
    // x 25 cells fit (at most LARGEST_FONT), and fewer cells only where even
    // LEGIBLE_FONT does not fit them.
    function cell() { return term._core._renderService.dimensions.css.cell; }
    function setFont(size) { if (term.options.fontSize !== size) term.options.fontSize = size; }
    function fitTerminal() {
        var room = roomForTerminal(), width = room.width, height = room.height;
        var now = cell();
        if (!now.width || !now.height || width <= 0 || height <= 0) return;
        var scale = Math.min(width / (COLS * now.width), height / (ROWS * now.height));
        var size = Math.max(LEGIBLE_FONT, Math.min(LARGEST_FONT, Math.floor(term.options.fontSize * scale)));
        setFont(size);
        while (size > LEGIBLE_FONT && (COLS * cell().width > width || ROWS * cell().height > height)) setFont(--size);
        var cols = Math.max(20, Math.min(COLS, Math.floor(width / cell().width)));
        var rows = Math.max(5, Math.min(ROWS, Math.floor(height / cell().height)));
        if (cols !== term.cols || rows !== term.rows) term.resize(cols, rows);
    }
    window.addEventListener("resize", fitTerminal);
    document.addEventListener("fullscreenchange", fitTerminal);

    // The screen as text, for screen readers (the widget's own rows are
    // hidden from them), and the line the cursor is on each time the
    // program waits for a key, said aloud: the question.
    var textQueued = false, saidRow = -1;
    function rowText(y) {
        var line = term.buffer.active.getLine(y);
        return line ? line.translateToString(true) : "";
    }
    function updateText() {
        textQueued = false;
        var buffer = term.buffer.active, rows = [];
        for (var y = 0; y < term.rows; ++y) rows.push(rowText(buffer.viewportY + y));
        screenText.textContent = rows.join("\n").replace(/\s+$/, "");
    }
    function queueText() {
        if (textQueued) return;
        textQueued = true;
        setTimeout(updateText, 0);
    }
    term.onWriteParsed(queueText);
    term.onResize(queueText);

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

    // The leave key: focus goes to the first control after the terminal that takes it.
    term.attachCustomKeyEventHandler(function (event) {
        if (event.key !== LEAVE_KEY) return true;
        if (event.type === "keydown") {
            event.preventDefault();
            var after = Array.prototype.filter.call(run.querySelectorAll("button, a[href]"), function (e) {
                return !e.disabled && !e.closest("[hidden]");
            });
            if (after.length) after[0].focus();
        }
        return false;
    });

    // The keys a phone keyboard lacks, on a touch device: typed as the
    // terminal's own keys are, focus left in the terminal.
    var touchKeys = [["Enter", "\r"], ["Backspace", "\x7f"], ["Esc", "\x1b"], ["Left", "\x1b[D"], ["Right", "\x1b[C"],
                     ["Up", "\x1b[A"], ["Down", "\x1b[B"], ["Insert", "\x1b[2~"], ["Delete", "\x1b[3~"],
                     ["Ctrl-C", "\x03"], ["Ctrl-D", "\x04"]];
    touchKeys.forEach(function (key) {
        var button = document.createElement("button");
        button.textContent = key[0];
        button.addEventListener("pointerdown", function (event) { event.preventDefault(); });
        button.addEventListener("click", function () {
            // The arrows as the widget sends them in the cursor keys' mode the program set.
            var bytes = term.modes.applicationCursorKeysMode ? key[1].replace(/^\x1b\[([A-D])$/, "\x1bO$1") : key[1];
            term.input(bytes, true);
            term.focus();
        });
        keys.appendChild(button);
    });
    var touch = (window.matchMedia && window.matchMedia("(pointer: coarse)").matches) || navigator.maxTouchPoints > 0;
    keys.hidden = !touch;

    function signalName(n) { return {2: "SIGINT", 3: "SIGQUIT", 15: "SIGTERM"}[n] || "signal " + n; }

    function describe(end) {
        if (end.fault) return "The program failed in the page: " + end.fault;
        if (end.signal === SIGTERM) return "The run was stopped (SIGTERM, as Stop sends it): exit code " + end.code + ".";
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

    function ended(end, module) {
        page.end = end;
        page.state = "ended";
        stop.disabled = true;
        // Keys do nothing now, under no cursor, until the run is started again.
        term.options.disableStdin = true;
        term.options.cursorBlink = false;
        term.write("\x1b[?25l");
        status.textContent = describe(end) + " Choose \"Start again\" for a new run.";
        if (module) offerFiles(module);
    }

    function start() {
        files.textContent = "";
        status.textContent = "The program is running: answer its questions in the terminal.";
        term.reset();
        term.options.disableStdin = false;
        term.options.cursorBlink = true;
        if (term.element) {
            fitTerminal();
            term.focus();
        }
        page.runs += 1;
        saidRow = -1;
        page.state = "running";
        page.end = null;
        page.written = [];
        stop.disabled = false;
        var module = null;
        var thisRun = page.runs;
        // The terminal reads UTF-8; a character may come in two writes.
        var decoder = new TextDecoder("utf-8");
        var mine = new SarnicTerminalDriver({
            rows: term.rows, cols: term.cols, held: true,
            screen: function (bytes) {
                if (thisRun !== page.runs) return;
                page.written.push(bytes);
                term.write(decoder.decode(bytes, {stream: true}));
            },
            signal: function (n) { return module.sarnicSignal(n); },
        });
        driver = mine;
        var settings = {
            sarnicTerminal: mine,
            arguments: [],
            print: function () {}, printErr: function () {},
            onRunEnd: function (end) {
                if (thisRun !== page.runs) return;
                page.waitAt = performance.now();
                driver = null;
                term.write("", function () { if (thisRun === page.runs) ended(end, module); });
            },
        };
        var wait = mine.wait.bind(mine);
        mine.wait = function (waiter) {
            page.waitAt = performance.now();
            if (page.firstWaitAt === undefined) page.firstWaitAt = page.waitAt;
            wait(waiter);
            // Said once a row: a question, not each key typed into its answer.
            if (thisRun === page.runs)
                term.write("", function () {
                    var row = term.buffer.active.baseY + term.buffer.active.cursorY;
                    if (row === saidRow) return;
                    saidRow = row;
                    said.textContent = rowText(row).trim();
                });
        };
        module = settings;
        SarnicProgram(settings);
    }

    again.addEventListener("click", start);
    stop.addEventListener("click", function () {
        if (driver) driver.raise(SIGTERM);
        term.focus();
    });
    full.addEventListener("click", function () {
        if (document.fullscreenElement) document.exitFullscreen();
        else if (run.requestFullscreen) run.requestFullscreen();
        term.focus();
    });

    // The digit lines of the run, as the terminal shows them (those that
    // scrolled off the top included): the rows that hold digits only.
    page.digits = function () {
        var buffer = term.buffer.active, lines = [];
        for (var y = 0; y < buffer.length; ++y) {
            var text = rowText(y);
            if (/^ *[0-9]+$/.test(text)) lines.push(text);
        }
        return lines.join("\n") + (lines.length ? "\n" : "");
    };
    copy.addEventListener("click", function () {
        var text = page.digits();
        var lines = text ? text.split("\n").length - 1 : 0;
        function copied() { status.textContent = "Copied " + lines + " digit line" + (lines === 1 ? "" : "s") + "."; }
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text).then(copied, function () { copyByHand(text) && copied(); });
        } else if (copyByHand(text)) {
            copied();
        }
    });
    function copyByHand(text) {
        var area = document.createElement("textarea");
        area.value = text;
        document.body.appendChild(area);
        area.select();
        var done = document.execCommand("copy");
        area.remove();
        return done;
    }

    // The guide's example: each answer typed once the program waits for it.
    page.typeAnswers = async function (answers) {
        for (var i = 0; i < answers.length; ++i) {
            if (await page.ready() === "ended") return;
            term.input(answers[i] + "\r", true);
        }
    };
    if (example) example.addEventListener("click", function () {
        term.focus();
        page.typeAnswers(JSON.parse(example.getAttribute("data-answers")));
    });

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
    // Resolves once the program waits for a key, with no time limit, every
    // key typed taken and no signal held, or has ended.
    page.ready = function () {
        return new Promise(function (resolve) {
            (function look() {
                var waiting = driver && driver.waiters.some(function (w) { return !w.timed; });
                if (page.state === "ended" || (waiting && !driver.readable() && !driver.signalsPending()))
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
    // The first run starts before the terminal is drawn: the program's
    // compilation goes on meanwhile, and the size the drawn terminal fits
    // to is the one the program reads.
    start();
    term.open(holder);
    fitTerminal();
    term.focus();
})();
