// Code that waits: coroutines stepped by the frame loop.
#pragma once

#include "engine/Node.h"

#include <coroutine>
#include <cstdint>
#include <list>
#include <utility>

namespace engine {

/// `co_await Wait{seconds}` resumes after that much scaled time, and no sooner than the next frame.
struct Wait {
    float seconds = 0;
};

inline constexpr Wait NEXT_FRAME{};

/// The result of a function that uses `co_await`. Nothing of it runs until `Routines::start`.
class Routine {
public:
    struct promise_type {
        double secondsLeft = 0;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        std::suspend_always await_transform(Wait wait) {
            secondsLeft = wait.seconds;
            return {};
        }
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    ~Routine() {
        if (frame_)
            frame_.destroy();
    }

private:
    friend class Routines;
    using Frame = std::coroutine_handle<promise_type>;

    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

/// The routines under way. One ends when it returns, is stopped, or its node is deactivated.
class Routines {
public:
    /// Names a routine for `stop`. Zero names none.
    using Id = std::uint64_t;

    /// Runs the routine up to its first wait.
    Id start(Node& owner, Routine routine);
    void stop(Id id);
    void stopInactive();

    /// Resumes those whose wait is over. True if any was.
    bool resume();

    /// The routine whose wait is over next.
    NextStep next() const;

private:
    struct Entry {
        Id id;
        Handle<Node> owner; ///< Null once the routine was stopped.
        Routine routine;
        std::uint64_t startedInFrame;
    };

    std::list<Entry> entries_;
    Id lastId_ = 0;
};

} // namespace engine
