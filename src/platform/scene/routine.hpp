// Timed waits as C++20 coroutines: a component's routine runs until `co_await wait(s)`
// and is resumed by the engine after s seconds of scaled game time.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace tl {

class Routine {
public:
    struct promise_type {
        /// Seconds of scaled time the routine asked to sleep at its last suspension.
        float requestedDelay = 0.0f;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Starts suspended: the engine runs the body at once when the routine is started,
        // so ownership is settled before any of the body runs.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Coroutine = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Coroutine coroutine) : coroutine_(coroutine) {}
    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    /// Hands the coroutine over to the scheduler.
    Coroutine release() { return std::exchange(coroutine_, {}); }
    bool valid() const { return static_cast<bool>(coroutine_); }

private:
    void destroy() {
        if (coroutine_) coroutine_.destroy();
        coroutine_ = {};
    }
    Coroutine coroutine_;
};

/// `co_await wait(seconds)`: resumes after that much scaled time, at the earliest next frame.
struct Wait {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine coroutine) const noexcept { coroutine.promise().requestedDelay = seconds; }
    void await_resume() const noexcept {}
};

inline Wait wait(float seconds) { return Wait{seconds}; }
/// `co_await nextFrame()`: resumes in the next frame's routine phase.
inline Wait nextFrame() { return Wait{0.0f}; }

}  // namespace tl
