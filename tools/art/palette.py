"""The game's colours, named once: calm, moonlit, ivory and jade."""

# Night
SKY = ("#0b1b30", "#173852", "#376373", "#7a9896")  # from the zenith to the horizon
NIGHT = "#06111e"
SHADOW = "#020910"
PANEL_TOP, PANEL_BOTTOM = "#193a4d", "#0b1f30"

# Metal and light
BRASS, BRASS_LIGHT, BRASS_DARK = "#dfbd78", "#f8e5b0", "#9d7638"
AMBER, AMBER_LIGHT = "#d9a244", "#fbe4a4"
CREAM = "#fbf1d8"
GLOW = "#ffb321"
WHITE, BLACK = "#ffffff", "#000000"

# A tile's body
IVORY, IVORY_SIDE = "#fbf6e7", "#eadfc1"
JADE, JADE_DARK = "#35a583", "#12634f"

# The inks on its face
INK, BLUE, GREEN, RED = "#1b2a44", "#1c4a8a", "#146c4b", "#bf2a26"
GOLD, LEAF = "#cf9632", "#4c9a5c"


def channels(colour):
    """Red, green and blue of "#rrggbb", from 0 to 255."""
    return tuple(bytes.fromhex(colour[1:]))


def mix(first, second, share):
    """The colour that lies `share` of the way from `first` to `second`."""
    pairs = zip(channels(first), channels(second))
    return "#" + bytes(round(a + (b - a) * share) for a, b in pairs).hex()
