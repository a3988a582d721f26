/*
 * Turns placed widgets into draw-list calls, one widget per call of `paint`. `paint` clips to the
 * widget, works out tint and opacity from its control state, then draws one base look (compass,
 * mirror, image or plain button) and lays map, slider, scroll bar, drop-down and text over it in
 * that order. An image falls through three stages, its picture file, an icon picked by name and a
 * rounded shape, where each stage reports whether it drew. Later calls cover earlier ones, so the
 * order of the calls is the stacking order.
 */
#include "engine/ui/WidgetPainter.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <cmath>
#include <cstdint>

#include <imgui.h>

#include "engine/render/MirrorViews.h"
#include "engine/ui/WidgetGeometry.h"
#include "engine/ui/WidgetInput.h"
#include "engine/ui/SpritePictures.h"
#include "platform/GameObject.h"
#include "platform/Minimap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hb::engine::ui {

namespace {

constexpr float kPi = 3.14159265f;

ImVec2 lo(const Rect& r) { return {r.x, r.y}; }
ImVec2 hi(const Rect& r) { return {r.xMax(), r.yMax()}; }

// Matches `word` anywhere inside the name, whatever the name's case. Only the name is lowered, so
// `word` has to be given in lower case. The lambda takes `unsigned char` because `std::tolower` is
// undefined for negative values.
bool nameHas(const std::string& name, const char* word) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

// A sprite without a picture file is drawn as the shape its name suggests.
float roundingOf(const Image& image, const Rect& r, float scale) {
    // No sprite means a plain rectangle with square corners.
    if (image.sprite.empty()) return 0;
    const float half = std::min(r.width, r.height) / 2;
    if (nameHas(image.sprite, "circle") || nameHas(image.sprite, "knob") || nameHas(image.sprite, "round") ||
        nameHas(image.sprite, "dot"))
        return half;
    // The cap at half the shorter side keeps opposite corners from overlapping: at scale 1 a 100
    // by 12 bar gets 6, not 10.
    return std::min(half, 10 * scale);
}

// Scales the colour channels and leaves alpha alone, so a pressed look gets darker without getting
// more transparent.
Color shade(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

void radialFill(ImDrawList& list, const Rect& r, float fill, ImU32 col) {
    // A pie from twelve o'clock clockwise, cut to the picture's rectangle.
    const ImVec2 c(r.x + r.width / 2, r.y + r.height / 2);
    // Half the diagonal plus one pixel, so the pie reaches past the corners and the clip rectangle
    // gives the final outline. A 30 by 40 picture has a diagonal of 50 and so a radius of 26.
    const float radius = std::hypot(r.width, r.height) / 2 + 1;
    list.PushClipRect(lo(r), hi(r), true);
    // The arc gets segments in proportion to its length, 16 for a quarter, and at least 2 so that
    // a tiny fill still forms an area.
    const int steps = std::max(2, static_cast<int>(64 * fill));
    list.PathLineTo(c);
    for (int i = 0; i <= steps; ++i) {
        // Screen y grows downward, so -pi/2 points up and growing angles run clockwise. A quarter
        // fill ends at angle 0, three o'clock.
        const float a = -kPi / 2 + 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(steps);
        list.PathLineTo(ImVec2(c.x + radius * std::cos(a), c.y + radius * std::sin(a)));
    }
    list.PathFillConvex(col);
    list.PopClipRect();
}

// Pictures the screens name, drawn as simple icons in the image's colour: stars for level
// ratings (lit or unlit), padlocks on locked levels and vehicles, doors of the bus, coins.
bool paintIcon(ImDrawList& list, const std::string& sprite, const Rect& r, float alpha, Color color) {
    // The tests run from top to bottom and the first match wins, so a name holding two of the
    // words gets the earlier icon. False tells `paintImage` to go on to the rounded shape. Sizes
    // are fractions of the shorter side, which keeps an icon's proportions in a long rectangle.
    const float size = std::min(r.width, r.height);
    const ImVec2 c(r.x + r.width / 2, r.y + r.height / 2);
    auto tinted = [&](Color base) {
        return packColor({base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a}, alpha);
    };
    if (nameHas(sprite, "star")) {
        const bool unlit = nameHas(sprite, "unlit") || nameHas(sprite, "empty") || nameHas(sprite, "off");
        const ImU32 fill = tinted(unlit ? Color{0.42f, 0.42f, 0.46f, 1} : Color{1, 0.8f, 0.12f, 1});
        ImVec2 points[10];
        // Ten points 36 degrees apart, starting at the top: even ones are the tips, odd ones the
        // notches between them. The triangles and the pentagon below depend on this alternation.
        for (int i = 0; i < 10; ++i) {
            const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
            const float radius = (i % 2 ? 0.2f : 0.48f) * size;
            points[i] = ImVec2(c.x + std::cos(a) * radius, c.y + std::sin(a) * radius);
        }
        // A star is not convex: five points round a pentagon.
        for (int i = 0; i < 10; i += 2)
            list.AddTriangleFilled(points[(i + 9) % 10], points[i], points[(i + 1) % 10], fill);
        // The notches 1, 3, 5, 7 and 9 form the pentagon that the five tip triangles leave open in
        // the middle.
        ImVec2 inner[5];
        for (int i = 0; i < 5; ++i) inner[i] = points[2 * i + 1];
        list.AddConvexPolyFilled(inner, 5, fill);
        list.AddPolyline(points, 10, tinted({0.25f, 0.2f, 0.1f, 0.6f}), ImDrawFlags_Closed, std::max(1.0f, size * 0.03f));
        return true;
    }
    if (nameHas(sprite, "lock")) {
        const ImU32 body = tinted({0.95f, 0.75f, 0.2f, 1}), dark = tinted({0.25f, 0.2f, 0.12f, 1});
        const float w = size * 0.62f, h = size * 0.46f;
        // The shackle is a whole ring drawn first; the body then covers its lower part, so only
        // the arch shows above it.
        list.AddCircle(ImVec2(c.x, c.y - size * 0.06f), size * 0.2f, dark, 24, size * 0.08f);
        list.AddRectFilled(ImVec2(c.x - w / 2, c.y - size * 0.04f), ImVec2(c.x + w / 2, c.y - size * 0.04f + h), body,
                           size * 0.06f);
        list.AddCircleFilled(ImVec2(c.x, c.y + size * 0.14f), size * 0.06f, dark, 12);
        return true;
    }
    if (nameHas(sprite, "door")) {
        const bool open = nameHas(sprite, "open");
        const ImU32 frame = tinted({0.3f, 0.32f, 0.36f, 1}), leaf = tinted(open ? Color{0.3f, 0.8f, 0.35f, 1}
                                                                                 : Color{0.85f, 0.3f, 0.25f, 1});
        const float w = size * 0.5f, h = size * 0.86f;
        const Rect door{c.x - w / 2, c.y - h / 2, w, h};
        list.AddRectFilled(lo(door), hi(door), frame, size * 0.04f);
        // An open door has a narrow leaf, 0.3 of the width against 0.8, and the bare frame beside
        // it reads as the opening.
        const Rect panel = open ? Rect{door.x + w * 0.1f, door.y + h * 0.06f, w * 0.3f, h * 0.88f}
                                : Rect{door.x + w * 0.1f, door.y + h * 0.06f, w * 0.8f, h * 0.88f};
        list.AddRectFilled(lo(panel), hi(panel), leaf, size * 0.03f);
        return true;
    }
    // Unlike the word tests, this one is case-sensitive and matches only at the start of the name.
    if (sprite.rfind("promo-", 0) == 0) {
        // A made-up game's poster: a card in a colour of its own with the game's name on it.
        std::string title = sprite.substr(6);
        // Dashes become spaces and each word gets a capital: "promo-road-run" is shown as "Road
        // Run".
        bool startOfWord = true;
        for (char& ch : title) {
            if (ch == '-') ch = ' ';
            else if (startOfWord) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            startOfWord = ch == ' ';
        }
        // The hash is split into three independent digits, 7 reds by 5 greens by 3 blues, or 105
        // cards. A hash of 52 gives digits 3, 2 and 1, hence red 0.45, green 0.45 and blue 0.65.
        // The standard promises equal hashes only within one run, so a game's colour may differ
        // between builds.
        const std::size_t hash = std::hash<std::string>{}(sprite);
        const Color card{0.2f + 0.5f * static_cast<float>(hash % 7) / 6, 0.25f + 0.4f * static_cast<float>(hash / 7 % 5) / 4,
                         0.45f + 0.4f * static_cast<float>(hash / 35 % 3) / 2, 1};
        list.AddRectFilled(lo(r), hi(r), tinted(card), size * 0.08f);
        ImFont* font = ImGui::GetFont();
        // The smaller of two limits: a fifth of the height, and a width share that shrinks with
        // the title's length. On a 200 by 300 card a ten-letter title gets min(60, 200 / 10 * 1.6)
        // = 32. Counting at least 8 characters stops short titles from growing huge and avoids a
        // division by zero for an empty one.
        const float textSize = std::min(r.height * 0.2f, r.width / std::max<float>(8, static_cast<float>(title.size())) * 1.6f);
        const ImVec2 extent = font->CalcTextSizeA(textSize, r.width, 0, title.c_str());
        list.AddText(font, textSize, ImVec2(c.x - extent.x / 2, r.y + r.height * 0.3f - extent.y / 2),
                     tinted({1, 1, 1, 1}), title.c_str());
        return true;
    }
    if (nameHas(sprite, "coin")) {
        list.AddCircleFilled(c, size * 0.45f, tinted({1, 0.78f, 0.15f, 1}), 32);
        list.AddCircle(c, size * 0.34f, tinted({0.7f, 0.5f, 0.05f, 1}), 32, size * 0.05f);
        return true;
    }
    return false;
}

// The sprite's picture stretched over the rectangle in the image's colour, cut to its fill
// along a straight edge (a round fill keeps the drawn pie).
bool paintPicture(ImDrawList& list, unsigned texture, const Image& image, Rect r, float alpha, Color color,
                  const Outline* outline, float scale) {
    // False means nothing has been drawn and the caller must use another way; true means the image
    // is finished, even when its fill is empty. The partial round fill is therefore refused before
    // the outline, which would otherwise be drawn twice.
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == FillMethod::Radial360 && fill < 1) return false;
    if (outline) {
        // The larger offset becomes the line's thickness, never under one unit before scaling: a
        // distance of (2, -3) at scale 1.5 gives 4.5 pixels. ImGui centres a line on its path, so
        // growing the rectangle by half of that puts the inner edge on the picture's border.
        const float d = std::max({std::abs(outline->effectDistance.x), std::abs(outline->effectDistance.y), 1.0f}) * scale;
        list.AddRect(ImVec2(r.x - d / 2, r.y - d / 2), ImVec2(r.xMax() + d / 2, r.yMax() + d / 2),
                     packColor(outline->effectColor, alpha), d / 2, 0, d);
    }
    // Tested after the outline, so an empty bar still shows its frame.
    if (fill <= 0) return true;
    // The texture coordinates are cut by the same share as the rectangle, so the picture is
    // revealed and not squeezed. At fill 0.25 a picture 200 wide shows its left quarter in 50
    // pixels.
    ImVec2 uv0(0, 0), uv1(1, 1);
    if (image.fillMethod == FillMethod::Horizontal) {
        r.width *= fill;
        uv1.x = fill;
    } else if (image.fillMethod == FillMethod::Vertical) {
        // Vertical fills rise from the bottom. With height 100 and fill 0.25 the top moves down
        // 75, and v runs from 0.75 to 1.
        r.y += r.height * (1 - fill);
        r.height *= fill;
        uv0.y = 1 - fill;
    }
    // The cast through `intptr_t` widens the texture number to pointer size before it becomes an
    // ImGui handle.
    list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), lo(r), hi(r), uv0, uv1,
                  packColor(color, alpha));
    return true;
}

