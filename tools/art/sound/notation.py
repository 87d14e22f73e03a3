"""Reads the notation in which the music is written.

A line of music is bars of four beats separated by `|`. A note is a pitch, a colon and a length in
beats, as in `F#5:1.5`; `r` in place of the pitch is a rest. Ornaments follow the pitch:

    /   slide up into the note from the step of the scale below
    '   touch the step above first: a grace note on the flute, a released bend on the zither
    ~   vibrato from the zither's left hand (the flute adds its own to every long note)
    *   zither tremolo
"""

import re
from typing import NamedTuple

BEATS_PER_BAR = 4
SLIDE, GRACE, VIBRATO, TREMOLO = "/'~*"

_SEMITONES = {"D": 2, "E": 4, "F#": 6, "G": 7, "A": 9, "B": 11}
_SCALE = {_SEMITONES[name] for name in ("D", "E", "F#", "A", "B")}
_NOTE = re.compile(r"(r|[A-G]#?\d)([/'~*]*):([\d.]+)")


class Note(NamedTuple):
    """A MIDI pitch, with its start and length in seconds."""

    pitch: int
    start: float
    length: float
    ornaments: str = ""

    @property
    def end(self):
        return self.start + self.length


def pitch_of(name):
    return _SEMITONES[name[:-1]] + 12 * (int(name[-1]) + 1)


def scale_between(lowest, highest):
    """The pitches of the pentatonic scale in a range, ends included."""
    return [pitch for pitch in range(lowest, highest + 1) if pitch % 12 in _SCALE]


def step_above(pitch):
    return scale_between(pitch + 1, pitch + 12)[0]


def step_below(pitch):
    return scale_between(pitch - 12, pitch - 1)[-1]


def read(line, seconds_per_beat):
    """The notes of a line of music, without its rests."""
    notes = []
    for number, bar in enumerate(line.split("|") if line else ()):
        beat = number * BEATS_PER_BAR
        for word in bar.split():
            name, ornaments, beats = _NOTE.fullmatch(word).groups()
            if name != "r":
                start, length = beat * seconds_per_beat, float(beats) * seconds_per_beat
                notes.append(Note(pitch_of(name), start, length, ornaments))
            beat += float(beats)
        if beat != (number + 1) * BEATS_PER_BAR:
            raise ValueError(f"not {BEATS_PER_BAR} beats long: {bar.strip()}")
    return notes
