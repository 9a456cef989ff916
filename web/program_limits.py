#!/usr/bin/env python3
"""The largest number of digits N each program still gives at each block width L.

    program_limits.py NATIVE_BUILD OUTPUT.json [--jobs N]

Runs the native programs of NATIVE_BUILD through pipes, with no controlling
terminal, each in a fresh folder: N, then L, lines of one digit (K = 1
where it is asked) and a file name. A run gives digits when it leaves the
file with a digit line in it: the file is made only once every digit is
computed, so the digit-limit message, the block-width message and a
run-time error before the lines all leave none. For L from 1 to 20 the
largest whole N that gives digits is found by trying each N from a ceiling
above the number type's digit limit downwards (the runs that give digits at
one L need not be one unbroken range of N), 0 where none does. Writes
{"L": [1, ..., 20], "sarnic1": [N for each L], ...}.
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

WIDTHS = range(1, 21)
# Well above each program's largest N: the double's digit limit (about 322)
# and the six-byte real's (about 38).
CEILING = {"sarnic1": 330, "sarnic2": 330, "sarnic3": 330, "sarnic4": 45}


def answers(program, digits, width):
    if program == "sarnic3":
        return f"{digits}\n{width}\nD\n"
    # The last line ends the final wait of sarnic2 and sarnic4.
    return f"{digits}\n{width}\n1\nD\n\n"


def gives_digits(build, program, digits, width):
    with tempfile.TemporaryDirectory(prefix="sarnic-limits-") as folder:
        subprocess.run([os.path.join(build, program, program)], input=answers(program, digits, width).encode(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=folder, timeout=60,
                       start_new_session=True, check=False)
        path = os.path.join(folder, "D")  # sarnic2 makes a name upper case
        if not os.path.exists(path):
            return False
        with open(path, "rb") as file:
            return any(line.strip().isdigit() for line in file.read().split(b"\r\n"))


def largest(build, program, width):
    for digits in range(CEILING[program], 0, -1):
        if gives_digits(build, program, digits, width):
            if digits == CEILING[program]:
                raise SystemExit(f"{program} gives digits at N = {digits}, its ceiling")
            return digits
    return 0


def main():
    build, output = os.path.abspath(sys.argv[1]), sys.argv[2]
    jobs = int(sys.argv[sys.argv.index("--jobs") + 1]) if "--jobs" in sys.argv else 4
    result = {"L": list(WIDTHS)}
    tasks = [(program, width) for program in CEILING for width in WIDTHS]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        found = list(pool.map(lambda task: largest(build, *task), tasks))
    for program in CEILING:
        result[program] = [n for (p, _), n in zip(tasks, found) if p == program]
    with open(output, "w", encoding="utf-8") as file:
        json.dump(result, file)
        file.write("\n")


if __name__ == "__main__":
    main()
