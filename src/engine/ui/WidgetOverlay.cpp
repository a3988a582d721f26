#include "engine/ui/WidgetOverlay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

#include <imgui.h>

#include "engine/FrameBreakdown.h"
#include "engine/World.h"
#include "engine/ui/MinimapPainter.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "engine/ui/AdOverlayPainter.h"
#include "engine/ui/SaveNotice.h"
#include "engine/ui/SpritePictures.h"
#include "engine/ui/WidgetBatches.h"
#include "engine/ui/TextDrawing.h"
#include "engine/ui/WidgetInput.h"
#include "engine/ui/WidgetPainter.h"
#include "engine/ui/WidgetTree.h"
#include "platform/GUI.h"
#include "platform/Log.h"

namespace hb::engine::ui {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Latin with its European extensions, arrows and the shapes used on controls.
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2013, 0x2026, 0x2190, 0x21FF,
                           0x25A0, 0x25FF, 0x2600, 0x26FF, 0};

// The ImGui context of this overlay is current while it exists in scope.
class CurrentContext {
public:
    explicit CurrentContext(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
    ~CurrentContext() { ImGui::SetCurrentContext(previous_); }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;

private:
    ImGuiContext* previous_;
};

}  // namespace

struct WidgetOverlay::FontSet {
    Fonts fonts;
    // The glyphs are drawn into their atlas apart from the GL work: on a thread of their own
    // while the window opens (prepare), or in createContext when nothing started it.
    std::unique_ptr<ImFontAtlas> atlas;
    bool fromFile = false;
    std::thread builder;

    void build() {
        atlas = std::make_unique<ImFontAtlas>();
        if (std::filesystem::exists(kFontFile)) {
            ImFontConfig config;
            config.OversampleH = 2;
            fonts.small = atlas->AddFontFromFileTTF(kFontFile, 22, &config, kGlyphs);
            config.OversampleH = 1;
            fonts.large = atlas->AddFontFromFileTTF(kFontFile, 64, &config, kGlyphs);
        }
        fromFile = fonts.small != nullptr;
        if (!fromFile) fonts.small = atlas->AddFontDefault();
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        atlas->GetTexDataAsRGBA32(&pixels, &width, &height);  // what the back end uploads
    }
};

WidgetOverlay::WidgetOverlay()
    : fonts_(std::make_unique<FontSet>()), pictures_(std::make_unique<SpritePictures>()),
      batches_(std::make_unique<WidgetBatches>()) {}

void WidgetOverlay::prepare() {
    if (context_ || fonts_->atlas || fonts_->builder.joinable()) return;
    fonts_->builder = std::thread([fonts = fonts_.get()] { fonts->build(); });
}

// The context is made when the first frame with widgets is drawn, with the fonts' atlas.
void WidgetOverlay::createContext() {
    if (fonts_->builder.joinable()) fonts_->builder.join();
    if (!fonts_->atlas) fonts_->build();
    if (!fonts_->fromFile)
        Log::warning(std::string("widgets: ") + kFontFile + " is missing; labels use the built-in font");
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(fonts_->atlas.get());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "haulbay widget batches";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // long lists past 65536 vertices
    ImGui::SetCurrentContext(previous);
}

WidgetOverlay::~WidgetOverlay() {
    // GL objects are freed by releaseGl() while the context is current; here only ImGui's own.
    if (context_) ImGui::DestroyContext(context_);
    if (fonts_->builder.joinable()) fonts_->builder.join();
}

bool WidgetOverlay::ensureBackend() {
    if (backend_) return true;
    if (failed_) return false;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // drawn by the fonts' thread
    if (std::string error; !batches_->init(pixels, width, height, error)) {
        Log::error("widgets: cannot draw with this OpenGL (" + error + "); the screens show no widgets");
        failed_ = true;
        return false;
    }
    ImGui::GetIO().Fonts->SetTexID(batches_->atlasId());
    backend_ = true;
    return true;
}

