"""One module for each background, with a function `paint(chance)` that returns its canvas."""
