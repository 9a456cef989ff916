// One run of a program in the page, inside the compiled program's module:
// the terminal device the standard streams and /dev/tty open (on the
// driver the page gives as Module.sarnicTerminal), the environment a
// terminal gives (UTF-8, the terminal's type), and the end of the run told
// to the page once, with its exit code, however the run ends: main returns
// (also after the program slept waiting for keys), exit(), a signal's
// default action, or a fault.
Module["noInitialRun"] = true;
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    ENV["LANG"] = "C.UTF-8";
    ENV["TERM"] = "xterm-256color";
    var terminal = Module["sarnicTerminal"];
    var device = FS.makedev(64, 0);
    FS.registerDevice(device, {
        // A stream with a tty is a character device to the C library (isatty).
        open: function (stream) { stream.sarnicTerminal = true; stream.tty = {}; stream.seekable = false; },
        close: function () {},
        read: function (stream, buffer, offset, length) {
            var bytes = terminal.read(length);
            if (bytes === null) throw new FS.ErrnoError(6);  // EAGAIN
            buffer.set(bytes, offset);
            return bytes.length;
        },
        write: function (stream, buffer, offset, length) {
            terminal.write(buffer.slice(offset, offset + length));
            return length;
        },
        poll: function () { return (terminal.readable() ? 1 : 0) | 4; },  // POLLIN, POLLOUT
    });
    // A name longer than a Linux file system takes (255 bytes) is refused as there.
    var make = FS.mknod;
    FS.mknod = function (path, mode, dev) {
        if (lengthBytesUTF8(PATH.basename(path)) > 255) throw new FS.ErrnoError(37);  // ENAMETOOLONG
        return make(path, mode, dev);
    };
    ["/dev/tty", "/dev/tty1"].forEach(function (path) {
        FS.unlink(path);
        FS.mkdev(path, device);
    });
});

(function () {
    var told = false;
    function tell(how) {
        if (told) return;
        told = true;
        if (Module["onRunEnd"]) Module["onRunEnd"](how);
    }
    function ended(code) {
        var signal = Module["endingSignal"];
        tell(signal ? {code: code, signal: signal} : {code: code});
    }
    Module["onExit"] = ended;
    Module["onAbort"] = function (what) { tell({code: null, fault: String(what)}); };
    Module["onRuntimeInitialized"] = function () {
        try {
            callMain(Module["arguments"] || []);
        } catch (e) {
            if (!(e instanceof ExitStatus)) tell({code: null, fault: String(e)});
        }
        // A main that waited for keys returns after its first call did: its
        // value comes when the sleeping is over, and the run then ends as the
        // C library's exit ends it (its JavaScript side, _exit, which every
        // release of the compiler this build takes defines; its name for
        // the runtime's own exit is not the same in all of them).
        if (!told && Asyncify.currData) {
            Asyncify.whenDone().then(function (code) {
                try { _exit(code); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
                ended(code);
            }, function (e) {
                if (e instanceof ExitStatus) ended(e.status);
                else tell({code: null, fault: String(e)});
            });
        }
    };
    // A signal the driver delivers: the C side runs its handling; the run
    // may end in it.
    Module["sarnicSignal"] = function (number) {
        if (told) return true;
        try {
            return Module["_sarnic_deliver_signal"](number) !== 0;
        } catch (e) {
            if (e instanceof ExitStatus) ended(e.status);
            else tell({code: null, fault: String(e)});
            return false;
        }
    };
})();
