#!/usr/bin/env python3
"""The native runs the browser pages are compared with.

    native_runs.py PROGRAM_DIR TABLE_DIR SCENARIOS.json OUTPUT.json [--jobs N]

Each answer set of tests/golden/answers that a person can type at a
terminal (standard input only: printable characters and line ends, no
command-line argument, no file or folder made before, no device of the
machine named) is typed key by key at the native program on an 80 x 25
pseudo-terminal (TERM=xterm-256color,
LANG=C.UTF-8), each key once the program waits for the keyboard; a line end
is the Enter key, a CP866 letter its UTF-8 character. A program still
waiting when the answers are typed gets one Enter more (the key wait at the
end); a set after which it still waits needed the end of the input that
only a pipe gives, and is not typable. The scenarios (keys of their own,
"^C" for Ctrl-C) are typed the same way. The output lists, per typable set,
the keys typed and what the run gave: the terminal's bytes, the files left
and the exit status.
"""
import base64
import fcntl
import json
import multiprocessing
import os
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

BLOCKING_CALLS = {"0", "7", "23", "271"}  # read, poll, select, ppoll on x86-64


def unescape(field):
    out = bytearray()
    i = 0
    while i < len(field):
        c = field[i]
        if c != "\\":
            out += c.encode("latin-1")
            i += 1
            continue
        n = field[i + 1]
        if n == "x":
            out.append(int(field[i + 2:i + 4], 16))
            i += 4
            continue
        out += {"\\": b"\\", "t": b"\t", "n": b"\n", "r": b"\r", "s": b" "}[n]
        i += 2
    return bytes(out)


def typable_keys(line):
    """The keys of an answer set, or None when it cannot be typed."""
    fields = line.split("\t")
    if len(fields) != 1:
        return None
    data = unescape(fields[0])
    if not data.endswith(b"\n"):
        return None
    # A device of the machine (/dev/full) is no device of the page's file
    # system, where the name makes a plain file.
    if b"/dev/" in data:
        return None
    keys = []
    for b in data:
        if b == 0x0A:
            keys.append("\r")
        elif 0x20 <= b < 0x7F:
            keys.append(chr(b))
        elif b >= 0x80 and bytes([b]).decode("cp866").isalpha():
            keys.append(bytes([b]).decode("cp866"))
        else:
            return None
    return keys


def waiting(pid):
    try:
        with open(f"/proc/{pid}/syscall") as f:
            call = f.read().split()
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError):
        return False
    return state == "S" and call and call[0] in BLOCKING_CALLS


def drain(master, out):
    while True:
        ready, _, _ = select.select([master], [], [], 0)
        if not ready:
            return
        try:
            chunk = os.read(master, 65536)
        except OSError:
            return
        if not chunk:
            return
        out += chunk


def wakings(pid):
    """How often the program went to sleep again after it woke (a key, a signal)."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return -1


def settle(proc, master, out, taken=lambda: True, limit=10.0):
    """Reads output until the key typed was taken (`taken`) and the program
    waits for the next one, or until it has ended."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        drain(master, out)
        if proc.poll() is not None:
            return "ended"
        if taken() and waiting(proc.pid):
            drain(master, out)
            return "waiting"
        time.sleep(0.0005)
    return "stuck"


def run(job):
    program_path, program, index, keys = job
    with tempfile.TemporaryDirectory() as work:
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        modes = termios.tcgetattr(slave)
        modes[0] |= 0o40000  # IUTF8
        termios.tcsetattr(slave, termios.TCSANOW, modes)
        env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", "HOME": work}

        def controlling():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        proc = subprocess.Popen([program_path], stdin=slave, stdout=slave, stderr=slave, cwd=work, env=env,
                                preexec_fn=controlling, close_fds=True)
        out = bytearray()
        typed = []
        state = settle(proc, master, out)
        for key in keys + ["\r"]:
            if state != "waiting":
                break
            if len(typed) == len(keys) and proc.poll() is not None:
                break
            # A key is taken once the program woke for it and sleeps again, or in canonical
            # mode, where a line is read whole, once its echo is back.
            canonical = termios.tcgetattr(slave)[3] & termios.ICANON
            before_reads, before_out = wakings(proc.pid), len(out)
            os.write(master, b"\x03" if key == "^C" else key.encode("utf-8"))
            typed.append(key)
            if canonical and key not in ("\r", "^C"):
                state = settle(proc, master, out, lambda: len(out) > before_out)
            else:
                state = settle(proc, master, out, lambda: wakings(proc.pid) != before_reads)
        if state == "waiting":
            proc.kill()
        code = proc.wait()
        os.close(slave)
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
        os.close(master)
        if state != "ended" and state != "waiting":
            return None
        if state == "waiting":
            return {"program": program, "index": index, "typable": False}
        files = {}
        for name in sorted(os.listdir(work)):
            with open(os.path.join(work, name), "rb") as f:
                files[name] = base64.b64encode(f.read()).decode()
        status = f"exit {code}" if code >= 0 else f"signal {-code}"
        return {"program": program, "index": index, "typable": True, "keys": typed,
                "bytes": base64.b64encode(bytes(out)).decode(), "files": files, "status": status}


def main():
    programs, tables, scenarios, output = sys.argv[1:5]
    jobs = int(sys.argv[sys.argv.index("--jobs") + 1]) if "--jobs" in sys.argv else 4
    work = []
    for n in range(1, 5):
        program = f"sarnic{n}"
        index = -1
        with open(os.path.join(tables, program + ".txt"), encoding="latin-1") as f:
            for line in f:
                line = line.rstrip("\n")
                if line.startswith("#"):
                    continue
                index += 1
                keys = typable_keys(line)
                if keys is not None:
                    work.append((os.path.join(programs, program, program), program, index, keys))
    with open(scenarios) as f:
        for number, scenario in enumerate(json.load(f)):
            program = scenario["program"]
            work.append((os.path.join(programs, program, program), program, "scenario " + str(number),
                         scenario["keys"]))
    with multiprocessing.Pool(jobs) as pool:
        runs = [r for r in pool.map(run, work, chunksize=8) if r is not None]
    with open(output, "w") as f:
        json.dump(runs, f)
    for n in range(1, 5):
        mine = [r for r in runs if r["program"] == f"sarnic{n}" and isinstance(r["index"], int)]
        print(f"sarnic{n}: {sum(r['typable'] for r in mine)} typable answer sets of {len(mine)} typed")


if __name__ == "__main__":
    main()
