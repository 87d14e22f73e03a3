#include "platform/Backlog.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::size_t Backlog::room() const {
    return droppableFrom() == size_ ? capacity() - size_ : capacity();
}

void Backlog::hold(std::string_view text) {
    if (skipping_) {
        const std::size_t newline = text.find('\n');
        skipping_ = newline == std::string_view::npos;
        const std::size_t skipped = skipping_ ? text.size() : newline + 1;
        through_ += skipped;
        text.remove_prefix(skipped);
    }
    if (text.empty())
        return;
    const std::size_t held = size_;
    const std::size_t lastEnd = text.rfind('\n');
    unended_ = lastEnd == std::string_view::npos ? unended_ + text.size() : text.size() - lastEnd - 1;
    if (const std::size_t firstEnd = text.find('\n');
        begun_ && restEnd_ == 0 && firstEnd != std::string_view::npos)
        restEnd_ = held + firstEnd + 1;
    // In offsets into what is held followed by the text: what stays ends at `end`, and the oldest lines that
    // go end at `cut`, past the rest of the reader's line.
    std::size_t end = held + text.size();
    std::size_t cut = 0;
    if (end > capacity()) {
        // The rest of the reader's line has ended within what is held, as `room` lets no more in otherwise.
        const std::size_t from = droppableFrom();
        // The line that has not ended yet, where it is longer than what may stand beside the rest of the
        // reader's line, goes whole while the lines before it stay: the rest of it is dropped as it comes.
        if (from + unended_ > capacity()) {
            skipping_ = true;
            through_ += unended_;
            end -= unended_;
            unended_ = 0;
        }
        // Whole lines from the oldest that may go, up to the first line end that leaves no more than the
        // capacity held. There is one: all that stays past the lines is the unended one, which fits.
        cut = end > capacity() ? lineEndFrom(from + (end - capacity()) - 1, text) : from;
        through_ += cut - from;
        emptied_ += held - std::min(held, end);
        size_ = std::min(held, end);
        dropBetween(from, std::min(cut, size_));
    }
    const std::size_t textFrom = std::max(cut, held) - held;
    const std::size_t textTo = std::max(end, held) - held;
    if (textFrom < textTo) {
        put(size_, text.substr(textFrom, textTo - textFrom));
        size_ += textTo - textFrom;
    }
    if (size_ == 0)
        start_ = 0;
}

std::string_view Backlog::next(std::size_t most) {
    const auto [before, after] = pieces(0, std::min(most, size_));
    std::string_view piece(before.data(), before.size());
    // Across the end of the memory, a line that ends before it goes as it is; one that a pipe would take in
    // one write is put together, so that it keeps clear of others' writes.
    if (!after.empty() && piece.find('\n') == std::string_view::npos && piece.size() < across_.size()) {
        const std::size_t whole = std::min(before.size() + after.size(), across_.size());
        std::memcpy(across_.data(), before.data(), before.size());
        std::memcpy(across_.data() + before.size(), after.data(), whole - before.size());
        piece = {across_.data(), whole};
    }
    const std::size_t newline = piece.rfind('\n');
    return newline == std::string_view::npos ? piece : piece.substr(0, newline + 1);
}

void Backlog::taken(std::size_t bytes) {
    if (bytes == 0)
        return;
    const bool sameLine = begun_ && (restEnd_ == 0 || restEnd_ > bytes);
    begun_ = memory_[at(bytes - 1)] != '\n';
    start_ = at(bytes);
    size_ -= bytes;
    through_ += bytes;
    emptied_ += bytes;
    unended_ = std::min(unended_, size_);
    // Where the reader is within a line that it had not begun before, the end of the line is looked for once.
    if (!begun_)
        restEnd_ = 0;
    else if (sameLine)
        restEnd_ -= std::min(restEnd_, bytes);
    else
        restEnd_ = unended_ == size_ ? 0 : lineEndFrom(0, {});
    if (size_ == 0)
        start_ = 0;
}

