#include "engine/ui/WidgetOverlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/ui/WidgetLayout.h"
#include "platform/GUI.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hb::engine {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 32;  // drawn smaller or larger from this one bitmap
constexpr float kBoxTextPixels = 15;
constexpr float kPi = 3.14159265f;

ImU32 colour(const Color& c, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}
ImVec2 lo(const Rect& r) { return {r.x, r.y}; }
ImVec2 hi(const Rect& r) { return {r.xMax(), r.yMax()}; }

void drawText(ImDrawList* dl, const std::string& text, const Rect& r, float size, ImU32 col, TextAlignment align) {
    if (text.empty() || size <= 0) return;
    ImFont* font = ImGui::GetFont();
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, r.width, text.c_str());
    float x = r.x, y = r.y;
    const bool centreX = align == TextAlignment::UpperCenter || align == TextAlignment::MiddleCenter ||
                         align == TextAlignment::LowerCenter;
    if (centreX) x = r.x + (r.width - extent.x) / 2;
    if (align == TextAlignment::MiddleLeft || align == TextAlignment::MiddleCenter) y = r.y + (r.height - extent.y) / 2;
    if (align == TextAlignment::LowerCenter) y = r.yMax() - extent.y;
    const ImVec4 clip(r.x, r.y, r.xMax(), r.yMax());
    dl->AddText(font, size, ImVec2(x, y), col, text.c_str(), nullptr, r.width, &clip);
}

void drawImage(ImDrawList* dl, const hb::Image& image, const Rect& r, float alpha) {
    const ImU32 col = colour(image.color, alpha);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
        case FillMethod::Horizontal: dl->AddRectFilled(lo(r), ImVec2(r.x + r.width * fill, r.yMax()), col); break;
        case FillMethod::Vertical: dl->AddRectFilled(ImVec2(r.x, r.yMax() - r.height * fill), hi(r), col); break;
        case FillMethod::Radial360: {
            // Clockwise from the top, in slices narrow enough to stay convex.
            const ImVec2 c(r.x + r.width / 2, r.y + r.height / 2);
            const float radius = std::hypot(r.width, r.height) / 2;
            const float start = -kPi / 2;
            const int slices = std::max(1, static_cast<int>(std::ceil(fill * 8)));
            dl->PushClipRect(lo(r), hi(r), true);
            for (int i = 0; i < slices; ++i) {
                const float a0 = start + 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(slices);
                const float a1 = start + 2 * kPi * fill * static_cast<float>(i + 1) / static_cast<float>(slices);
                dl->PathLineTo(c);
                dl->PathArcTo(c, radius, a0, a1, 8);
                dl->PathFillConvex(col);
            }
            dl->PopClipRect();
            break;
        }
    }
}

void drawBar(ImDrawList* dl, const Rect& r, float from, float to, float alpha, bool usable) {
    const float a = usable ? alpha : alpha * 0.5f;
    dl->AddRectFilled(lo(r), hi(r), colour({0.15f, 0.15f, 0.15f, 0.8f}, a), r.height / 2);
    const Rect part{r.x + r.width * from, r.y, r.width * (to - from), r.height};
    dl->AddRectFilled(lo(part), hi(part), colour({0.9f, 0.9f, 0.9f, 1}, a), r.height / 2);
}

