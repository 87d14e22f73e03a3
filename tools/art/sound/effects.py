"""The short sounds, each named like its file.

The knocks are mono and dry, so that they feel close at hand. Whatever has a pitch keeps to the
soundtrack's scale, since it may sound over any bar of it.
"""

import numpy as np

from . import ambience, dsp, zither
from .notation import VIBRATO, Note, pitch_of

# Frequency, level, decay. A tile is small, hard and dense: high modes, gone in milliseconds.
TILE_MODES = (
    (1240, 0.55, 0.012),
    (1930, 0.85, 0.011),
    (2710, 1.00, 0.009),
    (3880, 0.55, 0.006),
    (5350, 0.30, 0.004),
    (7200, 0.12, 0.002),
)
TABLE_MODES = ((265, 0.30, 0.018), (455, 0.45, 0.014), (730, 0.40, 0.011))
BUTTON_MODES = ((440, 0.6, 0.020), (880, 1.0, 0.013), (1510, 0.35, 0.006), (2480, 0.12, 0.003))

# Start, level and tuning of each contact in a match: a touch, both tiles' clack, a rebound.
MATCH_CLACK = 0.062
MATCH_CONTACTS = ((0, 0.12, 1.17), (MATCH_CLACK, 1, 1), (MATCH_CLACK, 0.6, 1.13), (0.1, 0.2, 1.06))


def press_button():
    """A soft wooden click."""
    rng = np.random.default_rng(1)
    time = dsp.timeline(0.13)
    click = dsp.ringing(time, BUTTON_MODES) + 0.15 * dsp.burst(time, 700, 3500, 0.002, rng)
    return _finished(click, release=0.04)


def rollover_tile():
    """One tile tapped: it knocks on the table and settles."""
    rng = np.random.default_rng(2)
    sound = dsp.ringing(dsp.timeline(0.15), TABLE_MODES)
    dsp.mix_into(sound, 0.55 * _clack(0.86, rng), 0)
    dsp.mix_into(sound, 0.10 * _clack(0.9, rng), 0.017)
    return _finished(_compressed(sound), release=0.05)


def matching():
    """Two tiles touch, clack together and rebound, leaving a faint ring."""
    rng = np.random.default_rng(3)
    sound = np.zeros(dsp.samples(0.9))
    for start, level, tuning in MATCH_CONTACTS:
        dsp.mix_into(sound, level * _clack(tuning, rng), start)
    dsp.mix_into(sound, 0.7 * dsp.ringing(dsp.timeline(0.15), TABLE_MODES), MATCH_CLACK)
    sound = _compressed(sound)
    dsp.mix_into(sound, 0.09 * ambience.bell(pitch_of("D6")), MATCH_CLACK)
    dsp.mix_into(sound, 0.06 * ambience.bell(pitch_of("A6")), 0.13)
    return _finished(sound, release=0.8)


def game_over():
    """Three notes settle on open fifths: with no third, the chord is neither glad nor sad."""
    fall = (("A5", 0, 0.85), ("E5", 0.22, 0.75), ("A4", 0.44, 0.75))
    chord = (("D3", 0.74, 0.6), ("A3", 0.78, 0.55), ("D4", 0.82, 0.55), ("D5", 0.87, 0.95))
    return _flourish(fall + chord, bells=(("D6", 0.87),), seconds=3.0)


def win():
    """A sweep up the strings to a bright major chord."""
    names = "D4 E4 F#4 A4 B4 D5 E5 F#5 A5 B5".split()
    sweep = tuple((name, 0.048 * index, 0.5 + 0.02 * index) for index, name in enumerate(names))
    chord = (("D4", 0.56, 0.7), ("F#5", 0.58, 0.8), ("A5", 0.6, 0.8), ("D6", 0.62, 1))
    return _flourish(sweep + chord, bells=(("D6", 0.62), ("A6", 0.8)), seconds=2.0)


def _clack(tuning, rng):
    """One contact of a tile; no two tiles are tuned quite alike."""
    time = dsp.timeline(0.1)
    modes = [(frequency * tuning, level, decay) for frequency, level, decay in TILE_MODES]
    contact = 0.7 * dsp.ringing(time, modes) + 0.45 * dsp.burst(time, 1300, 6500, 0.004, rng)
    return dsp.faded(contact, 0.0003, 0.02)


def _compressed(knock):
    """Rounds off the first spike, so that a knock carries over the music without a higher peak."""
    return np.tanh(dsp.with_peak(knock, 1.8))


def _flourish(plucks, bells, seconds):
    """Zither (pitch, start, strength) and bell (pitch, start) in the soundtrack's room."""
    rng = np.random.default_rng(4)
    strings = np.zeros((2, dsp.samples(seconds)))
    for name, start, strength in plucks:
        ornaments = VIBRATO if start == plucks[-1][1] else ""
        pluck = zither.play(Note(pitch_of(name), start, seconds, ornaments), strength, rng)
        dsp.mix_into(strings, dsp.panned(pluck, rng.uniform(-0.3, 0.3)), start)
    sound = zither.through_body(strings)
    for name, start in bells:
        dsp.mix_into(sound, dsp.panned(0.2 * ambience.bell(pitch_of(name)), 0.3), start)
    sound = ambience.in_room(sound, 0.3)[:, : dsp.samples(seconds)]
    return _finished(sound, release=seconds / 2)


def _finished(sound, release):
    """Removes any offset and brings the ends to zero without blunting the attack."""
    return dsp.faded(dsp.filtered(sound, "highpass", 60), 0.0002, release)
