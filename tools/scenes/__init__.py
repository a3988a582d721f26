"""The builders every scene generator under tools/ shares: scene objects, their components and
the screen's widgets. A generator puts tools/ on its import path and imports from here."""
