// The system calls of the browser's C library that meet the terminal, taken
// over for streams of the terminal device (see terminal_driver.js and
// program_run.js): a read and a poll that wait for keys without stopping
// the page (the program sleeps through Asyncify until the driver wakes it),
// and the terminal's ioctls: the modes kept as set, the window size, the
// flush of typed input. Every other stream goes on as the C library has it.
mergeInto(LibraryManager.library, {
    $sarnicTerminalOf__deps: ["$FS"],
    $sarnicTerminalOf: function (fd) {
        var stream = FS.getStream(fd);
        if (!stream) throw new FS.ErrnoError({{{ cDefine('EBADF') }}});
        return stream.sarnicTerminal ? Module["sarnicTerminal"] : null;
    },

    // A read of another stream into the buffers in turn, as the C library's
    // own does it (whose helper for it is not named alike in every release
    // of the compiler): up to the first buffer not filled.
    $sarnicReadv__deps: ["$FS"],
    $sarnicReadv: function (stream, iov, iovcnt) {
        var total = 0;
        for (var i = 0; i < iovcnt; i++) {
            var ptr = HEAP32[(iov + i * 8) >> 2], len = HEAP32[(iov + i * 8 + 4) >> 2];
            var got = FS.read(stream, HEAP8, ptr, len);
            if (got < 0) return -1;
            total += got;
            if (got < len) break;
        }
        return total;
    },

    fd_read__deps: ["$SYSCALLS", "$FS", "$sarnicTerminalOf", "$sarnicReadv"],
    fd_read: function (fd, iov, iovcnt, pnum) {
        try {
            var terminal = sarnicTerminalOf(fd);
            if (!terminal) {
                var num = sarnicReadv(SYSCALLS.getStreamFromFD(fd), iov, iovcnt);
                HEAP32[pnum >> 2] = num;
                return 0;
            }
        } catch (e) {
            if (typeof FS == "undefined" || !(e instanceof FS.ErrnoError)) throw e;
            return e.errno;
        }
        // Bytes are spread over the buffers as a read would fill them.
        function take() {
            var room = 0;
            for (var i = 0; i < iovcnt; i++) room += HEAP32[(iov + i * 8 + 4) >> 2];
            var bytes = terminal.read(room);
            if (bytes === null) return false;
            var done = 0;
            for (var j = 0; j < iovcnt && done < bytes.length; j++) {
                var ptr = HEAP32[(iov + j * 8) >> 2], len = HEAP32[(iov + j * 8 + 4) >> 2];
                var part = bytes.subarray(done, done + len);
                HEAPU8.set(part, ptr);
                done += part.length;
            }
            HEAP32[pnum >> 2] = bytes.length;
            return true;
        }
        return Asyncify.handleSleep(function (wakeUp) {
            if (take()) return wakeUp(0);
            terminal.wait(function (event) {
                if (event === "interrupted") {
                    wakeUp({{{ cDefine('EINTR') }}});
                    return true;
                }
                if (!take()) return false;
                wakeUp(0);
                return true;
            });
        });
    },

    __syscall_poll__deps: ["$FS", "$SYSCALLS"],
    __syscall_poll: function (fds, nfds, timeout) {
        function scan() {
            var ready = 0;
            for (var i = 0; i < nfds; i++) {
                var pollfd = fds + 8 * i;
                var fd = HEAP32[pollfd >> 2];
                var events = HEAP16[(pollfd + 4) >> 1];
                var mask = {{{ cDefine('POLLNVAL') }}};
                var stream = FS.getStream(fd);
                if (stream) {
                    mask = SYSCALLS.DEFAULT_POLLMASK;
                    if (stream.stream_ops.poll) mask = stream.stream_ops.poll(stream);
                }
                mask &= events | {{{ cDefine('POLLERR') }}} | {{{ cDefine('POLLHUP') }}};
                if (mask) ready++;
                HEAP16[(pollfd + 6) >> 1] = mask;
            }
            return ready;
        }
        var terminal = Module["sarnicTerminal"];
        return Asyncify.handleSleep(function (wakeUp) {
            var ready = scan();
            if (ready || timeout === 0 || !terminal) return wakeUp(ready);
            var timer = null;
            function waiter(event) {
                if (event === "interrupted") {
                    if (timer !== null) clearTimeout(timer);
                    wakeUp(-{{{ cDefine('EINTR') }}});
                    return true;
                }
                var now = scan();
                if (!now) return false;
                if (timer !== null) clearTimeout(timer);
                wakeUp(now);
                return true;
            }
            // A wait with a time limit is no wait for a key: the program
            // goes on by itself when the limit is reached.
            waiter.timed = timeout > 0;
            if (timeout > 0)
                timer = setTimeout(function () {
                    terminal.stopWaiting(waiter);
                    wakeUp(scan());
                }, timeout);
            terminal.wait(waiter);
        });
    },

    __syscall_ioctl__deps: ["$FS", "$sarnicTerminalOf"],
    __syscall_ioctl: function (fd, op, varargs) {
        try {
            var argp = HEAP32[varargs >> 2];
            var terminal = sarnicTerminalOf(fd);
            if (!terminal) {
                if (op === {{{ cDefine('FIONREAD') }}}) return FS.ioctl(FS.getStream(fd), op, argp);
                return -{{{ cDefine('ENOTTY') }}};
            }
            switch (op) {
                case {{{ cDefine('TCGETS') }}}: {
                    var m = terminal.getModes();
                    HEAPU32[argp >> 2] = m.iflag;
                    HEAPU32[(argp + 4) >> 2] = m.oflag;
                    HEAPU32[(argp + 8) >> 2] = m.cflag;
                    HEAPU32[(argp + 12) >> 2] = m.lflag;
                    HEAPU8[argp + 16] = m.line;
                    HEAPU8.set(m.cc, argp + 17);
                    HEAPU32[(argp + 52) >> 2] = 15;  // B38400
                    HEAPU32[(argp + 56) >> 2] = 15;
                    return 0;
                }
                case {{{ cDefine('TCSETS') }}}:
                case {{{ cDefine('TCSETSW') }}}:
                case {{{ cDefine('TCSETSF') }}}: {
                    terminal.setModes({
                        iflag: HEAPU32[argp >> 2],
                        oflag: HEAPU32[(argp + 4) >> 2],
                        cflag: HEAPU32[(argp + 8) >> 2],
                        lflag: HEAPU32[(argp + 12) >> 2],
                        line: HEAPU8[argp + 16],
                        cc: HEAPU8.slice(argp + 17, argp + 49),
                    }, op === {{{ cDefine('TCSETSF') }}} ? "flush" : "now");
                    return 0;
                }
                case {{{ cDefine('TIOCGWINSZ') }}}: {
                    var size = terminal.windowSize();
                    HEAP16[argp >> 1] = size.rows;
                    HEAP16[(argp + 2) >> 1] = size.cols;
                    HEAP16[(argp + 4) >> 1] = 0;
                    HEAP16[(argp + 6) >> 1] = 0;
                    return 0;
                }
                case 0x540B: {  // TCFLSH: input (0) or both (2); output is never held
                    if (argp === 0 || argp === 2) terminal.flushInput();
                    return 0;
                }
                case {{{ cDefine('TIOCGPGRP') }}}: {
                    HEAP32[argp >> 2] = 42;  // the process group the C library reports
                    return 0;
                }
                case {{{ cDefine('TIOCSWINSZ') }}}:
                case 0x5409:  // TCSBRK: tcdrain
                case 0x540A:  // TCXONC
                    return 0;
                case {{{ cDefine('FIONREAD') }}}:
                    HEAP32[argp >> 2] = terminal.readable() ? 1 : 0;
                    return 0;
                default:
                    return -{{{ cDefine('EINVAL') }}};
            }
        } catch (e) {
            if (typeof FS == "undefined" || !(e instanceof FS.ErrnoError)) throw e;
            return -e.errno;
        }
    },
});
