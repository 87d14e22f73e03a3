"""A long plucked zither: strings built partial by partial, heard through a wooden soundboard.

The player bends a string by pressing it behind its bridge, which can only raise the pitch; the
slides and the vibrato here move accordingly.
"""

import numpy as np
from scipy import signal

from . import dsp
from .notation import GRACE, SLIDE, TREMOLO, VIBRATO, Note, step_above, step_below

LONGEST_RING = 6.0
HIGHEST_PARTIAL = 9000
STIFFNESS = 4e-5  # Stretches the upper partials sharp, as in any real string.
TREMOLO_STROKE = 0.095

# The soundboard's resonances: frequency, gain at that frequency, decay.
BODY_MODES = (
    (128, 0.5, 0.035),
    (205, 0.9, 0.028),
    (312, 0.8, 0.020),
    (468, 0.7, 0.013),
    (690, 0.6, 0.009),
    (1040, 0.7, 0.006),
    (1580, 0.8, 0.004),
    (2450, 0.7, 0.002),
)


def play(note, strength, rng):
    """A note on the bare string, left to ring; `strength`, up to 1, also brightens it."""
    if TREMOLO in note.ornaments:
        return _tremolo(note, strength, rng)
    return _pluck(note, strength, LONGEST_RING, rng)


def through_body(strings):
    """Adds the soundboard's resonance to the sound of the strings."""
    resonances = (
        gain * signal.lfilter(*signal.iirpeak(centre, np.pi * centre * decay, dsp.RATE), strings)
        for centre, gain, decay in BODY_MODES
    )
    # A board this size hardly radiates the lowest fundamentals.
    return dsp.filtered(strings + sum(resonances), "highpass", 90)


def _pluck(note, strength, seconds, rng):
    time = dsp.timeline(seconds)
    fundamental = dsp.hertz(note.pitch)
    phase = dsp.phase_of(_pitch_curve(note, strength, time))
    sustain = 1.5 * (220 / fundamental) ** 0.4
    place = rng.uniform(0.11, 0.16)  # Along the string, from its end.
    brightness = 900 + 2800 * strength

    string = np.zeros_like(time)
    for number in range(1, int(HIGHEST_PARTIAL / fundamental) + 1):
        frequency = number * fundamental
        level = (
            np.sin(np.pi * number * place) / number**1.35 / (1 + (frequency / brightness) ** 2)
        )
        decay = 1 / (1 / sustain + frequency / 2200 + (frequency / 2600) ** 2)
        audible = slice(dsp.samples(9 * decay))
        stretched = number * np.sqrt(1 + STIFFNESS * number**2)
        string[audible] += level * _partial(stretched * phase[audible], time[audible], decay, rng)

    nail = 0.07 * strength * dsp.burst(time, 1200, 5000, 0.004, rng)
    knock = 0.05 * dsp.burst(time, 140, 600, 0.018, rng)
    return strength * dsp.faded(string + nail + knock, 0.0012, seconds / 3)


def _partial(phase, time, decay, rng):
    """A string swings in two planes: one dies quickly, the other lingers and beats against it."""
    offset = rng.uniform(0, 2 * np.pi)
    beating = 2 * np.pi * rng.uniform(-0.6, 0.6) * time
    prompt = np.sin(phase + offset + beating) * np.exp(-time / (0.25 * decay))
    lingering = np.sin(phase + offset) * np.exp(-time / decay)
    return 0.55 * prompt + 0.45 * lingering


def _pitch_curve(note, strength, time):
    # The pluck stretches the string, so every note starts a little sharp.
    curve = note.pitch + 0.1 * strength * np.exp(-time / 0.05)
    if SLIDE in note.ornaments:
        curve += (step_below(note.pitch) - note.pitch) * (1 - dsp.ease(time, 0.05, 0.24))
    if GRACE in note.ornaments:
        curve += (step_above(note.pitch) - note.pitch) * (1 - dsp.ease(time, 0.10, 0.30))
    if VIBRATO in note.ornaments:
        depth = 0.3 * dsp.ease(time, 0.25, 0.55) * (1 - dsp.ease(time, 0.55, note.length + 0.6))
        curve += depth * np.sin(np.pi * 4.8 * time) ** 4
    return curve


def _tremolo(note, strength, rng):
    """Light strokes that swell and fade, each stopped by the next, and the last left to ring."""
    plain = Note(note.pitch, 0, note.length)
    sound = np.zeros(dsp.samples(note.length + LONGEST_RING))
    starts = np.arange(0, note.length - TREMOLO_STROKE, TREMOLO_STROKE)
    for index, start in enumerate(starts):
        swell = 0.4 + 0.15 * np.sin(np.pi * start / note.length)
        accent = 0.85 if index % 2 else 1  # The return stroke is weaker.
        ring = LONGEST_RING if start == starts[-1] else 1.4 * TREMOLO_STROKE
        stroke = _pluck(plain, strength * swell * accent, ring, rng)
        dsp.mix_into(sound, stroke, start + rng.uniform(0, 0.008))
    return sound
