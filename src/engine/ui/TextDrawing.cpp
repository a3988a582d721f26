/*
 * Draws a string as separate lines inside a rectangle. The tags come out first, so that wrapping
 * and centring measure just what shows; then the lines are cut, their total height sets the first
 * one's y, and each is placed and added to the draw list.
 */
#include "engine/ui/TextDrawing.h"

#include <algorithm>
#include <vector>

#include <imgui.h>

namespace hb::engine::ui {

ImFont* Fonts::pick(float pixels) const {
    // Each font stands in for the other when one is missing; ImGui's current font serves when both
    // are.
    if (large && (pixels > 26 || !small)) return large;
    return small ? small : ImGui::GetFont();
}

unsigned packColor(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
               std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// A tag is known by how it starts and dropped through its next '>': "<size=20>Hi</size>" gives
// "Hi". Unknown tags, and known ones that are never closed, stay in the text.
std::string withoutTags(const std::string& text) {
    static const char* const kTags[] = {"b>", "/b>", "i>", "/i>", "size=", "/size>", "color=", "/color>"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            bool tag = false;
            for (const char* t : kTags) {
                const std::string name(t);
                if (text.compare(i + 1, name.size(), name) == 0) {
                    const std::size_t close = text.find('>', i);
                    if (close != std::string::npos) {
                        i = close;
                        tag = true;
                    }
                    break;
                }
            }
            if (tag) continue;
        }
        out += text[i];
    }
    return out;
}

void drawText(ImDrawList& list, const Fonts& fonts, const Rect& r, const std::string& raw,
              float pixels, Color color, TextAlignment alignment, bool wrap) {
    if (raw.empty() || pixels < 1 || color.a <= 0) return;
    const std::string text = withoutTags(raw);
    ImFont* font = fonts.pick(pixels);
    const float scale = pixels / font->FontSize;
    // Break into lines: at line feeds, and where a line would leave the rectangle.
    struct Line {
        const char* begin;
        const char* end;
    };
    std::vector<Line> lines;
    const char* p = text.c_str();
    const char* const end = p + text.size();
    // p may equal end, so empty text or a final line feed still yields an empty line: "a\n" takes
    // the height of two.
    while (p <= end) {
        const char* nl = std::find(p, end, '\n');
        const char* q = p;
        do {
            const char* cut = nl;
            if (wrap && r.width > 0) cut = font->CalcWordWrapPositionA(scale, q, nl, r.width);
            // Without this step q would never advance and the loop would not end.
            if (cut == q && q < nl) ++cut;  // a word wider than the box: one glyph a line at least
            lines.push_back({q, cut});
            q = cut;
            while (q < nl && *q == ' ') ++q;
        } while (q < nl);
        if (nl == end) break;
        p = nl + 1;
    }
    const float lineHeight = pixels * 1.15f;
    const float total = lineHeight * static_cast<float>(lines.size());
    float y = r.y;
    switch (alignment) {
        case TextAlignment::MiddleLeft:
        // Two lines at 20 pixels make 46; in a box 100 high they start 27 below its top. Text
        // taller than the box spills equally above and below.
        case TextAlignment::MiddleCenter: y = r.y + (r.height - total) / 2; break;
        case TextAlignment::LowerCenter: y = r.yMax() - total; break;
        default: break;
    }
    const bool centred = alignment == TextAlignment::UpperCenter ||
                         alignment == TextAlignment::MiddleCenter ||
                         alignment == TextAlignment::LowerCenter;
    const ImU32 col = packColor(color);
    for (const Line& line : lines) {
        float x = r.x;
        if (centred) {
            // The huge width limit and zero wrap width measure the line as already cut, without
            // wrapping it again.
            const float w = font->CalcTextSizeA(pixels, 1e9f, 0, line.begin, line.end).x;
            x = r.x + (r.width - w) / 2;
        }
        // Half of the extra 15 percent goes above the glyphs: 1.5 pixels at size 20.
        list.AddText(font, pixels, ImVec2(x, y + (lineHeight - pixels) / 2), col, line.begin, line.end);
        y += lineHeight;
    }
}

}  // namespace hb::engine::ui
