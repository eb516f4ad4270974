#!/usr/bin/env python3
"""Synthesises the game's sounds into resources/sounds/ (mono, 16-bit, 22050 Hz WAV; the music
also as Ogg Vorbis through scripts/wav2ogg.c). Deterministic: the same script writes the same
files. Run from anywhere: python3 scripts/make-sounds.py"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sounds")
rng = random.Random(1234)


def write_wav(rel, samples):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.89 / peak  # about -1 dB below full scale
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))
    return path


def env(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def click():
    n = int(0.04 * RATE)
    return [(math.sin(2 * math.pi * 1800 * i / RATE) * 0.7 + rng.uniform(-1, 1) * 0.3) * env(i / RATE, 0.0005, 0.006)
            for i in range(n)]


def engine_loop():
    # One second, every partial a whole number of hertz, so the end meets the start seamlessly.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        firing = 38  # Hz: a four-cylinder near idle
        s = (math.sin(2 * math.pi * firing * t) * 0.6 + math.sin(2 * math.pi * firing * 2 * t) * 0.35 +
             math.sin(2 * math.pi * firing * 3 * t) * 0.2 + math.sin(2 * math.pi * 19 * t) * 0.25)
        s *= 0.8 + 0.2 * math.sin(2 * math.pi * 4 * t)  # a slight lope
        out.append(s)
    return out


def engine_start():
    n = int(1.3 * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        if t < 0.8:  # starter motor cranking: pulses at about 9 Hz over a whine
            crank = 0.5 + 0.5 * math.sin(2 * math.pi * 9 * t) ** 2
            phase += 2 * math.pi * (180 + 60 * t) / RATE
            s = math.sin(phase) * 0.3 * crank + rng.uniform(-1, 1) * 0.08 * crank
        else:  # the engine catches and settles towards idle
            u = t - 0.8
            f = 38 + 40 * math.exp(-u / 0.15)
            phase += 2 * math.pi * f / RATE
            s = (math.sin(phase) * 0.7 + math.sin(2 * phase) * 0.3) * min(1, u / 0.03)
        out.append(s)
    return out


def crash():
    n = int(0.8 * RATE)
    out = []
    lp = 0.0
    for i in range(n):
        t = i / RATE
        lp += (rng.uniform(-1, 1) - lp) * 0.35  # darker noise: crunching metal
        thump = math.sin(2 * math.pi * (70 * math.exp(-t / 0.2)) * t) * env(t, 0.002, 0.12)
        rattle = rng.uniform(-1, 1) * env(t, 0.001, 0.05) * 0.6
        out.append(lp * env(t, 0.002, 0.25) + thump + rattle)
    return out


def coin():
    n = int(0.35 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        f = 987.77 if t < 0.07 else 1318.51  # B5 then E6
        s = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t)
        out.append(s * env(t if t < 0.07 else t - 0.07, 0.002, 0.09 if t < 0.07 else 0.12))
    return out


def music():
    # Eight bars of a simple loop at 120 bpm (16 s): bass, chords and a lead, whole beats only so
    # the loop is seamless.
    bpm = 120
    beat = 60 / bpm
    bars = 8
    n = int(bars * 4 * beat * RATE)
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]  # Am F C G
    lead = [69, 72, 76, 74, 72, 69, 67, 69, 65, 69, 72, 69, 67, 64, 67, 71]
    midi = lambda m: 440 * 2 ** ((m - 69) / 12)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        b = t / beat
        bar = int(b // 4) % len(chords)
        ch = chords[bar]
        tb = (b % 1) * beat
        bass = math.sin(2 * math.pi * midi(ch[0] - 12) * t) * env(tb, 0.005, 0.35) * 0.5
        pad = sum(math.sin(2 * math.pi * midi(m) * t) for m in ch) * 0.08
        step = int(b * 2) % len(lead)
        th = (b * 2 % 1) * beat / 2
        f = midi(lead[step])
        sq = 1 if math.sin(2 * math.pi * f * t) > 0 else -1
        lead_s = (sq * 0.15 + math.sin(2 * math.pi * f * t) * 0.2) * env(th, 0.004, 0.12)
        hat = rng.uniform(-1, 1) * env(th, 0.0005, 0.01) * 0.1
        out[i] = bass + pad + lead_s + hat
    return out


def to_ogg(wav_path, ogg_path):
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wav2ogg.c")
    cc = shutil.which("cc") or shutil.which("gcc")
    if not cc:
        return False
    with tempfile.TemporaryDirectory() as d:
        exe = os.path.join(d, "wav2ogg")
        r = subprocess.run([cc, "-O2", src, "-o", exe, "-lvorbisenc", "-lvorbis", "-logg", "-lm"])
        if r.returncode != 0:
            return False
        return subprocess.run([exe, wav_path, ogg_path, "0.1"]).returncode == 0


def main():
    write_wav("Effects/Clicks/ClickSound.wav", click())
    write_wav("Effects/Vehicle/EngineLoop.wav", engine_loop())
    write_wav("Effects/Vehicle/EngineStart.wav", engine_start())
    write_wav("Effects/Vehicle/Crash.wav", crash())
    write_wav("Effects/Coin.wav", coin())
    with tempfile.TemporaryDirectory() as d:
        tmp_wav = os.path.join(d, "music.wav")
        samples = music()
        global ROOT
        root, ROOT = ROOT, d
        write_wav("music.wav", samples)
        ROOT = root
        ogg = os.path.join(ROOT, "Music", "Background Music.ogg")
        os.makedirs(os.path.dirname(ogg), exist_ok=True)
        if not to_ogg(tmp_wav, ogg):
            sys.exit("make-sounds: cannot build scripts/wav2ogg.c (needs a C compiler and libvorbis-dev)")
    print("sounds written to", os.path.normpath(ROOT))


if __name__ == "__main__":
    main()
