#!/usr/bin/env python3
"""A long drive through the game binary, headless: the stunt scene in free mode (no countdown, no
objective panel, so the car drives for the whole run) at a level that starts in the car, the car
circling (throttle and full steering) for 600 simulated seconds. The run fails unless its log
shows the free-mode level running to the end without a result.

Prints simulated seconds per real second with start-up left out (a run of 600 s minus a run of
the same start-up and no driving) and the peak memory of a 60 s run against the 600 s run (flat:
the long run peaks at most 10% higher). Targets: >= 1,000 simulated s per real s, memory flat.
Exit status 1 when a target is missed or a run fails.

    bench/game_drive.py [build/src/game]
"""
import os
import subprocess
import sys
import tempfile
import time

LEVEL = 8          # a plain stunt level that starts in the car
DRIVE = 600.0      # simulated seconds
SHORT = 60.0       # simulated seconds of the run whose peak memory is the reference
TARGET_RATE = 1000.0
MEMORY_GROWTH = 1.10


def run(game, data, seconds, script):
    """Real seconds and peak resident kB of one headless run."""
    log = os.path.join(data, "run.log")
    args = [game, "--headless", "--scene", "StuntLevels", "--data-dir", data, "--seed", "1",
            "--seconds", str(seconds), "--input", script, "--log", log]
    start = time.monotonic()
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    real = time.monotonic() - start
    if status != 0:
        sys.exit(f"game_drive: the run of {seconds} s failed (status {status})")
    with open(log, errors="replace") as f:
        text = f.read()
    if "Its a Free Mode" not in text:
        sys.exit("game_drive: the level did not start in free mode")
    for ended in ("Level failed", "Trying To Show AdGameComplete"):
        if ended in text:
            sys.exit(f"game_drive: the level ended ({ended!r} in the log), so the car stopped driving")
    return real, usage.ru_maxrss


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/src/game"
    with tempfile.TemporaryDirectory() as data:
        for key, value in (("SelectedMode", 1), ("SelectedLevel", LEVEL), ("SelectedVehicleNum", 0),
                           ("TotalLevels", 20), ("UnlockedLevelsCount", 20)):
            subprocess.run([game, "prefs", "set", key, str(value), "--data-dir", data], check=True,
                           stdout=subprocess.DEVNULL)
        script = os.path.join(data, "drive.input")
        with open(script, "w") as f:
            f.write("0.0 axis Vertical 0.7\n0.0 axis Horizontal 1\n")
        startup = min(run(game, data, 0.02, script)[0] for _ in range(3))
        short_real, short_peak = run(game, data, SHORT, script)
        long_real, long_peak = run(game, data, DRIVE, script)
    rate = DRIVE / max(long_real - startup, 1e-9)
    growth = long_peak / max(short_peak, 1)
    ok_rate = rate >= TARGET_RATE
    ok_memory = growth <= MEMORY_GROWTH
    print(f"units: simulated seconds per real second; peak memory in kB")
    print(f"start-up {startup * 1e3:.0f} ms; {DRIVE:.0f} s drive in {long_real:.2f} s real")
    print(f"drive rate = {rate:.0f} simulated s per real s (target >= {TARGET_RATE:.0f}) "
          f"{'ok' if ok_rate else 'MISSED'}")
    print(f"peak memory {long_peak} kB after {DRIVE:.0f} s / {short_peak} kB after {SHORT:.0f} s = {growth:.3f} "
          f"(target <= {MEMORY_GROWTH}) {'ok' if ok_memory else 'MISSED'}")
    return 0 if ok_rate and ok_memory else 1


if __name__ == "__main__":
    sys.exit(main())
