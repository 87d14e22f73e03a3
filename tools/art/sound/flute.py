"""A breathy bamboo flute.

It plays a whole phrase on one breath, as one unbroken tone whose pitch and pressure follow the
notes, which is what makes it sound slurred rather than keyed.
"""

import numpy as np

from . import dsp
from .notation import GRACE, SLIDE, step_above, step_below

# A pipe favours the odd harmonics.
HARMONICS = (1.0, 0.24, 0.27, 0.07, 0.06, 0.018, 0.012, 0.004)
VIBRATO_RATE = 5.0
VIBRATO_SEMITONES = 0.17
GRACE_SECONDS = 0.085
RELEASE = 0.3


def phrases(notes):
    """Splits a line at its rests, where the player breathes."""
    groups = []
    for note in notes:
        if not groups or not np.isclose(groups[-1][-1].end, note.start):
            groups.append([])
        groups[-1].append(note)
    return groups


def play(phrase, rng):
    """The sound of one phrase, from the start of its first note."""
    notes = [note._replace(start=note.start - phrase[0].start) for note in phrase]
    time = dsp.timeline(notes[-1].end + RELEASE / 2)
    vibrato = _vibrato(notes, time, rng)
    drift = 0.025 * _wander(time, 3, rng)
    phase = dsp.phase_of(_pitch_curve(notes, time) + VIBRATO_SEMITONES * vibrato + drift)
    pressure = _pressure(notes, time) * (1 + 0.1 * vibrato + 0.02 * _wander(time, 14, rng))

    # Blowing harder raises the upper harmonics faster than the fundamental.
    tone = sum(
        level * pressure ** (0.65 + 0.35 * number) * np.sin(number * phase)
        for number, level in enumerate(HARMONICS, 1)
    )
    air = _air(phase, rng) * np.sqrt(pressure) * (1 + _chiffs(notes, time))
    return dsp.faded(tone + air, 0.02, RELEASE)


def _wander(time, turns_per_second, rng):
    """A slow random curve, for a player who is never perfectly steady."""
    knots = np.arange(0, time[-1] + 1, 1 / turns_per_second)
    return np.interp(time, knots, rng.standard_normal(len(knots)))


def _pitch_curve(notes, time):
    curve = np.zeros_like(time)
    for note in notes:
        onward = curve[dsp.samples(note.start) :]
        onward[:] = note.pitch
        if GRACE in note.ornaments:
            onward[: dsp.samples(GRACE_SECONDS)] = step_above(note.pitch)
        if SLIDE in note.ornaments:
            remaining = 1 - dsp.ease(time[: len(onward)], 0.04, 0.22)
            onward += (step_below(note.pitch) - note.pitch) * remaining
    scoop = -0.3 * np.exp(-time / 0.06)
    return dsp.smoothed(curve, 0.03) + scoop


def _vibrato(notes, time, rng):
    """Vibrato grows during a long note and leaves short ones plain."""
    depth = np.zeros_like(time)
    for note in notes:
        depth = np.where(time >= note.start, dsp.ease(time - note.start, 0.25, 1.0), depth)
    cycles = np.cumsum(VIBRATO_RATE + 0.25 * _wander(time, 2, rng)) / dsp.RATE
    return dsp.smoothed(depth, 0.1) * np.sin(2 * np.pi * cycles)


def _pressure(notes, time):
    """The phrase arches and tapers; within it each note swells, and high notes take more air."""
    levels = np.zeros_like(time)
    for note in notes:
        progress = np.clip((time - note.start) / note.length, 0, 1)
        swell = 1 + 0.14 * min(note.length, 1.5) * np.sin(np.pi * progress)
        fingering = 1 - 0.4 * np.exp(-np.abs(time - note.start) / 0.03)
        level = (0.72 + 0.008 * (note.pitch - 74)) * swell * fingering
        levels = np.where(time >= note.start, level, levels)
    last = notes[-1]
    arch = 0.82 + 0.18 * np.sin(np.pi * time / time[-1])
    taper = 1 - 0.6 * dsp.ease(time, last.start + 0.35 * last.length, time[-1])
    return dsp.smoothed(levels, 0.04) * arch * taper * dsp.ease(time, 0, 0.13)


def _air(phase, rng):
    """Breath: noise that the pipe gathers round its resonances, and hiss from the blowing edge."""
    in_pipe = sum(
        0.03 / number * dsp.noise(len(phase), 15, 110, rng) * np.cos(number * phase)
        for number in range(1, 5)
    )
    hiss = 0.014 * dsp.noise(len(phase), 1100, 5200, rng) * (1 + 0.5 * np.sin(phase))
    return in_pipe + hiss


def _chiffs(notes, time):
    """The extra air before each note speaks, most of all the first."""
    puffs = sum(0.7 * np.exp(-np.abs(time - note.start) / 0.03) for note in notes)
    return puffs + 2.5 * np.exp(-time / 0.09)