void Backlog::dropAll() {
    through_ += size_;
    emptied_ += size_;
    skipping_ = skipping_ || unended_ > 0;
    start_ = size_ = unended_ = restEnd_ = 0;
    begun_ = false;
}

std::array<std::span<char>, 2> Backlog::idle(std::size_t grain, std::size_t least) {
    if (emptied_ < least)
        return {};
    const auto inward = [&](std::size_t from, std::size_t to) {
        from = (from + grain - 1) / grain * grain;
        to = to / grain * grain;
        return from < to ? memory_.subspan(from, to - from) : std::span<char>();
    };
    // What holds nothing runs from the end of what is held on to its start, across the end of the memory
    // unless what is held runs across it.
    const std::size_t end = at(size_);
    std::array<std::span<char>, 2> unused{};
    if (size_ > 0 && end <= start_)
        unused = {inward(end, start_), {}};
    else
        unused = {inward(end, capacity()), inward(0, start_)};
    if (unused[0].empty() && unused[1].empty())
        return {};
    emptied_ = 0;
    return unused;
}

std::size_t Backlog::at(std::size_t offset) const {
    const std::size_t index = start_ + offset;
    return index < capacity() ? index : index - capacity();
}

std::array<std::span<char>, 2> Backlog::pieces(std::size_t from, std::size_t to) const {
    const std::size_t first = at(from);
    const std::size_t beforeEnd = std::min(to - from, capacity() - first);
    return {memory_.subspan(first, beforeEnd), memory_.subspan(0, to - from - beforeEnd)};
}

std::size_t Backlog::lineEndFrom(std::size_t offset, std::string_view text) const {
    std::size_t searched = std::min(offset, size_);
    for (const std::span<char> piece : pieces(searched, size_)) {
        if (const void* newline = std::memchr(piece.data(), '\n', piece.size()))
            return searched + static_cast<std::size_t>(static_cast<const char*>(newline) - piece.data()) + 1;
        searched += piece.size();
    }
    return size_ + text.find('\n', std::max(offset, size_) - size_) + 1;
}

std::size_t Backlog::droppableFrom() const {
    if (!begun_)
        return 0;
    return restEnd_ == 0 ? size_ : restEnd_;
}

void Backlog::dropBetween(std::size_t from, std::size_t to) {
    if (from >= to)
        return;
    // The rest of the reader's line moves up to what stays after it, or what stays after it moves down to
    // the rest, whichever is less: the rest is a line's at most, and often nothing.
    if (from <= size_ - to) {
        move(0, to - from, from);
        start_ = at(to - from);
    } else {
        move(to, from, size_ - to);
    }
    size_ -= to - from;
    emptied_ += to - from;
}

void Backlog::move(std::size_t from, std::size_t to, std::size_t count) {
    // In pieces that run across the end of the memory neither where they come from nor where they go: up
    // from the last, down from the first, so that none is overwritten before it has moved.
    const auto contiguous = [&](std::size_t offset) { return capacity() - at(offset); };
    while (count > 0) {
        if (to > from) {
            const std::size_t sourceEnd = at(from + count - 1) + 1;
            const std::size_t targetEnd = at(to + count - 1) + 1;
            const std::size_t piece = std::min({count, sourceEnd, targetEnd});
            std::memmove(memory_.data() + targetEnd - piece, memory_.data() + sourceEnd - piece, piece);
            count -= piece;
        } else {
            const std::size_t piece = std::min({count, contiguous(from), contiguous(to)});
            std::memmove(memory_.data() + at(to), memory_.data() + at(from), piece);
            from += piece;
            to += piece;
            count -= piece;
        }
    }
}

void Backlog::put(std::size_t offset, std::string_view text) {
    for (const std::span<char> piece : pieces(offset, offset + text.size())) {
        std::memcpy(piece.data(), text.data(), piece.size());
        text.remove_prefix(piece.size());
    }
}

} // namespace platform