void paintImage(ImDrawList& list, SpritePictures* pictures, const Image& image, Rect r, float alpha, float scale,
                Color color, const Outline* outline) {
    // A texture number of 0 means there is no picture to use. That case, and a picture
    // `paintPicture` refuses, both go on to the icon and then to the shape.
    if (!image.sprite.empty() && pictures)
        if (const unsigned texture = pictures->texture(image.sprite))
            if (paintPicture(list, texture, image, r, alpha, color, outline, scale)) return;
    if (!image.sprite.empty() && paintIcon(list, image.sprite, r, alpha, color)) return;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const float rounding = roundingOf(image, r, scale);
    // As in `paintPicture`, but the path lies d / 2 outside the shape, so its corner radius grows
    // by the same amount to stay parallel to the rounded corners.
    if (outline) {
        const float d = std::max({std::abs(outline->effectDistance.x), std::abs(outline->effectDistance.y), 1.0f}) * scale;
        list.AddRect(ImVec2(r.x - d / 2, r.y - d / 2), ImVec2(r.xMax() + d / 2, r.yMax() + d / 2),
                     packColor(outline->effectColor, alpha), rounding + d / 2, 0, d);
    }
    if (fill <= 0) return;
    const ImU32 col = packColor(color, alpha);
    switch (image.fillMethod) {
        case FillMethod::Horizontal: r.width *= fill; break;
        case FillMethod::Vertical:
            r.y += r.height * (1 - fill);
            r.height *= fill;
            break;
        case FillMethod::Radial360:
            // A full circle needs no pie; it leaves the switch and is drawn as the whole rounded
            // shape.
            if (fill < 1) {
                radialFill(list, r, fill, col);
                return;
            }
            break;
    }
    list.AddRectFilled(lo(r), hi(r), col, rounding);
}

