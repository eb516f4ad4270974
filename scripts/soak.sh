#!/usr/bin/env bash
# Soak test, on demand (not part of CI): random play through the game binary for a wall-clock
# time, one fixed frame time per soak.
#
#   scripts/soak.sh [--minutes M] [--dt S] [--seed N] [--game build/src/game] [--out DIR]
#
# Each run starts a fresh game process on a random scene of the scene list (the level scenes,
# the loading and first scenes, and every menu the list holds; the demo scenes are left out) with
# random mode, level and vehicle choices in one data folder that lives for the whole soak, as a
# player's would. A random input script drives it: pedals, steering, nitro, handbrake, camera,
# reset, pause, the back key, Return, menu arrows and axis values, with calm stretches. Every run
# must
#   - exit with status 0,
#   - end in a playable scene, not on a loading scene, after a calm tail of 30 s,
#   - log no line that means the game is stuck or broken (see STUCK below),
# and its resident memory, sampled every half second, must stay flat: the median of the last
# quarter of the samples at most 10 % + 16 MB above the median of the second quarter. Each run
# is about 200,000 frames (at 1/60 s about a minute of wall-clock time).
# Prints one line per run and a summary; exits non-zero at the first failing run.
set -euo pipefail
cd "$(dirname "$0")/.."

MINUTES=15
DT=0.0166666667
SEED=$RANDOM
GAME=build/src/game
OUT=""
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) MINUTES=$2; shift 2 ;;
    --dt) DT=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    --game) GAME=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    *) echo "usage: $0 [--minutes M] [--dt S] [--seed N] [--game PATH] [--out DIR]" >&2; exit 2 ;;
  esac
done
[ -x "$GAME" ] || { echo "soak: no game binary at $GAME (build first)" >&2; exit 2; }
[ -n "$OUT" ] || OUT=$(mktemp -d /tmp/zelk-soak-XXXXXX)
mkdir -p "$OUT"

exec python3 - "$GAME" "$MINUTES" "$DT" "$SEED" "$OUT" <<'PY'
import json, os, random, statistics, subprocess, sys, time

game, minutes, dt, seed, out = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
rng = random.Random(seed)
data = os.path.join(out, "data")
os.makedirs(data, exist_ok=True)

# Lines that mean a player is stuck or the game is broken; recoveries (a fallback to the first
# scene) are logged as errors too but are not among them.
STUCK = ["there is no other scene to go to", "has errors and was not loaded", "No scene to start",
         "runtime error", "AddressSanitizer", "terminate called", "Assertion", "non-finite"]
LOADING = {"ZELKInGameLoadingAnimated", "StartLoading"}

scene_list = json.load(open(os.environ.get("ZELK_RESOURCES", "resources") + "/scenes/scene_list.json"))
scenes = sorted(n for n in scene_list["scenes"] if not n.endswith("Demo"))
KEYS = ["W", "S", "A", "D", "Up", "Down", "Left", "Right", "Space", "Q", "C", "R", "E", "F"]
MENU = ["Escape", "Return", "P", "Up", "Down", "Left", "Right", "Tab"]

def prefs(*args):
    subprocess.run([game, "prefs", "set", *args, "--data-dir", data], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def script(seconds):
    t, lines, held = 0.0, [], set()
    while t < seconds - 30:
        t += rng.expovariate(1.5)
        r = rng.random()
        if r < 0.45:
            k = rng.choice(KEYS)
            lines.append(f"{t:.3f} {'key_up' if k in held else 'key_down'} {k}")
            held ^= {k}
        elif r < 0.60:
            lines.append(f"{t:.3f} key {rng.choice(MENU)}")
        elif r < 0.75:
            lines.append(f"{t:.3f} axis {rng.choice(['Horizontal', 'Vertical'])} {rng.uniform(-1, 1):.3f}")
        elif r < 0.80:
            t += rng.uniform(5, 60)  # a calm stretch: the level plays on by itself
        else:
            lines.append(f"{t:.3f} button {rng.choice(['Back', 'Submit', 'Cancel', 'Pause', 'Reset', 'Nitro'])}")
    for k in sorted(held):
        lines.append(f"{t:.3f} key_up {k}")
    return "\n".join(lines) + "\n"

def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None

deadline = time.time() + minutes * 60
seconds = max(600.0, 200000 * dt)
runs, frames, growths = 0, 0, []
print(f"soak: dt {dt} s, {minutes} min, seed {seed}, {seconds:.0f} s of game time per run, output in {out}",
      flush=True)
while time.time() < deadline:
    runs += 1
    scene = rng.choice(scenes)
    prefs("SelectedMode", str(rng.randrange(3)), "int")
    prefs("SelectedLevel", str(rng.randrange(20)), "int")
    prefs("SelectedVehicleNum", str(rng.randrange(10)), "int")
    path = os.path.join(out, f"run{runs}.txt")
    log = os.path.join(out, f"run{runs}.log")
    with open(path, "w") as f:
        f.write(script(seconds))
    if os.path.exists(log):
        os.remove(log)
    start = time.time()
    p = subprocess.Popen([game, "--headless", "--scene", scene, "--dt", str(dt), "--seconds", str(seconds),
                          "--input", path, "--data-dir", data, "--seed", str(rng.randrange(1 << 30)),
                          "--log", log], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples = []
    while p.poll() is None:
        kb = rss_kb(p.pid)
        if kb:
            samples.append(kb)
        time.sleep(0.5)
    wall = time.time() - start
    text = open(log, errors="replace").read() if os.path.exists(log) else ""
    opened = [l.split('"')[1] for l in text.splitlines() if l.startswith('Scene "') and l.endswith('" opens')]
    problems = []
    if p.returncode != 0:
        problems.append(f"exit status {p.returncode}")
    for s in STUCK:
        if s in text:
            problems.append(f"log line with \"{s}\"")
    if opened and opened[-1] in LOADING:
        problems.append(f"ends on the loading scene \"{opened[-1]}\"")
    growth = 0.0
    if len(samples) >= 8:
        q = len(samples) // 4
        early, late = statistics.median(samples[q:2 * q]), statistics.median(samples[3 * q:])
        growth = late - early
        growths.append(growth / 1024)
        if late > early * 1.10 + 16 * 1024:
            problems.append(f"memory grew from {early / 1024:.0f} MB to {late / 1024:.0f} MB")
    frames += int(seconds / dt)
    peak = max(samples) / 1024 if samples else 0
    print(f"run {runs}: {scene}, {wall:.1f} s wall, {len(opened)} scene(s) opened, peak {peak:.0f} MB, "
          f"growth {growth / 1024:+.1f} MB{'' if not problems else ' FAILED: ' + '; '.join(problems)}", flush=True)
    if problems:
        print(f"soak: failed; script {path}, log {log}", flush=True)
        sys.exit(1)
print(f"soak: passed, {runs} runs, {frames} frames, memory growth per run at most "
      f"{max(growths, default=0):+.1f} MB", flush=True)
PY
