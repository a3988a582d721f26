#pragma once
// Stepwise routines: C++20 coroutines that wait for game time, one frame or a condition.
// A routine runs at once up to its first wait; the frame loop resumes it when the wait is over.
//
//   Routine Loading() {
//       co_await waitSeconds(5);
//       while (!op->isDone()) co_await nextFrame();
//   }
//   startRoutine("Loading", Loading());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace hb {

enum class WaitKind { None, Seconds, RealSeconds, Frame, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;        // game or unscaled time, by kind
        std::uint64_t waitFrame = 0;  // frame in which the wait began
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_{};
};

namespace routine_detail {
double gameTime();
double unscaledTime();
std::uint64_t frame();
}  // namespace routine_detail

// Waits the given seconds of game time (stands still while the time scale is 0).
struct waitSeconds {
    float seconds;
    explicit waitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = WaitKind::Seconds;
        p.resumeAt = routine_detail::gameTime() + static_cast<double>(seconds);
        p.waitFrame = routine_detail::frame();
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of unscaled time (runs on while the game is paused).
struct waitRealSeconds {
    float seconds;
    explicit waitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = WaitKind::RealSeconds;
        p.resumeAt = routine_detail::unscaledTime() + static_cast<double>(seconds);
        p.waitFrame = routine_detail::frame();
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame, also while the game is paused.
struct nextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = WaitKind::Frame;
        p.waitFrame = routine_detail::frame();
    }
    void await_resume() const noexcept {}
};

// Waits until the condition holds; it is tested once a frame.
struct waitUntil {
    std::function<bool()> condition;
    explicit waitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = WaitKind::Until;
        p.condition = std::move(condition);
        p.waitFrame = routine_detail::frame();
    }
    void await_resume() const noexcept {}
};

}  // namespace hb
