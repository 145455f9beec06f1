#!/usr/bin/env python3
"""Synthesizes the program's two short sounds, reproducibly (fixed seed, no network):

  data/Applause.wav  the end-of-fill signal: a burst of hand claps that swells and fades
  data/Ow.wav        the no-layout signal of the scanword generator: a short falling "ow"

Both are 16-bit mono PCM at 22050 Hz.  Run from anywhere: python3 tools/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


def applause(seconds=1.6, claps_per_second=38, seed=1251):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = [0.0] * n
    clap_len = int(0.018 * RATE)
    for _ in range(int(seconds * claps_per_second)):
        start = rng.randrange(0, n - clap_len)
        # Each clap is a band of noise with a sharp attack; the crowd swells, then fades.
        t = start / n
        crowd = math.sin(math.pi * min(1.0, t * 1.3)) ** 0.7
        gain = crowd * rng.uniform(0.4, 1.0)
        prev = 0.0
        for i in range(clap_len):
            noise = rng.uniform(-1.0, 1.0)
            prev = 0.6 * noise + 0.4 * prev  # a gentle low-pass keeps it from hissing
            out[start + i] += gain * prev * math.exp(-i / (0.004 * RATE))
    return out


def ow(seconds=0.45):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        freq = 520.0 - 300.0 * t  # a falling pitch reads as disappointment
        phase += 2 * math.pi * freq / RATE
        env = min(1.0, t * 20) * (1.0 - t) ** 1.5
        # Two harmonics give the tone a voice-like "o" colour.
        out.append(env * (math.sin(phase) + 0.45 * math.sin(2 * phase) + 0.2 * math.sin(3 * phase)))
    return out


def main():
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    os.makedirs(data, exist_ok=True)
    write_wav(os.path.join(data, "Applause.wav"), applause())
    write_wav(os.path.join(data, "Ow.wav"), ow())


if __name__ == "__main__":
    main()
