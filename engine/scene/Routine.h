#pragma once
// Frame-stepped routines (coroutines) owned by behaviours.
//
//   Routine LoadTable() {
//       auto request = Resources::LoadAsync("DataTable/StageDataTable");
//       while (!request->isDone()) co_await NextFrame{};
//       co_await Other();   // runs Other() at once, resumes here when it ends
//   }
//   behaviour.StartRoutine(LoadTable());
//
// A routine runs synchronously until its first wait. Waiting routines are resumed by
// the frame loop after Update; a wait started in frame N never resumes before frame
// N+1. A chain of nested routines shares one root; the root's owner stops them all.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine;

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until };

struct RoutineRoot {
    std::coroutine_handle<> top;  // owned
    std::coroutine_handle<> leaf; // innermost suspended coroutine of the chain
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::function<bool()> predicate;
    long long suspendedFrame = -1;
    bool done = false;
    bool stopped = false;
    bool running = false;
    Behaviour* owner = nullptr;
    std::uint64_t id = 0;

    ~RoutineRoot();
    void MarkSuspended();
    bool ReadyToResume(long long frame, double scaledTime, double realTime) const;
    void Resume();
};

struct RoutinePromise {
    RoutineRoot* root = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            RoutinePromise& p = h.promise();
            if (p.continuation) {
                if (p.root) p.root->leaf = p.continuation;
                return p.continuation;
            }
            if (p.root) p.root->done = true;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct WaitAwaiter {
        RoutineRoot* root;
        WaitKind kind;
        double resumeAt = 0;
        std::function<bool()> predicate;
        bool await_ready() const {
            return kind == WaitKind::Until && predicate && predicate();
        }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            RoutineRoot* r = h.promise().root;
            r->leaf = h;
            r->wait = kind;
            r->resumeAt = resumeAt;
            r->predicate = std::move(predicate);
            r->MarkSuspended();
        }
        void await_resume() {}
    };
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitUntil w);

    struct NestedAwaiter;
    NestedAwaiter await_transform(Routine&& inner);
};

} // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }
    Handle Release() { return std::exchange(m_Handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_Handle); }

private:
    Handle m_Handle;
};

namespace detail {
struct RoutinePromise::NestedAwaiter {
    Routine::Handle inner;
    bool await_ready() const { return !inner; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> outer) {
        RoutinePromise& ip = inner.promise();
        ip.root = outer.promise().root;
        ip.continuation = outer;
        ip.root->leaf = inner;
        return inner; // run the inner routine now, in this frame
    }
    void await_resume() {}
    ~NestedAwaiter() {
        if (inner) inner.destroy();
    }
};
} // namespace detail

// A handle to a started routine; reads as finished once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : m_Id(id) {}
    std::uint64_t Id() const { return m_Id; }
    bool IsRunning() const;
    explicit operator bool() const { return m_Id != 0; }

private:
    std::uint64_t m_Id = 0;
};

} // namespace engine