const Color kTrack{0.16f, 0.17f, 0.2f, 0.85f};
const Color kFill{0.98f, 0.68f, 0.12f, 1};
const Color kHandle{0.97f, 0.97f, 0.97f, 1};
const Color kPanel{0.96f, 0.96f, 0.96f, 1};
const Color kInk{0.2f, 0.2f, 0.2f, 1};

void paintSlider(ImDrawList& list, const Slider& slider, const Rect& r, float alpha, float tint) {
    // The track is 0.36 of the slider's thickness, centred across it, and stops half a thickness
    // short of each end. A 200 by 20 slider gets a track 180 long and 7.2 thick.
    const bool vertical = isVertical(r);
    const float thick = (vertical ? r.width : r.height) * 0.36f;
    const Rect track = vertical ? Rect{r.x + (r.width - thick) / 2, r.y + r.width / 2, thick, r.height - r.width}
                                : Rect{r.x + r.height / 2, r.y + (r.height - thick) / 2, r.width - r.height, thick};
    list.AddRectFilled(lo(track), hi(track), packColor(kTrack, alpha), thick / 2);
    // The handle's place comes from the shared geometry helper, and the filled part is measured
    // from that handle, so the two cannot drift apart.
    const Rect knob = sliderHandle(r, slider.value);
    const float cx = knob.x + knob.width / 2, cy = knob.y + knob.height / 2;
    // The fill runs from the low end to the knob's centre: left to right, or from the bottom up
    // when vertical, where the low end is the track's largest y.
    const Rect filled = vertical ? Rect{track.x, cy, track.width, track.yMax() - cy}
                                 : Rect{track.x, track.y, cx - track.x, track.height};
    list.AddRectFilled(lo(filled), hi(filled), packColor(shade(kFill, tint), alpha), thick / 2);
    list.AddCircleFilled(ImVec2(cx, cy), knob.width * 0.45f, packColor(shade(kHandle, tint), alpha));
    // Zero segments lets ImGui choose the count from the radius. The rim is 1.5 pixels at any
    // widget scale.
    list.AddCircle(ImVec2(cx, cy), knob.width * 0.45f, packColor(kInk, alpha * 0.6f), 0, 1.5f);
}

