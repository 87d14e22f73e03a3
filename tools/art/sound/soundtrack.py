"""Performs the score and mixes it into a loop without a seam."""

import numpy as np

from . import ambience, dsp, flute, notation, score, zither
from .notation import Note, pitch_of

BEAT = 60 / score.BEATS_PER_MINUTE
BAR = notation.BEATS_PER_BAR * BEAT

# The loop is cut this long before the first beat, where the music is at its quietest.
LEAD_IN = 0.12
RING_OUT = 8.0

MELODY_LEVEL = 1.0
CHORD_LEVEL = 0.8
FLUTE_LEVEL = 0.25
BASS_LEVEL = 0.05
BELL_LEVEL = 0.11
WETNESS = 0.42


def perform():
    """The whole piece in stereo, with the end's ringing and reverberation heard at its start."""
    rng = np.random.default_rng(1)
    starts = np.cumsum([0] + [_length(section) for section in score.PIECE])
    track = _silence(starts[-1])
    for section, start in zip(score.PIECE, starts):
        dsp.mix_into(track, _play_section(section, rng), start)
    track = ambience.in_room(track, WETNESS)
    loop, overhang = np.split(track, [dsp.samples(starts[-1])], axis=1)
    dsp.mix_into(loop, overhang, 0)
    return loop


def _length(section):
    return BAR * len(section.chords.split())


def _silence(seconds):
    return np.zeros((2, dsp.samples(seconds + RING_OUT)))


def _play_section(section, rng):
    strings = _mix(section, [*_melody(section, rng), *_chords(section, rng), *_sweep(section, rng)])
    others = _mix(section, [*_flute(section, rng), *_bass(section), *_bell(section)])
    return zither.through_body(strings) + section.strength * others


def _mix(section, sounds):
    """Sums what the parts below yield: pairs of a time in the section and a stereo sound."""
    track = _silence(_length(section))
    for start, sound in sounds:
        dsp.mix_into(track, sound, LEAD_IN + start)
    return track


def _plucked(note, strength, level, rng):
    """One zither note, as uneven as a hand would play it; low strings lie to the left."""
    sound = level * zither.play(note, strength * rng.uniform(0.9, 1.05), rng)
    position = -0.15 + 0.014 * (note.pitch - 62)
    return note.start + rng.uniform(-0.009, 0.009), dsp.panned(sound, position)


def _melody(section, rng):
    prominence = 0.75 if section.flute else 1
    for note in notation.read(section.zither, BEAT):
        stress = 1 if note.length >= BEAT else 0.82
        yield _plucked(note, section.strength * prominence * stress, MELODY_LEVEL, rng)


def _bars(section):
    """The start of each bar and the pitches of its chord."""
    for number, chord in enumerate(section.chords.split()):
        yield number * BAR, [pitch_of(name) for name in score.CHORDS[chord].split()]


def _chords(section, rng):
    for start, pitches in _bars(section):
        for beat, string in section.figure:
            note = Note(pitches[string], start + beat * BEAT, BEAT)
            stress = 0.55 if beat == 0 else 0.42
            sound = _plucked(note, section.strength * stress, CHORD_LEVEL, rng)
            yield _damped(*sound, until=start + BAR)


def _damped(start, sound, until):
    """Stills a string soon after its chord has passed, which keeps the harmony clear."""
    release = 0.9
    return start, dsp.faded(sound[:, : dsp.samples(until + release - start)], 1e-4, release)


def _sweep(section, rng):
    if not section.sweep:
        return
    pitches = notation.scale_between(*map(pitch_of, section.sweep.split()))
    for pitch, progress in zip(pitches, np.linspace(0, 1, len(pitches))):
        start = _length(section) - BEAT * (1.1 - progress**0.85)
        sound = _plucked(Note(pitch, start, BEAT), 0.25 + 0.2 * progress, CHORD_LEVEL, rng)
        yield _damped(*sound, until=_length(section) + BEAT)


def _flute(section, rng):
    for phrase in flute.phrases(notation.read(section.flute, BEAT)):
        # The flute is slow to speak, so the player comes in just ahead of the beat.
        yield phrase[0].start - 0.02, dsp.panned(FLUTE_LEVEL * flute.play(phrase, rng), 0.22)


def _bass(section):
    for start, pitches in _bars(section):
        yield start, dsp.panned(BASS_LEVEL * ambience.bass(Note(pitches[0], start, BAR)), 0)


def _bell(section):
    for note in notation.read(section.bell, BEAT):
        yield note.start, dsp.panned(BELL_LEVEL * ambience.bell(note.pitch), 0.5)
