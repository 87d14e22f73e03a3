"""The game's music and sound effects, all synthesised here: there are no samples.

`score` holds the composition and `soundtrack` performs it; `effects` makes the short sounds.
Every random choice is seeded, so baking twice gives the same bytes.
"""

import pathlib
import subprocess

import numpy as np
from scipy.io import wavfile

from . import effects, soundtrack
from .dsp import RATE, with_peak

# The game plays everything at full volume, so the balance is set here. A match sounds together
# with a tap and the music; it has room because its louder clack comes after the tap has died.
SOUNDTRACK_PEAK = 0.21
EFFECTS_AND_PEAKS = (
    (effects.press_button, 0.55),
    (effects.rollover_tile, 0.56),
    (effects.matching, 0.68),
    (effects.game_over, 0.50),
    (effects.win, 0.50),
)
VORBIS_QUALITY = 4


def bake(assets: pathlib.Path):
    """Writes every sound into `assets`/sounds."""
    folder = assets / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for effect, peak in EFFECTS_AND_PEAKS:
        _write_wav(folder / f"{effect.__name__}.wav", with_peak(effect(), peak))
    _write_vorbis(folder / "soundtrack.ogg", with_peak(soundtrack.perform(), SOUNDTRACK_PEAK))


def _write_wav(path, sound):
    wavfile.write(path, RATE, np.round(sound.T * 32767).astype(np.int16))


def _write_vorbis(path, stereo):
    repeatable = "-R"  # Otherwise the stream gets a random serial number.
    source = ["-t", "f32", "-r", str(RATE), "-c", "2", "-"]
    target = ["-C", str(VORBIS_QUALITY), "--comment", "Title=Mahjong Brimlow", str(path)]
    samples = stereo.T.astype(np.float32).tobytes()
    subprocess.run(["sox", repeatable, *source, *target], input=samples, check=True)
