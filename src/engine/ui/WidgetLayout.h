#pragma once
// Where the widgets of the live canvases stand on the screen, back to front, and which one a
// pointer at a screen point reaches. The drawing and the pointer share it, so a player clicks
// exactly what is shown.
//
// A canvas is scaled evenly to fit the screen and centred; canvases with a higher
// sortingOrder lie over lower ones; inside a canvas, later children lie over earlier ones, and
// the rows of an open drop-down over everything of its canvas. A paged scroll view shows its
// pages only inside its own rectangle.
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/Rect.h"

namespace hb {
class Dropdown;
class Selectable;
}  // namespace hb

namespace hb::engine {

struct PlacedWidget {
    GameObject* object = nullptr;
    Rect rect;          // screen pixels, top-left origin
    float alpha = 1;    // product of the canvas groups above
    float scale = 1;    // screen pixels per canvas unit
    Rect clip{-1e9f, -1e9f, 2e9f, 2e9f};  // only this part shows (a paged view shows one page)
    Dropdown* list = nullptr;  // a row of an open drop-down: the list and the row's option
    int option = -1;
};

std::vector<PlacedWidget> layOutWidgets(float screenWidth, float screenHeight);

// What a pointer at (x, y) reaches: the topmost shown widget under it, or the drop-down row.
// A picture or label lying over a button hands the pointer to the button it belongs to (its
// label); a picture that belongs to no control blocks what lies below it (a panel).
struct PointerHit {
    Selectable* control = nullptr;  // usable control reached, or nullptr
    const PlacedWidget* placed = nullptr;
};
PointerHit widgetAt(const std::vector<PlacedWidget>& widgets, float x, float y);

}  // namespace hb::engine
