#include "engine/ui/WidgetPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <imgui.h>

#include "engine/ui/WidgetInput.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"

namespace hb::engine::ui {

namespace {

constexpr float kPi = 3.14159265f;

ImVec2 lo(const Rect& r) { return {r.x, r.y}; }
ImVec2 hi(const Rect& r) { return {r.xMax(), r.yMax()}; }

bool nameHas(const std::string& name, const char* word) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

// A sprite without a picture file is drawn as the shape its name suggests.
float roundingOf(const Image& image, const Rect& r, float scale) {
    if (image.sprite.empty()) return 0;
    const float half = std::min(r.width, r.height) / 2;
    if (nameHas(image.sprite, "circle") || nameHas(image.sprite, "knob") || nameHas(image.sprite, "round") ||
        nameHas(image.sprite, "dot"))
        return half;
    return std::min(half, 10 * scale);
}

Color shade(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

void radialFill(ImDrawList& list, const Rect& r, float fill, ImU32 col) {
    // A pie from twelve o'clock clockwise, cut to the picture's rectangle.
    const ImVec2 c(r.x + r.width / 2, r.y + r.height / 2);
    const float radius = std::hypot(r.width, r.height) / 2 + 1;
    list.PushClipRect(lo(r), hi(r), true);
    const int steps = std::max(2, static_cast<int>(64 * fill));
    list.PathLineTo(c);
    for (int i = 0; i <= steps; ++i) {
        const float a = -kPi / 2 + 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(steps);
        list.PathLineTo(ImVec2(c.x + radius * std::cos(a), c.y + radius * std::sin(a)));
    }
    list.PathFillConvex(col);
    list.PopClipRect();
}

void paintImage(ImDrawList& list, const Image& image, Rect r, float alpha, float scale, Color color,
                const Outline* outline) {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const float rounding = roundingOf(image, r, scale);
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
            if (fill < 1) {
                radialFill(list, r, fill, col);
                return;
            }
            break;
    }
    list.AddRectFilled(lo(r), hi(r), col, rounding);
}

const Outline* activeOutline(const GameObject& o) {
    const auto* outline = o.getComponent<Outline>();
    return outline && outline->enabled() ? outline : nullptr;
}

}  // namespace

void WidgetPainter::paint(const PlacedWidget& w) {
    if (w.alpha <= 0 || w.clip.width <= 0 || w.clip.height <= 0) return;
    const GameObject& o = *w.object;
    list_.PushClipRect(lo(w.clip), hi(w.clip), true);
    const Outline* outline = activeOutline(o);

    // A button tints its picture: darker while held, faded while it cannot be used.
    const auto* button = o.getComponent<Button>();
    float tint = 1, alpha = w.alpha;
    if (button && button->enabled()) {
        if (!button->isUsable()) {
            tint = 0.78f;
            alpha *= 0.5f;
        } else if (input_ && input_->isHeld(o)) {
            tint = 0.7f;
        }
    }

    const auto* image = o.getComponent<Image>();
    if (image && image->enabled()) {
        paintImage(list_, *image, w.rect, alpha, w.scale, shade(image->color, tint), outline);
    } else if (button && button->enabled()) {
        // A button with no picture of its own still shows where it is.
        const float rounding = std::min(8 * w.scale, std::min(w.rect.width, w.rect.height) / 2);
        list_.AddRectFilled(lo(w.rect), hi(w.rect), packColor(shade({0.93f, 0.93f, 0.93f, 1}, tint), alpha), rounding);
        list_.AddRect(lo(w.rect), hi(w.rect), packColor({0.3f, 0.3f, 0.3f, 0.8f}, alpha), rounding, 0,
                      std::max(1.0f, w.scale));
    }

    const auto* text = o.getComponent<Text>();
    if (text && text->enabled() && !text->text.empty()) {
        const float pixels = static_cast<float>(text->fontSize) * w.scale;
        if (outline) {
            const float dx = outline->effectDistance.x * w.scale, dy = -outline->effectDistance.y * w.scale;
            const Color oc{outline->effectColor.r, outline->effectColor.g, outline->effectColor.b,
                           outline->effectColor.a * text->color.a * alpha};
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
    Rect inner{r.x + 4 * scale, r.y + 3 * scale, r.width - 8 * scale, r.height - 6 * scale};
    list_.PushClipRect(lo(r), hi(r), true);
    drawText(list_, fonts_, inner, text, 15 * scale, Color::white(), TextAlignment::UpperCenter);
    list_.PopClipRect();
}

}  // namespace hb::engine::ui
