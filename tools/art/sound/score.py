"""The soundtrack's score: a slow pentatonic air in D for zither, flute, bass and bell.

The zither states the theme and the flute takes it up. The middle turns to B minor, where the two
answer each other over bare chords; then the theme returns with a second voice. Every melody keeps
to D E F# A B, and only the accompaniment borrows a G. See `notation` for how to read the lines.
"""

from typing import NamedTuple

BEATS_PER_MINUTE = 63

# The zither's five strings for each chord, lowest first. The bass doubles the lowest.
CHORDS = {
    "D": "D2 A2 D3 A3 F#4",
    "D/F#": "F#2 D3 A3 D4 E4",
    "Em": "E2 B2 E3 B3 D4",
    "F#m": "F#2 F#3 A3 E4 A4",
    "G": "G2 D3 A3 B3 D4",
    "Asus": "A2 E3 A3 B3 E4",
    "Bm": "B2 F#3 B3 D4 F#4",
}

# Ways of playing a bar's chord: the beat on which each string is plucked.
STILL = ((0, 0), (1, 2), (2, 3))
WALKING = ((0, 0), (0.5, 1), (1, 2), (2, 4), (3, 3))
FLOWING = ((0, 0), (0.5, 1), (1, 2), (1.5, 3), (2, 4), (3, 3), (3.5, 2))
ROLLED = ((0, 0), (0.07, 1), (0.14, 2), (0.21, 3), (2.5, 2))


class Section(NamedTuple):
    chords: str  # One to a bar.
    figure: tuple
    strength: float  # How firmly everybody plays, up to 1.
    zither: str = ""
    flute: str = ""
    bell: str = ""
    sweep: str = ""  # The lowest and highest string of a glissando into the next section.


THEME_CHORDS = "D Bm G Asus D/F# G Em D"

OPENING = Section(
    chords="D Asus",
    figure=WALKING,
    strength=1.0,
    bell="A5:4 | r:2 E6:2",
)

THEME_ON_ZITHER = Section(
    chords=THEME_CHORDS,
    figure=STILL,
    strength=0.9,
    zither="""
        A4:1 D5:.5 E5:.5 F#5/~:1.5 A5:.5  | F#5:.5 E5:.5 D5:.5 E5:.5 B4~:2     |
        B4:1 D5:.5 E5:.5 A5~:1.5 F#5:.5   | E5'~:3 E4:.5 F#4:.5                |
        A4:1 D5:.5 E5:.5 F#5~:1.5 A5:.5   | B5/~:1.5 A5:.5 F#5:.5 E5:.5 D5:1   |
        E5:1 F#5:.5 E5:.5 B4/:1 A4:.5 B4:.5 | D5~:4
    """,
    sweep="A3 F#5",
)

THEME_ON_FLUTE = Section(
    chords=THEME_CHORDS,
    figure=FLOWING,
    strength=0.9,
    flute="""
        A4:1 D5:.5 E5:.5 F#5:1.5 A5:.5    | F#5:.5 E5:.5 D5:.5 E5:.5 B4:1.5 r:.5 |
        B4:1 D5:.5 E5:.5 A5':1.5 F#5:.5   | E5:3 r:1                             |
        A4:1 D5:.5 E5:.5 F#5/:1.5 A5:.5   | B5:1.5 A5:.5 F#5:.5 E5:.5 D5:.75 r:.25 |
        E5:1 F#5:.5 E5:.5 B4':1 A4:.5 B4:.5 | D5:3 r:1
    """,
    zither="""
        r:4 | r:4 | r:4 | r:2 B5:.5 A5:.5 E5~:1 |
        r:4 | r:4 | r:4 | r:2 F#5:.5 E5:.5 D5:.5 A4:.5
    """,
)

MIDDLE = Section(
    chords="Bm F#m G Bm Em F#m G Asus",
    figure=ROLLED,
    strength=0.8,
    flute="""
        B4/:2 A4:.5 B4:.5 F#4:1           | A4:.5 F#4:.5 E4:.5 F#4:2.5    |
        r:4                               | r:4                           |
        E5/:2 D5:.5 E5:.5 B4:1            | A4:.5 B4:.5 E5:.5 F#5:2 r:.5  |
        A5:1.5 B5:.5 A5:1 F#5':1          | E5:3 r:1
    """,
    zither="""
        r:4                               | r:4                           |
        B5*:2 A5:.5 B5:.5 F#5/:1          | E5:.5 D5:.5 A4:.5 B4/~:2.5    |
        r:4                               | r:3 E4:.5 A4:.5               |
        B4*:2 D5*:2                       | A4~:4
    """,
    bell="F#6:4 | r:4 | r:4 | r:3 B5:1 | r:4 | r:4 | r:4 | r:4",
    sweep="D3 B5",
)

RETURN = Section(
    chords=THEME_CHORDS,
    figure=FLOWING,
    strength=1.0,
    flute="""
        A4:1 D5:.5 E5:.5 F#5':1.5 A5:.5   | F#5:.5 E5:.5 D5:.5 E5:.25 D5:.25 B4:1.5 r:.5 |
        B4:1 D5:.5 E5:.5 A5/:1.5 F#5:.5   | E5':3 r:1                                    |
        A4:1 D5:.5 E5:.5 F#5:1 A5:.5 B5:.5 | D6:1 B5:.5 A5:.5 F#5':.5 E5:.5 D5:.75 r:.25 |
        E5:1 F#5:.5 E5:.5 B4:1 A4:.5 B4:.5 | D5/:3.5 r:.5
    """,
    zither="""
        r:2 D5~:2 | B4:2.5 F#5:.5 E5:.5 D5:.5 | r:2 D5~:2 | A4:1.5 A5:.5 B5:.5 A5:.5 E5:.5 B4:.5 |
        r:2 D5~:2 | B4/~:2 A4:1 B4:1          | B4~:2 E4:2 | F#4/~:2 A4:1 D5:1
    """,
    bell="D6:4 | r:4 | r:4 | r:4 | A6:4 | r:4 | r:4 | r:4",
)

# The theme's first bar once more, left hanging so that the opening can follow it.
FAREWELL = Section(
    chords="G Asus",
    figure=STILL,
    strength=0.7,
    zither="A4:1 D5:.5 E5:.5 F#5/~:1.5 A5:.5 | E5'~:4",
)

PIECE = (OPENING, THEME_ON_ZITHER, THEME_ON_FLUTE, MIDDLE, RETURN, FAREWELL)