void drawWidget(ImDrawList* dl, const PlacedWidget& w) {
    const Rect& r = w.rect;
    GameObject& o = *w.object;
    if (w.list) {
        const bool chosen = w.list->value == w.option;
        dl->AddRectFilled(lo(r), hi(r), colour(chosen ? Color{0.8f, 0.9f, 1, 1} : Color::white(), w.alpha));
        drawText(dl, w.list->options[w.option], {r.x + 8 * w.scale, r.y, r.width, r.height}, 14 * w.scale,
                 colour(Color::black(), w.alpha), TextAlignment::MiddleLeft);
        return;
    }
    auto* image = o.getComponent<hb::Image>();
    auto* control = o.getComponent<Selectable>();
    const float shade = control && !control->isUsable() ? 0.6f : 1;  // a control out of reach is dimmed
    if (image && image->enabled()) drawImage(dl, *image, r, w.alpha * shade);
    else if (dynamic_cast<Button*>(control) || dynamic_cast<Dropdown*>(control))
        dl->AddRectFilled(lo(r), hi(r), colour({0.95f, 0.95f, 0.95f, 1}, w.alpha * shade), 4 * w.scale);
    if (auto* slider = o.getComponent<Slider>(); slider && slider->enabled())
        drawBar(dl, r, 0, std::clamp(slider->value, 0.0f, 1.0f), w.alpha, slider->isUsable());
    if (auto* bar = o.getComponent<Scrollbar>(); bar && bar->enabled()) {
        const float size = std::clamp(bar->size, 0.0f, 1.0f);
        const float from = std::clamp(bar->value, 0.0f, 1.0f) * (1 - size);
        drawBar(dl, r, from, from + size, w.alpha, bar->isUsable());
    }
    if (auto* list = o.getComponent<Dropdown>(); list && list->enabled()) {
        const float s = 6 * w.scale;
        const ImVec2 tip(r.xMax() - 2.5f * s, r.y + r.height / 2 + s / 2);
        dl->AddTriangleFilled(ImVec2(tip.x - s, tip.y - s), ImVec2(tip.x + s, tip.y - s), tip, colour(Color::black(), w.alpha));
    }
    if (auto* text = o.getComponent<Text>(); text && text->enabled())
        drawText(dl, text->text, r, static_cast<float>(text->fontSize) * w.scale, colour(text->color, w.alpha), text->alignment);
    for (auto* outline : o.getComponents<Outline>())
        if (outline->enabled())
            dl->AddRect(lo(r), hi(r), colour(outline->effectColor, w.alpha), 0, 0,
                        std::max(1.0f, std::abs(outline->effectDistance.x) * w.scale));
}

void drawBoxes(ImDrawList* dl) {
    for (const auto& box : GUI::boxes()) {
        const Rect& r = box.rect;
        dl->AddRectFilled(lo(r), hi(r), colour({0, 0, 0, 0.55f}), 3);
        dl->AddRect(lo(r), hi(r), colour({1, 1, 1, 0.35f}), 3);
        ImFont* font = ImGui::GetFont();
        float y = r.y + 3;
        std::size_t from = 0;
        while (from <= box.text.size()) {  // each line centred on its own
            std::size_t end = box.text.find('\n', from);
            if (end == std::string::npos) end = box.text.size();
            const std::string line = box.text.substr(from, end - from);
            const ImVec2 extent = font->CalcTextSizeA(kBoxTextPixels, FLT_MAX, 0, line.c_str());
            dl->AddText(font, kBoxTextPixels, ImVec2(r.x + (r.width - extent.x) / 2, y), colour(Color::white()), line.c_str());
            y += kBoxTextPixels + 2;
            from = end + 1;
        }
    }
}

}  // namespace

WidgetOverlay::~WidgetOverlay() {
    // The renderer lets its overlays go while its GL context is still current.
    releaseGl();
    if (context_) ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

bool WidgetOverlay::start() {
    if (ready_) return true;
    if (failed_) return false;
    if (!context_) {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // no settings file next to the game
        io.LogFilename = nullptr;
        if (std::filesystem::exists(kFontFile)) io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
        else io.Fonts->AddFontDefault();
    }
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        failed_ = true;
        Log::warning("Widgets cannot be drawn: the interface drawing could not start on this OpenGL");
        return false;
    }
    ready_ = true;
    return true;
}

void WidgetOverlay::begin(int width, int height) {
    if (!start()) return;
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    open_ = true;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    for (const PlacedWidget& w : layOutWidgets(io.DisplaySize.x, io.DisplaySize.y)) {
        dl->PushClipRect(lo(w.clip), hi(w.clip), true);
        drawWidget(dl, w);
        dl->PopClipRect();
    }
}

void WidgetOverlay::end() {
    if (!open_) return;
    open_ = false;
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    drawBoxes(ImGui::GetForegroundDrawList());
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void WidgetOverlay::releaseGl() {
    if (!ready_) return;
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    if (open_) {
        ImGui::EndFrame();
        open_ = false;
    }
    ImGui_ImplOpenGL3_Shutdown();
    ready_ = false;
}

}  // namespace hb::engine
