// What the relay of an output stream holds for its reader, and what it drops of it.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

/// The lines of one stream on their way to its reader, in order. All that comes in is held, up to the
/// capacity; past that, the oldest lines make room for the newest, each dropped whole, and a line longer
/// than all that may be held is dropped whole too. What the reader has begun of a line, it gets the rest
/// of. Making room costs what it drops, and the rest of the reader's line at most, not all that is held. No
/// system calls: the relay asks it what to do, on memory that it hands it.
class Backlog {
public:
    /// Holds as much as `memory`, in a ring: what comes in past its end goes on at its start.
    explicit Backlog(std::span<char> memory) : memory_(memory) {}

    std::size_t capacity() const { return memory_.size(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    /// How much `hold` may take now: as much as `capacity`, for which the oldest lines make room; but no more
    /// than fits while the reader is within a line still to come, which it is to get whole.
    std::size_t room() const;

    /// Takes in what the program wrote, no more than `room`, and drops the oldest lines that it leaves no
    /// room for.
    void hold(std::string_view text);

    /// What the reader is offered next: as many whole lines as fit into `most` bytes, or `most` bytes of a
    /// longer line, or of the one that has not ended yet. Where what is held runs on at the start of the
    /// memory, the lines before the end of the memory, or a line across it that a pipe takes in one write.
    std::string_view next(std::size_t most);

    /// The reader took that many bytes of what `next` offered.
    void taken(std::size_t bytes);

    /// The reader has gone: all that is held is dropped, and what comes need not be held.
    void dropAll();

    /// Of all that came in, what is no longer held: taken by the reader, or dropped.
    std::uint64_t through() const { return through_; }

    /// All that came in.
    std::uint64_t cameIn() const { return through_ + size(); }

    /// The memory that holds nothing, from and to multiples of `grain` into `memory`, in one piece or two,
    /// once `least` bytes or more have left it since it was last asked for; else none. The relay hands it
    /// back to the system, so that a flood's memory goes once the reader has the flood, or has gone.
    std::array<std::span<char>, 2> idle(std::size_t grain, std::size_t least);

private:
    /// Where in the memory the byte that far into what is held is.
    std::size_t at(std::size_t offset) const;

    /// Where in the memory what is held from `from` to `to` is: one piece, or two where it runs across the
    /// end of the memory.
    std::array<std::span<char>, 2> pieces(std::size_t from, std::size_t to) const;

    /// How far past the start of what is held, followed by `text`, the first line that ends at `offset` or
    /// later ends, its end included. There is one.
    std::size_t lineEndFrom(std::size_t offset, std::string_view text) const;

    /// Where what may be dropped begins: past the rest of a line that the reader has begun.
    std::size_t droppableFrom() const;

    /// Drops what is held from `from` to `to`, moving the less of what stays before and after.
    void dropBetween(std::size_t from, std::size_t to);

    /// Moves that many bytes of what is held from `from` to `to`, as `memmove` does.
    void move(std::size_t from, std::size_t to, std::size_t count);

    /// Writes `text` that far into what is held.
    void put(std::size_t offset, std::string_view text);

    std::span<char> memory_;
    std::size_t start_ = 0; ///< Where in the memory what is held begins.
    std::size_t size_ = 0;
    std::size_t unended_ = 0; ///< The bytes of the line at the end that has not ended yet.
    std::size_t restEnd_ = 0; ///< How far the line that the reader has begun ends, or 0 until it does.
    std::size_t emptied_ = 0; ///< The bytes that left the memory since it was last asked for.
    std::uint64_t through_ = 0;
    bool begun_ = false;    ///< The reader has the start of the line that what is held begins with.
    bool skipping_ = false; ///< What comes in belongs to a line that was dropped.
    /// A line that runs across the end of the memory, as the reader is offered it.
    std::array<char, PIPE_BUF> across_{};
};

} // namespace platform
