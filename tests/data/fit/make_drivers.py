#!/usr/bin/env python3
"""Writes three driver files that a crossover alone does not make flat.

Closed-form, minimum-phase models (x = f / corner), each written with its
phase:

  woofer    closed box: 2-pole high-pass at 45 Hz, Q 0.75; cone roll-off as a
            2-pole low-pass at 2.5 kHz, Q 0.6; 0 dB; measured 10 Hz to 20 kHz
  midrange  2-pole high-pass at 180 Hz, Q 0.7; a 3 dB bump at its upper end
            (a peak of +3 dB at 4.5 kHz, Q 2); 1-pole low-pass at 15 kHz;
            +1 dB; measured 20 Hz to 20 kHz
  tweeter   2-pole high-pass at 1.3 kHz, Q 0.9; rising 4 dB towards 10 kHz
            (a first-order shelf from 2.5 kHz to 4.2 kHz); 1-pole low-pass at
            40 kHz; +3 dB; measured 500 Hz to 20 kHz

The tests mount them 30, 20 and 10 mm behind the reference plane.
Run from anywhere: python3 make_drivers.py
"""
import cmath
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def high_pass_2(f, corner, q):
    s = 1j * f / corner
    return s * s / (s * s + s / q + 1)


def low_pass_2(f, corner, q):
    s = 1j * f / corner
    return 1 / (s * s + s / q + 1)


def low_pass_1(f, corner):
    return 1 / (1 + 1j * f / corner)


def peak(f, centre, gain_db, q):
    # A peaking section: +gain_db at its centre, 0 dB far from it.
    a = 10 ** (gain_db / 40)
    s = 1j * f / centre
    return (s * s + s * a / q + 1) / (s * s + s / (a * q) + 1)


def shelf(f, zero, pole):
    return (1 + 1j * f / zero) / (1 + 1j * f / pole)


def sweep(low, high, per_octave=48):
    f = low
    while f <= high * 1.000001:
        yield f
        f *= 2 ** (1 / per_octave)


def write(name, low, high, response, header):
    lines = [header, "* Freq(Hz) SPL(dB) Phase(degrees)"]
    for f in sweep(low, high):
        h = response(f)
        lines.append(f"{f:.4f} {20 * math.log10(abs(h)):.4f} {math.degrees(cmath.phase(h)):.4f}")
    with open(os.path.join(HERE, name), "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


def main():
    write("woofer.frd", 10, 20000,
          lambda f: high_pass_2(f, 45, 0.75) * low_pass_2(f, 2500, 0.6),
          "* Woofer in a closed box, a closed-form model")
    write("midrange.frd", 20, 20000,
          lambda f: 10 ** (1 / 20) * high_pass_2(f, 180, 0.7) * peak(f, 4500, 3, 2) * low_pass_1(f, 15000),
          "* Midrange with a 3 dB bump at its upper end, a closed-form model")
    write("tweeter.frd", 500, 20000,
          lambda f: 10 ** (3 / 20) * high_pass_2(f, 1300, 0.9) * shelf(f, 2500, 4200) * low_pass_1(f, 40000),
          "* Tweeter rising 4 dB towards 10 kHz, a closed-form model")


if __name__ == "__main__":
    main()
