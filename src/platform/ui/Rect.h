#pragma once
// A rectangle on the screen in pixels, measured from the top-left corner with y growing
// downward: the convention of the immediate-mode box and of the widget drawing.
namespace hb {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const Rect&) const = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool contains(float px, float py) const { return px >= x && px < xMax() && py >= y && py < yMax(); }
};

}  // namespace hb