void paintScrollbar(ImDrawList& list, const Scrollbar& bar, const Rect& r, float alpha, float tint) {
    // Half the shorter side gives the trough fully round ends. Only the handle takes the tint; the
    // trough looks the same while held.
    const float round = std::min(r.width, r.height) / 2;
    list.AddRectFilled(lo(r), hi(r), packColor(kTrack, alpha * 0.6f), round);
    const Rect h = scrollHandle(r, bar.value, bar.size);
    list.AddRectFilled(lo(h), hi(h), packColor(shade(kHandle, tint), alpha), round);
}

void paintDropdown(ImDrawList& list, ImDrawList& top, const Fonts& fonts, const Dropdown& dd, const Rect& r,
                   float alpha, float scale, float tint, bool drawBox, float frameHeight) {
    const float round = std::min(6 * scale, r.height / 2);
    // `paint` passes false when the widget has a switched-on image, which is then already the box;
    // filling here would cover it.
    if (drawBox) {
        list.AddRectFilled(lo(r), hi(r), packColor(shade(kPanel, tint), alpha), round);
        list.AddRect(lo(r), hi(r), packColor(kInk, alpha * 0.5f), round, 0, std::max(1.0f, scale));
    }
    // Half the box height, up to 22 scaled pixels: at scale 1 a box 30 high gets 15 and one 60
    // high gets 22. The open rows use the same size.
    const float pixels = std::min(r.height * 0.5f, 22 * scale);
    // The caption label draws itself; without one the chosen option is written here.
    if (dd.captionText.empty() && dd.value >= 0 && dd.value < dd.options.length()) {
        // The text stops one box height short of the right edge, which leaves a square for the
        // arrow.
        const Rect inside{r.x + 10 * scale, r.y, r.width - r.height - 10 * scale, r.height};
        drawText(list, fonts, inside, dd.options[static_cast<std::size_t>(dd.value)], pixels, kInk,
                 TextAlignment::MiddleLeft, false);
    }
    // The arrow on the right.
    const float a = r.height * 0.18f, cx = r.xMax() - r.height / 2, cy = r.y + r.height / 2;
    list.AddTriangleFilled(ImVec2(cx - a, cy - a / 2), ImVec2(cx + a, cy - a / 2), ImVec2(cx, cy + a / 2),
                           packColor(kInk, alpha));
    // Box and arrow are finished at this point; only an open list with options has more to draw.
    if (!dd.expanded || dd.options.empty()) return;
    const int count = dd.options.length();
    const Rect rows = dropdownList(r, count, frameHeight);
    // The rows go to `top`, so widgets painted later on `list` do not cover them. The widget's
    // clip is pushed on `list` alone, so it does not cut the rows either.
    top.AddRectFilled(lo(rows), hi(rows), packColor(kPanel, alpha), round);
    top.AddRect(lo(rows), hi(rows), packColor(kInk, alpha * 0.6f), round, 0, std::max(1.0f, scale));
    for (int i = 0; i < count; ++i) {
        const Rect row = dropdownRow(rows, count, i);
        // A value outside the options, such as -1, highlights no row.
        if (i == dd.value) top.AddRectFilled(lo(row), hi(row), packColor(kFill, alpha * 0.45f), round);
        const Rect inside{row.x + 10 * scale, row.y, row.width - 20 * scale, row.height};
        drawText(top, fonts, inside, dd.options[static_cast<std::size_t>(i)], pixels, kInk,
                 TextAlignment::MiddleLeft, false);
    }
}

}  // namespace

