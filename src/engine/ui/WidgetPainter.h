#pragma once
// Paints the placed widgets with Dear ImGui's draw lists: plain and sprite pictures (the sprite's
// picture file where it has one, else a shape its name suggests) with their
// colour, opacity and fill, labels, buttons in their held and locked looks, outlines, and the
// immediate-mode boxes of the frame.
#include <vector>

#include "engine/ui/MinimapPainter.h"
#include "engine/ui/TextDrawing.h"
#include "engine/ui/WidgetTree.h"
#include "platform/ui/Rect.h"

struct ImDrawList;

namespace hb::engine {
class MirrorViews;
class WidgetInput;
}

namespace hb::engine::ui {

class SpritePictures;

class WidgetPainter {
public:
    WidgetPainter(ImDrawList& list, ImDrawList& top, const Fonts& fonts, const WidgetInput* input,
                  float frameHeight, SpritePictures* pictures = nullptr, const MirrorViews* mirrors = nullptr)
        : list_(list), top_(top), fonts_(fonts), input_(input), frameHeight_(frameHeight), pictures_(pictures),
          mirrors_(mirrors), compasses_(compasses()) {}

    void paint(const PlacedWidget& w);
    // A framed translucent box in frame pixels with its text at the top centre.
    void box(const Rect& r, const std::string& text, float scale);

private:
    ImDrawList& list_;
    ImDrawList& top_;  // over everything (open drop-down lists)
    const Fonts& fonts_;
    const WidgetInput* input_;
    float frameHeight_;
    SpritePictures* pictures_;  // the sprites' picture files; none draws every sprite as a shape
    const MirrorViews* mirrors_;  // the rear-view mirrors' pictures, shown on their glass
    std::vector<const GameObject*> compasses_;
};

}  // namespace hb::engine::ui
