#pragma once
// When a finished write is kept for good. On the desktop File flushes every write to disk
// before it returns, so a write is kept as soon as it is made. In a browser the data directory
// is a file system in memory that the platform copies to IndexedDB after the fact (a copy that
// can fail, or not happen at all when the page is closed first): a write there is only kept
// once a copy that started after it has finished.
//
// Every write File makes takes a ticket. Code that tells the player something was saved asks
// IsKept(ticket) (or waits with WhenKept) instead of trusting the write's return value alone.
#include <cstdint>
#include <functional>

namespace engine {

class Storage {
public:
    using Ticket = std::uint64_t;

    // File calls this after each write it finished; returns the write's ticket.
    static Ticket NoteWrite();
    // The ticket of the latest finished write (0 before any).
    static Ticket lastWrite();
    static bool IsKept(Ticket ticket);
    // Writes made but not yet kept.
    static std::uint64_t unkept();
    // Calls `then` once `ticket` is kept (at once when it is), on the main thread.
    static void WhenKept(Ticket ticket, std::function<void()> then);

    // The platform's side. With deferred keeping on, writes wait for MarkKept; the platform
    // copies the files out and then marks every ticket it started the copy after.
    static void SetDeferredKeeping(bool deferred);
    static bool deferredKeeping();
    static void MarkKept(Ticket upTo);

    static void Reset();
};

} // namespace engine