void WidgetPainter::paint(const PlacedWidget& w) {
    if (w.alpha <= 0 || w.clip.width <= 0 || w.clip.height <= 0) return;
    const GameObject& o = *w.object;
    if (isMarker(w)) return;  // drawn by its map
    // Paired with the pop at the end. A return added in between would leave this clip on the list
    // and cut off the widgets that follow.
    list_.PushClipRect(lo(w.clip), hi(w.clip), true);
    const WidgetParts parts = partsOf(w);
    // A switched-off outline becomes null here, so the code below needs only a null test.
    const Outline* outline = parts.outline && parts.outline->enabled() ? parts.outline : nullptr;

    // A button tints its picture: darker while held, faded while it cannot be used.
    const auto* button = parts.button;
    const auto* selectable = parts.selectable;
    float tint = 1, alpha = w.alpha;
    // A switched-off selectable changes nothing. An unusable one is never checked for being held,
    // so the two looks do not combine: opacity 0.8 becomes 0.4 with tint 0.78.
    if (selectable && selectable->enabled()) {
        if (!selectable->isUsable()) {
            tint = 0.78f;
            alpha *= 0.5f;
        } else if (input_ && input_->isHeld(o)) {
            tint = 0.7f;
        }
    }

    const auto* image = parts.image;
    // The chain that starts here picks one base look. A compass comes first, so an image on the
    // same object is not painted as well.
    const bool compass = std::find(compasses_.begin(), compasses_.end(), &o) != compasses_.end();
    if (compass) {
        paintCompass(list_, o, w.rect, alpha);
    } else if (const unsigned mirror = image && image->enabled() && mirrors_ ? mirrors_->pictureOn(*image) : 0) {
        // A mirror's picture, left and right turned round; GL keeps its rows bottom first.
        list_.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(mirror)), lo(w.rect), hi(w.rect),
                       ImVec2(1, 1), ImVec2(0, 0), packColor({1, 1, 1, image->color.a}, alpha));
    } else if (image && image->enabled()) {
        // The tinted colour travels as its own argument because the image is const; `paintImage`
        // takes its colour from there and not from the image.
        paintImage(list_, pictures_, *image, w.rect, alpha, w.scale, shade(image->color, tint), outline);
    } else if (button && button->enabled()) {
        // A button with no picture of its own still shows where it is.
        const float rounding = std::min(8 * w.scale, std::min(w.rect.width, w.rect.height) / 2);
        list_.AddRectFilled(lo(w.rect), hi(w.rect), packColor(shade({0.93f, 0.93f, 0.93f, 1}, tint), alpha), rounding);
        list_.AddRect(lo(w.rect), hi(w.rect), packColor({0.3f, 0.3f, 0.3f, 0.8f}, alpha), rounding, 0,
                      std::max(1.0f, w.scale));
    }

    // These parts do not exclude each other or the base look: each one present and switched on is
    // painted over what came before.
    if (const auto* map = parts.minimap; map && map->enabled())
        paintMinimap(list_, *map, w.rect, alpha, w.scale);
    if (const auto* slider = parts.slider; slider && slider->enabled())
        paintSlider(list_, *slider, w.rect, alpha, tint);
    if (const auto* bar = parts.scrollbar; bar && bar->enabled())
        paintScrollbar(list_, *bar, w.rect, alpha, tint);
    if (const auto* dd = parts.dropdown; dd && dd->enabled())
        paintDropdown(list_, top_, fonts_, *dd, w.rect, alpha, w.scale, tint, !(image && image->enabled()),
                      frameHeight_);

    const auto* text = parts.text;
    if (text && text->enabled() && !text->text.empty()) {
        const float pixels = static_cast<float>(text->fontSize) * w.scale;
        if (outline) {
            // The effect distance counts y upward while the screen counts it downward, hence the
            // minus sign.
            const float dx = outline->effectDistance.x * w.scale, dy = -outline->effectDistance.y * w.scale;
            // The outline fades with both the text and the widget: 0.5 * 0.8 * 0.5 leaves 0.2.
            const Color oc{outline->effectColor.r, outline->effectColor.g, outline->effectColor.b,
                           outline->effectColor.a * text->color.a * alpha};
            // Four copies shifted to the diagonals form the outline. A distance of (1, -1) at
            // scale 2 moves them 2 pixels each way in x and y. The text itself must come last, or
            // the copies would cover it.
            for (const auto& [sx, sy] : {std::pair{1.f, 1.f}, {-1.f, 1.f}, {1.f, -1.f}, {-1.f, -1.f}}) {
                Rect shifted = w.rect;
                shifted.x += dx * sx;
                shifted.y += dy * sy;
                drawText(list_, fonts_, shifted, text->text, pixels, oc, text->alignment);
            }
        }
        Color c = text->color;
        c.a *= alpha;
        drawText(list_, fonts_, w.rect, text->text, pixels, c, text->alignment);
    }
    list_.PopClipRect();
}

void WidgetPainter::box(const Rect& r, const std::string& text, float scale) {
    const float rounding = 4 * scale;
    list_.AddRectFilled(lo(r), hi(r), packColor({0.1f, 0.1f, 0.12f, 0.72f}), rounding);
    list_.AddRect(lo(r), hi(r), packColor({1, 1, 1, 0.55f}), rounding, 0, std::max(1.0f, scale));
    // Margins are 4 units at the sides and 3 above and below: a 100 by 30 box at scale 2 leaves 84
    // by 18 for the text. The clip uses the outer box, so long text may enter the margin but not
    // leave the frame.
    Rect inner{r.x + 4 * scale, r.y + 3 * scale, r.width - 8 * scale, r.height - 6 * scale};
    list_.PushClipRect(lo(r), hi(r), true);
    drawText(list_, fonts_, inner, text, 15 * scale, Color::white(), TextAlignment::UpperCenter);
    list_.PopClipRect();
}

}  // namespace hb::engine::ui