void WidgetOverlay::releaseGl() {
    pictures_->releaseGl();
    batches_->release();
    backend_ = false;
}

void WidgetOverlay::begin(int width, int height) {
    width_ = width;
    height_ = height;
    placedReady_ = false;
}

bool WidgetOverlay::hidesFrame(const PlacedWidget& w, int width, int height) {
    const WidgetParts parts = partsOf(w);
    const auto* image = parts.image;
    if (!image || !image->enabled() || !image->sprite.empty() || image->fillAmount < 1) return false;
    // Faded while it cannot be used, or see-through: the world would show.
    if (const auto* selectable = parts.selectable; selectable && selectable->enabled()) return false;
    if (image->color.a * w.alpha < 0.999f || isMarker(w)) return false;
    const float w0 = static_cast<float>(width), h0 = static_cast<float>(height);
    auto covers = [&](const Rect& r) { return r.x <= 0 && r.y <= 0 && r.xMax() >= w0 && r.yMax() >= h0; };
    return covers(w.rect) && covers(w.clip);
}

bool WidgetOverlay::coversFrame() {
    World* world = World::currentOrNull();
    if (!world || width_ <= 0 || height_ <= 0) return false;
    placed_ = placeWidgets(*world, width_, height_);
    placedReady_ = true;
    for (const PlacedWidget& w : placed_)
        if (hidesFrame(w, width_, height_)) {
            // A compass is drawn otherwise than as its rectangle.
            const auto marked = compasses();
            if (std::find(marked.begin(), marked.end(), w.object) != marked.end()) continue;
            return true;
        }
    return false;
}

void WidgetOverlay::end() {
    World* world = World::currentOrNull();
    if (!world || width_ <= 0 || height_ <= 0) return;
    if (!context_) createContext();
    CurrentContext scope(context_);
    if (!ensureBackend()) return;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();

    const WidgetInput* input = &world->system<WidgetInput>();
    // The driving controls lie under the game's own widgets.
    input->driving().paint(*ImGui::GetBackgroundDrawList(), fonts_->fonts, width_, height_);
    input->soldier().paint(*ImGui::GetBackgroundDrawList(), width_, height_);
    WidgetPainter painter(*ImGui::GetBackgroundDrawList(), *ImGui::GetForegroundDrawList(), fonts_->fonts, input,
                          static_cast<float>(height_), pictures_.get(), world->system<Renderer>().mirrors());
    if (!placedReady_) placed_ = placeWidgets(*world, width_, height_);
    placedReady_ = false;
    covered_ = false;
    for (const PlacedWidget& w : placed_) {
        painter.paint(w);
        covered_ = covered_ || hidesFrame(w, width_, height_);
    }
    // The immediate-mode boxes of this frame's hooks, in frame pixels as the hooks wrote them.
    for (const GUI::Box& b : GUI::boxes()) painter.box(b.rect, b.text, 1);
    // Over the game's screens: progress that will not be kept is the player's to know.
    paintSaveNotice(*ImGui::GetForegroundDrawList(), fonts_->fonts, width_, height_, *world);
    // The networks' ads lie over everything the game drew.
    paintAds(*ImGui::GetForegroundDrawList(), fonts_->fonts, width_, height_);

    ImGui::Render();
    batches_->draw(*ImGui::GetDrawData(), width_, height_);
    FrameBreakdown& breakdown = frameBreakdown();
    const WidgetDrawCounts& counts = batches_->counts();
    breakdown.widgetLists = counts.lists;
    breakdown.widgetCommands = counts.commands;
    breakdown.widgetDrawCalls = counts.drawCalls;
    breakdown.widgetPictureBinds = counts.pictureBinds;
    breakdown.widgetClipChanges = counts.clipChanges;
    breakdown.widgetUploads = counts.uploads;
}

}  // namespace hb::engine::ui
