#!/usr/bin/env python3
"""Writes the three driver files of the acoustic demonstration.

Each driver is a simple closed-form model, a minimum-phase system made of
textbook sections (x = f / corner):

  woofer    a closed box: 2-pole high-pass at 40 Hz, Q 0.7; the cone's roll-off
            as a 1-pole low-pass at 5 kHz; 0 dB; measured 10 Hz to 10 kHz
  midrange  2-pole high-pass at 150 Hz, Q 0.7; 1-pole low-pass at 20 kHz;
            +2 dB; measured 20 Hz to 20 kHz
  tweeter   2-pole high-pass at 1 kHz, Q 0.8; 1-pole low-pass at 60 kHz;
            +4 dB; measured 300 Hz to 20 kHz, written without a phase column
            (as some programs export), so the configurator derives it

The files are written in three different shapes that measurement programs
export: a commented header with blanks, a header line with tabs, and
semicolons with decimal commas. Run from anywhere: python3 make_drivers.py
"""
import cmath
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def high_pass_2(f, corner, q):
    x = f / corner
    return -x * x / complex(1 - x * x, x / q)


def low_pass_1(f, corner):
    return 1 / complex(1, f / corner)


def sweep(low, high, per_octave=48):
    f = low
    while f <= high * 1.000001:
        yield f
        f *= 2 ** (1 / per_octave)


def db(h):
    return 20 * math.log10(abs(h))


def degrees(h):
    return math.degrees(cmath.phase(h))


def write(name, lines):
    with open(os.path.join(HERE, name), "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


def main():
    woofer = ["* Woofer in a closed box, a closed-form model", "* Freq(Hz) SPL(dB) Phase(degrees)"]
    for f in sweep(10, 10000):
        h = high_pass_2(f, 40, 0.7) * low_pass_1(f, 5000)
        woofer.append(f"{f:.4f} {db(h):.4f} {degrees(h):.4f}")
    write("woofer.frd", woofer)

    mid = ["Midrange, a closed-form model", "Freq[Hz]\tdBSPL\tPhase[Deg]"]
    for f in sweep(20, 20000):
        h = 10 ** (2 / 20) * high_pass_2(f, 150, 0.7) * low_pass_1(f, 20000)
        mid.append(f"{f:.4f}\t{db(h):.4f}\t{degrees(h):.4f}")
    write("midrange.frd", mid)

    tweeter = ["Hz;dB"]
    for f in sweep(300, 20000):
        h = 10 ** (4 / 20) * high_pass_2(f, 1000, 0.8) * low_pass_1(f, 60000)
        tweeter.append(f"{f:.4f};{db(h):.4f}".replace(".", ","))
    write("tweeter.frd", tweeter)


if __name__ == "__main__":
    main()
