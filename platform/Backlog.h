// What the relay of an output stream holds for its reader, and what it drops of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

/// The lines of one stream on their way to its reader, in order. All that comes in is held, up to the
/// capacity; past that, the oldest lines make room for the newest, each dropped whole, and a line longer
/// than all that may be held is dropped whole too. What the reader has begun of a line, it gets the rest
/// of. No system calls: the relay asks it what to do, on memory that it hands it.
class Backlog {
public:
    /// Holds up to half of `memory`. The other half lets what is held move down only once in a while.
    explicit Backlog(std::span<char> memory) : memory_(memory) {}

    std::size_t capacity() const { return memory_.size() / 2; }
    std::size_t size() const { return end_ - begin_; }
    bool empty() const { return end_ == begin_; }

    /// How much `hold` may take now: as much as `capacity`, for which the oldest lines make room; but no more
    /// than fits while the reader is within a line still to come, which it is to get whole.
    std::size_t room() const;

    /// Takes in what the program wrote, no more than `room`, and drops the oldest lines that it leaves no
    /// room for.
    void hold(std::string_view text);

    /// What the reader is offered next: as many whole lines as fit into `most` bytes, or `most` bytes of a
    /// longer line, or of the one that has not ended yet.
    std::string_view next(std::size_t most) const;

    /// The reader took that many bytes of what `next` offered.
    void taken(std::size_t bytes);

    /// Of all that came in, what is no longer held: taken by the reader, or dropped.
    std::uint64_t through() const { return through_; }

    /// All that came in.
    std::uint64_t cameIn() const { return through_ + size(); }

    /// Memory that held something and holds nothing now, from a multiple of `grain` into `memory` on, where
    /// it comes to `least` bytes or more; else none. Once asked for, it counts as given back, so that the
    /// relay hands it back to the system, and a flood's memory goes once the reader has the flood.
    std::span<char> idle(std::size_t grain, std::size_t least);

private:
    /// Where what may be dropped begins: past the rest of a line that the reader has begun.
    std::size_t droppableFrom() const;

    /// Drops whole lines from the oldest that may go until no more than `capacity` is held; a line that has
    /// not ended goes with the rest of it, as it comes.
    void dropOldest();

    /// Moves what is held to the start of the memory.
    void moveDown();

    std::span<char> memory_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t used_ = 0; ///< The end of the memory that may still hold something since it was given back.
    std::uint64_t through_ = 0;
    bool begun_ = false;    ///< The reader has the start of the line at `begin_`.
    bool skipping_ = false; ///< What comes in belongs to a line that was dropped.
};

} // namespace platform
