"""Small signal-processing tools shared by the instruments and the effects.

A mono sound is an array of samples; a stereo sound has two rows, left and right.
"""

import numpy as np
from scipy import ndimage, signal

RATE = 44100


def samples(seconds):
    return round(seconds * RATE)


def timeline(seconds):
    """The time of each sample of a sound of this length."""
    return np.arange(samples(seconds)) / RATE


def hertz(pitch):
    """The frequency of a MIDI pitch, which may be fractional."""
    return 440 * 2 ** ((pitch - 69) / 12)


def phase_of(pitch_curve):
    """The running phase of an oscillator that follows a pitch given for each sample."""
    return 2 * np.pi * np.cumsum(hertz(pitch_curve)) / RATE


def ease(time, start, end):
    """A smooth step from 0 at `start` to 1 at `end`."""
    progress = np.clip((time - start) / (end - start), 0, 1)
    return progress * progress * (3 - 2 * progress)


def smoothed(curve, seconds):
    """Rounds off a curve's steps, spreading each over about this time."""
    for _ in range(2):
        curve = ndimage.uniform_filter1d(curve, samples(seconds / 2), mode="nearest")
    return curve


def filtered(sound, kind, cutoff):
    """A gentle "lowpass", "highpass" or "bandpass" filter."""
    return signal.sosfilt(signal.butter(2, cutoff, kind, fs=RATE, output="sos"), sound)


def noise(length, low, high, rng):
    """`length` samples of noise between two frequencies, with an RMS of 1."""
    band = filtered(rng.standard_normal(length), "bandpass", (low, high))
    return band / band.std()


def burst(time, low, high, decay, rng):
    """The puff of noise made when two things touch."""
    return noise(len(time), low, high, rng) * np.exp(-time / decay)


def ringing(time, modes):
    """A struck object. A mode is a frequency, a level and a decay (seconds to fall to 1/e)."""
    return sum(
        level * np.sin(2 * np.pi * frequency * time) * np.exp(-time / decay)
        for frequency, level, decay in modes
    )


def faded(sound, attack, release):
    """Brings both ends of a sound to exactly zero, so that neither clicks."""
    time = np.arange(sound.shape[-1]) / RATE
    return sound * ease(time, 0, attack) * ease(time[::-1], 0, release)


def with_peak(sound, peak):
    return sound * peak / np.abs(sound).max()


def panned(mono, position):
    """Places a sound between -1 (left) and 1 (right) at constant power."""
    angle = (position + 1) * np.pi / 4
    return np.outer((np.cos(angle), np.sin(angle)), mono)


def mix_into(track, sound, seconds):
    """Adds a sound to a track at a time, dropping whatever runs past the track's end."""
    window = track[..., samples(seconds) :][..., : sound.shape[-1]]
    window += sound[..., : window.shape[-1]]
