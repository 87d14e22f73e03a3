"""What surrounds the two soloists: a soft bass, a little bell and the room they all play in."""

import numpy as np
from scipy import signal

from . import dsp

BASS_HARMONICS = (1.0, 0.42, 0.16, 0.06, 0.02)
BASS_OVERLAP = 0.6

# Ratio to the fundamental, level, decay. Close pairs beat, which makes the bell shimmer.
BELL_MODES = (
    (0.9995, 0.5, 1.2),
    (1.001, 0.3, 1.0),
    (2.0, 0.10, 0.6),
    (2.756, 0.16, 0.35),
    (2.762, 0.10, 0.3),
    (5.40, 0.05, 0.1),
)

# Band and reverberation time. The treble dies first, as in a room of wood and paper.
ROOM_BANDS = (
    ((140, 500), 2.4),
    ((500, 1500), 2.1),
    ((1500, 3500), 1.4),
    ((3500, 7000), 0.7),
)
ROOM_SECONDS = 3.0


def bass(note):
    """A low note that swells in and gives way gradually to the next."""
    time = dsp.timeline(note.length + BASS_OVERLAP)
    phase = 2 * np.pi * dsp.hertz(note.pitch) * time
    tone = sum(level * np.sin(number * phase) for number, level in enumerate(BASS_HARMONICS, 1))
    return dsp.faded(tone * np.exp(-time / 5), 0.45, 2 * BASS_OVERLAP)


def bell(pitch):
    modes = [(ratio * dsp.hertz(pitch), level, decay) for ratio, level, decay in BELL_MODES]
    return dsp.faded(dsp.ringing(dsp.timeline(6), modes), 0.001, 2)


def in_room(stereo, wetness):
    """A stereo sound with its reverberation, longer by `ROOM_SECONDS`."""
    rng = np.random.default_rng(7)
    response = np.array([_room_response(rng) for _ in ("left", "right")])
    # Each wall hears both sides of the stage.
    sent = 0.7 * stereo + 0.3 * stereo[::-1]
    sound = wetness * signal.fftconvolve(sent, response, axes=1)
    dsp.mix_into(sound, stereo, 0)
    return sound


def _room_response(rng):
    time = dsp.timeline(ROOM_SECONDS)
    tail = sum(
        dsp.filtered(rng.standard_normal(len(time)), "bandpass", band) * 1000 ** (-time / seconds)
        for band, seconds in ROOM_BANDS
    )
    tail *= dsp.ease(time, 0.012, 0.04)
    # Scaled so that the middle of the spectrum comes back as loud as it went in.
    gains = np.abs(np.fft.rfft(tail))
    frequencies = np.fft.rfftfreq(len(tail), 1 / dsp.RATE)
    middle = gains[(frequencies > 250) & (frequencies < 1500)]
    return tail / np.sqrt(np.mean(middle**2))
