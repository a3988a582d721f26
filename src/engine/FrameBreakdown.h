#pragma once
// Where a frame's time goes, for benchmarks: the frame loop and the renderer add the wall time
// of each part of the frame here while `enabled` is set (off by default, so a player's frame
// pays one test of a flag a part). With it on the renderer waits for the graphics card at the
// end of each drawing part (glFinish), so the drawing figures are what the GPU (or Mesa's
// software renderer) spent on that part, not just the time to queue it.
#include <chrono>

namespace hb::engine {

struct FrameBreakdown {
    enum Part { Hooks, Physics, Gather, Shadows, Main, Widgets, Post, PartCount };
    static constexpr const char* kNames[PartCount] = {"hooks",       "physics", "culling/gather",
                                                      "shadow pass", "main pass", "widgets",
                                                      "post/edges"};

    bool enabled = false;
    double ms[PartCount] = {};
    // What the last widget pass asked of GL (kept whether or not timing is on).
    int widgetLists = 0, widgetCommands = 0;  // Dear ImGui's lists and commands, before merging
    int widgetDrawCalls = 0, widgetPictureBinds = 0, widgetClipChanges = 0, widgetUploads = 0;

    void clear() {
        for (double& m : ms) m = 0;
        widgetLists = widgetCommands = widgetDrawCalls = widgetPictureBinds = widgetClipChanges = widgetUploads = 0;
    }
};

FrameBreakdown& frameBreakdown();

// Adds the time from its making to its end (or to `stop()`) to one part, when enabled.
class BreakdownTimer {
public:
    explicit BreakdownTimer(FrameBreakdown::Part part)
        : part_(part), on_(frameBreakdown().enabled) {
        if (on_) start_ = std::chrono::steady_clock::now();
    }
    ~BreakdownTimer() { stop(); }
    BreakdownTimer(const BreakdownTimer&) = delete;
    BreakdownTimer& operator=(const BreakdownTimer&) = delete;
    void stop() {
        if (!on_) return;
        on_ = false;
        frameBreakdown().ms[part_] +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    FrameBreakdown::Part part_;
    bool on_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace hb::engine
