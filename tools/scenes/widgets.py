"""The screen's widgets: rectangles on the canvas, texts, images, buttons, drop-downs and
sliders, each a function returning the scene object (or component) the game reads.

A widget's place is a rectangle: `at(x, y, w, h, anchor)` puts a w x h box with its centre
x, y points from the anchor (a point of the parent, (0, 0) bottom left to (1, 1) top right);
`fill()` covers the whole parent. The menus' rectangles state their pivot; the driving and
template screens' leave it at the centre by saying nothing (`rect` with no pivot)."""
from .objects import call, obj, with_fields

CENTER = (0.5, 0.5)
TOP, BOTTOM, LEFT, RIGHT = (0.5, 1), (0.5, 0), (0, 0.5), (1, 0.5)
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = (0, 1), (1, 1), (0, 0), (1, 0)

WHITE = "#ffffff"
INK = "#1a1a1a"       # a button's caption
BUTTON = "#e0e0e0"    # a plain button
CENTRED = 3           # Text alignment: middle centre


def rect(anchor, pos, size, pivot=None, anchor_max=None):
    """A RectTransform: anchored at `anchor` (stretched to `anchor_max` when given), `pos`
    from there (left out when None) and `size` (the stretch's margin when stretched)."""
    r = {"type": "RectTransform", "anchorMin": list(anchor),
         "anchorMax": list(anchor if anchor_max is None else anchor_max)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    if pos is not None:
        r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r


def at(x, y, w, h, anchor=CENTER):
    return rect(anchor, [x, y], [w, h], pivot=CENTER)


def span(lo, hi, pivot, pos, size):
    """A rectangle stretched from anchor `lo` to anchor `hi` (a band along an edge)."""
    return rect(lo, list(pos), list(size), pivot=pivot, anchor_max=hi)


def fill():
    return span(BOTTOM_LEFT, TOP_RIGHT, CENTER, [0, 0], [0, 0])


def text_component(text, font=24, color=WHITE, align=CENTRED):
    return {"type": "Text", "text": text, "fontSize": font, "color": color, "alignment": align}


def image_component(color=None, sprite=None, fill_amount=None):
    return with_fields({"type": "Image"}, color=color, sprite=sprite, fillAmount=fill_amount)


def button_component(on_click=None):
    c = {"type": "Button"}
    if on_click:
        c["onClick"] = on_click
    return c


def label(name, text, where, font=24, color=WHITE, extra=(), active=None, align=CENTRED):
    """A line (or a wrapped paragraph) of text."""
    return obj(name, components=[where, text_component(text, font, color, align)] + list(extra),
               **_active(active))


def image(name, where, color=None, sprite=None, fill_amount=None, extra=(), children=None, active=None):
    """A coloured rectangle (a backdrop, a card, a bar, a picture when it names a sprite)."""
    return obj(name, components=[where, image_component(color, sprite, fill_amount)] + list(extra),
               children=children, **_active(active))


def group(name, where, children=None, extra=(), active=None):
    """An invisible rectangle holding widgets, to place and switch them together."""
    return obj(name, components=[where] + list(extra), children=children, **_active(active))


def button(name, caption, where, on_click, color=BUTTON, font=24, ink=INK, extra=(), children=(),
           active=None, caption_name="Text"):
    """A button: a coloured rectangle that runs `on_click` when pressed, its caption filling it
    (no caption when None), then any further children."""
    kids = [] if caption is None else [obj(caption_name, components=[fill(), text_component(caption, font, ink)])]
    return image(name, where, color, extra=[button_component(on_click)] + list(extra),
                 children=kids + list(children) or None, active=active)


def dropdown(name, where, options, on_change, color="#eceff1", font=24, ink=INK):
    """A drop-down list: its caption (the chosen option, the first until the game sets it) fills
    it, and `on_change` runs when the player picks another."""
    return image(name, where, color, extra=[
        {"type": "Dropdown", "options": list(options), "captionText": "./Label", "onValueChanged": on_change}],
        children=[obj("Label", components=[fill(), text_component(options[0], font, ink)])])


def _active(active):
    return {} if active is None else {"active": active}


def canvas(name, children, extra=()):
    """The screen's root: a 1280 x 720 canvas scaled to the window."""
    return obj(name, components=[{"type": "Canvas", "referenceResolution": [1280, 720]}] + list(extra),
               children=children)


def click(*calls):
    """A menu button's calls: the click sound first (the scene's SettingController), then its own."""
    return [call("SettingController", "PlayOnButtonPress"), *calls]


def show(path):
    return call(path, "setActive", True)


def hide(path):
    return call(path, "setActive", False)
