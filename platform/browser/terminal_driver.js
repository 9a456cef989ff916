// The terminal driver of the browser: what a kernel's terminal line
// discipline does between the keyboard, the screen and a program. It keeps
// the modes the program sets (tcgetattr/tcsetattr), the window size, and in
// canonical mode the line being typed (echo, erase, kill, end of file, CR to
// LF); the keys that raise signals (interrupt, quit, suspend) flush what was
// typed and deliver their signal; on output a line feed becomes CR LF. The
// program's reads and polls wait on it: a key or a signal wakes them.
//
// It knows nothing of the page or of the compiled program: the screen is a
// function that takes bytes, a signal is a function that takes its number
// and says whether the call it cut short goes on (restarts) or fails.
//
// A driver made `held` keeps the signals raised before the program first
// waits for input (its instance may not even be there yet): each is
// delivered once, just after that first wait begins, and a resize meanwhile
// only changes the size the program reads when it starts.
"use strict";

var SarnicTerminalDriver = (function () {
    // The termios flags and indexes of Linux, which the programs are built against.
    var ISTRIP = 0x20, INLCR = 0x40, IGNCR = 0x80, ICRNL = 0x100, IUTF8 = 0x4000, IXON = 0x400;
    var OPOST = 0x1, ONLCR = 0x4;
    var ISIG = 0x1, ICANON = 0x2, ECHO = 0x8, ECHOE = 0x10, ECHOK = 0x20, ECHONL = 0x40, NOFLSH = 0x80;
    var ECHOCTL = 0x200, ECHOKE = 0x800, IEXTEN = 0x8000;
    var VINTR = 0, VQUIT = 1, VERASE = 2, VKILL = 3, VEOF = 4, VTIME = 5, VMIN = 6, VSUSP = 10, VEOL = 11;
    var VWERASE = 14;
    var SIGINT = 2, SIGQUIT = 3, SIGTSTP = 20, SIGWINCH = 28;
    var DISABLED = 0;  // _POSIX_VDISABLE
    var LINE_MAX = 4095;  // the longest line a canonical read gives, as Linux's

    // The modes of a fresh terminal, as a terminal emulator gives them to a
    // shell, with UTF-8 input.
    function freshModes() {
        var cc = new Uint8Array(32);
        cc[VINTR] = 0x03; cc[VQUIT] = 0x1c; cc[VERASE] = 0x7f; cc[VKILL] = 0x15; cc[VEOF] = 0x04;
        cc[VTIME] = 0; cc[VMIN] = 1; cc[VSUSP] = 0x1a; cc[VWERASE] = 0x17;
        return {
            iflag: ICRNL | IXON | IUTF8,
            oflag: OPOST | ONLCR,
            cflag: 0xbf,  // B38400 CS8 CREAD
            lflag: ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN,
            line: 0,
            cc: cc,
        };
    }

    function copyModes(m) {
        return {iflag: m.iflag >>> 0, oflag: m.oflag >>> 0, cflag: m.cflag >>> 0, lflag: m.lflag >>> 0,
                line: m.line & 0xff, cc: new Uint8Array(m.cc)};
    }

    function isContinuation(b) { return (b & 0xc0) === 0x80; }

    function Driver(options) {
        this.rows = options.rows || 25;
        this.cols = options.cols || 80;
        this.screen = options.screen;      // function (Uint8Array)
        this.signal = options.signal;      // function (number) -> true when the cut call goes on
        this.modes = freshModes();
        this.lines = [];                   // canonical: complete lines, {bytes: [], end: bool}
        this.editing = [];                 // canonical: the line being typed
        this.raw = [];                     // non-canonical: bytes waiting
        this.waiters = [];
        this.held = options.held ? [] : null;  // signals raised before the first wait
    }

    Driver.prototype.canonical = function () { return (this.modes.lflag & ICANON) !== 0; };

    Driver.prototype.getModes = function () { return copyModes(this.modes); };

    // when: "now", "drain" (output goes out at once here, so the same) or
    // "flush" (what was typed and not read is dropped).
    Driver.prototype.setModes = function (modes, when) {
        var wasCanonical = this.canonical();
        if (when === "flush") this.flushInput();
        this.modes = copyModes(modes);
        if (wasCanonical && !this.canonical()) {
            // What was typed, lines and the unfinished one, is now raw input.
            var raw = this.raw;
            this.lines.forEach(function (line) { Array.prototype.push.apply(raw, line.bytes); });
            Array.prototype.push.apply(raw, this.editing);
            this.lines = [];
            this.editing = [];
        } else if (!wasCanonical && this.canonical()) {
            var pending = this.raw;
            this.raw = [];
            this.keys(Uint8Array.from(pending), true);
        }
        this.wake("input");
    };

    Driver.prototype.flushInput = function () {
        this.lines = [];
        this.editing = [];
        this.raw = [];
    };

    Driver.prototype.windowSize = function () { return {rows: this.rows, cols: this.cols}; };

    // A new window size: the program hears of it as the resize signal.
    Driver.prototype.resize = function (rows, cols) {
        if (rows === this.rows && cols === this.cols) return;
        this.rows = rows;
        this.cols = cols;
        this.raise(SIGWINCH);
    };

    Driver.prototype.raise = function (number) {
        if (this.held) {
            if (number !== SIGWINCH && this.held.indexOf(number) < 0) this.held.push(number);
            return;
        }
        var goesOn = this.signal ? this.signal(number) : true;
        this.wake(goesOn ? "input" : "interrupted");
    };

    // Output: the program's bytes, as the terminal's output processing leaves them.
    Driver.prototype.write = function (bytes) {
        var m = this.modes;
        if (!(m.oflag & OPOST) || !(m.oflag & ONLCR) || bytes.indexOf(0x0a) < 0) {
            this.screen(bytes);
            return;
        }
        var out = [];
        for (var i = 0; i < bytes.length; ++i) {
            if (bytes[i] === 0x0a) out.push(0x0d);
            out.push(bytes[i]);
        }
        this.screen(Uint8Array.from(out));
    };

    Driver.prototype.echo = function (bytes) { this.write(Uint8Array.from(bytes)); };

    // The columns a typed byte took when it was echoed.
    Driver.prototype.echoWidth = function (b) {
        if (b < 0x20 || b === 0x7f) return (this.modes.lflag & ECHOCTL) && b !== 0x09 ? 2 : 0;
        if (b >= 0x80 && (this.modes.iflag & IUTF8) && isContinuation(b)) return 0;
        return 1;
    };

    Driver.prototype.echoTyped = function (b) {
        var m = this.modes;
        if (!(m.lflag & ECHO)) return;
        if ((b < 0x20 && b !== 0x09 && b !== 0x0a) || b === 0x7f) {
            if (m.lflag & ECHOCTL) return this.echo([0x5e, b === 0x7f ? 0x3f : b + 0x40]);
        }
        this.echo([b]);
    };

    // Removes the last character of the line being typed, and its echo.
    Driver.prototype.eraseOne = function () {
        var line = this.editing;
        if (line.length === 0) return;
        var removed = [line.pop()];
        if (this.modes.iflag & IUTF8) {
            while (line.length > 0 && isContinuation(removed[0])) removed.unshift(line.pop());
        }
        var m = this.modes;
        if (!(m.lflag & ECHO)) return;
        if (!(m.lflag & ECHOE)) return this.echo([m.cc[VERASE]]);
        var width = 0;
        for (var i = 0; i < removed.length; ++i) width += this.echoWidth(removed[i]);
        var rub = [];
        for (var w = 0; w < width; ++w) rub.push(0x08, 0x20, 0x08);
        if (rub.length) this.echo(rub);
    };

    Driver.prototype.signalKey = function (b, number) {
        var m = this.modes;
        if (!(m.lflag & NOFLSH)) this.flushInput();
        this.echoTyped(b);
        this.raise(number);
    };

    // Typed bytes: the keys' own bytes, as the terminal widget gives them.
    Driver.prototype.keys = function (bytes, quiet) {
        for (var i = 0; i < bytes.length; ++i) this.key(bytes[i]);
        if (!quiet) this.wake("input");
    };

    Driver.prototype.key = function (b) {
        var m = this.modes, cc = m.cc;
        if (m.iflag & ISTRIP) b &= 0x7f;
        if (b === 0x0d) {
            if (m.iflag & IGNCR) return;
            if (m.iflag & ICRNL) b = 0x0a;
        } else if (b === 0x0a && (m.iflag & INLCR)) {
            b = 0x0d;
        }
        if (m.lflag & ISIG) {
            if (b === cc[VINTR] && b !== DISABLED) return this.signalKey(b, SIGINT);
            if (b === cc[VQUIT] && b !== DISABLED) return this.signalKey(b, SIGQUIT);
            if (b === cc[VSUSP] && b !== DISABLED) return this.signalKey(b, SIGTSTP);
        }
        if (!this.canonical()) {
            this.raw.push(b);
            this.echoTyped(b);
            return;
        }
        if (b === cc[VERASE] && b !== DISABLED) return this.eraseOne();
        if ((m.lflag & IEXTEN) && b === cc[VWERASE] && b !== DISABLED) {
            var line = this.editing;
            while (line.length > 0 && line[line.length - 1] === 0x20) this.eraseOne();
            while (line.length > 0 && line[line.length - 1] !== 0x20) this.eraseOne();
            return;
        }
        if (b === cc[VKILL] && b !== DISABLED) {
            if ((m.lflag & ECHO) && !(m.lflag & ECHOK) && !(m.lflag & ECHOKE)) {
                this.editing = [];
                this.echoTyped(b);
                return this.echo([0x0a]);
            }
            while (this.editing.length > 0) this.eraseOne();
            return;
        }
        if (b === cc[VEOF] && b !== DISABLED) {
            this.lines.push({bytes: this.editing, end: this.editing.length === 0});
            this.editing = [];
            return;
        }
        var ends = b === 0x0a || (b === cc[VEOL] && b !== DISABLED);
        // A full line takes no more, though what is typed is still echoed.
        if (!ends && this.editing.length >= LINE_MAX) return this.echoTyped(b);
        this.editing.push(b);
        if (b === 0x0a) {
            if ((m.lflag & ECHO) || (m.lflag & ECHONL)) this.echo([0x0a]);
        } else {
            this.echoTyped(b);
        }
        if (ends) {
            this.lines.push({bytes: this.editing, end: false});
            this.editing = [];
        }
    };

    // Whether a read would give bytes (or the end of the input) at once.
    Driver.prototype.readable = function () {
        if (this.canonical()) return this.lines.length > 0;
        var min = this.modes.cc[VMIN];
        return min === 0 || this.raw.length >= 1;
    };

    // At most `most` bytes, as a read gets them; an empty array is the end of
    // the input (end of file typed at the start of a line); null when a read
    // would wait.
    Driver.prototype.read = function (most) {
        if (this.canonical()) {
            if (this.lines.length === 0) return null;
            var line = this.lines[0];
            if (line.end) {
                this.lines.shift();
                return new Uint8Array(0);
            }
            var taken = line.bytes.splice(0, most);
            if (line.bytes.length === 0) this.lines.shift();
            return Uint8Array.from(taken);
        }
        var min = this.modes.cc[VMIN];
        if (min > 0 && this.raw.length === 0) return null;
        return Uint8Array.from(this.raw.splice(0, most));
    };

    // `waiter(event)` is called on each event ("input": keys came or modes
    // changed; "interrupted": a signal cut the wait short) until it returns true.
    // The first wait releases the signals held: they are delivered once the
    // program is asleep in it, as a key's would be.
    Driver.prototype.wait = function (waiter) {
        this.waiters.push(waiter);
        var held = this.held;
        if (!held) return;
        this.held = null;
        if (held.length === 0) return;
        var self = this;
        this.releasing = true;
        setTimeout(function () {
            self.releasing = false;
            held.forEach(function (number) { self.raise(number); });
        }, 0);
    };
    // Whether a signal is held or about to be delivered.
    Driver.prototype.signalsPending = function () { return !!this.releasing || (this.held ? this.held.length > 0 : false); };
    Driver.prototype.stopWaiting = function (waiter) {
        this.waiters = this.waiters.filter(function (w) { return w !== waiter; });
    };
    Driver.prototype.wake = function (event) {
        var waiting = this.waiters;
        this.waiters = [];
        for (var i = 0; i < waiting.length; ++i)
            if (!waiting[i](event)) this.waiters.push(waiting[i]);
    };

    Driver.SIGINT = SIGINT;
    Driver.SIGTERM = 15;
    Driver.SIGWINCH = SIGWINCH;
    Driver.ICANON = ICANON;
    Driver.ECHO = ECHO;
    Driver.ISIG = ISIG;
    Driver.NOFLSH = NOFLSH;
    Driver.OPOST = OPOST;
    Driver.ICRNL = ICRNL;
    Driver.VMIN = VMIN;
    return Driver;
})();

if (typeof module !== "undefined" && module.exports) module.exports = SarnicTerminalDriver;
