#include "platform/Backlog.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::size_t Backlog::room() const {
    return droppableFrom() == end_ ? capacity() - size() : capacity();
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
    if (end_ + text.size() > memory_.size())
        moveDown();
    std::memcpy(memory_.data() + end_, text.data(), text.size());
    end_ += text.size();
    used_ = std::max(used_, end_);
    dropOldest();
}

std::string_view Backlog::next(std::size_t most) const {
    const std::string_view piece = std::string_view(memory_.data() + begin_, size()).substr(0, most);
    const std::size_t newline = piece.rfind('\n');
    return newline == std::string_view::npos ? piece : piece.substr(0, newline + 1);
}

void Backlog::taken(std::size_t bytes) {
    if (bytes == 0)
        return;
    begin_ += bytes;
    through_ += bytes;
    begun_ = memory_[begin_ - 1] != '\n';
    // Once what the reader has taken outgrows what is left, the rest moves down, so that the memory in use
    // stays within twice what is held, and the memory past it can be given back.
    if (begin_ > size())
        moveDown();
}

std::span<char> Backlog::idle(std::size_t grain, std::size_t least) {
    const std::size_t from = (end_ + grain - 1) / grain * grain;
    if (used_ < from + least)
        return {};
    const std::span<char> unused = memory_.subspan(from, used_ - from);
    used_ = from;
    return unused;
}

void Backlog::moveDown() {
    std::memmove(memory_.data(), memory_.data() + begin_, size());
    end_ -= begin_;
    begin_ = 0;
}

std::size_t Backlog::droppableFrom() const {
    if (!begun_)
        return begin_;
    const void* newline = std::memchr(memory_.data() + begin_, '\n', size());
    return newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - memory_.data()) + 1 : end_;
}

void Backlog::dropOldest() {
    if (size() <= capacity())
        return;
    const std::size_t from = droppableFrom();
    if (from == end_)
        return;
    char* const held = memory_.data();
    // The line that has not ended yet, where it is longer than what may stand beside the rest of the reader's
    // line, goes whole while the lines before it stay: the rest of it is dropped as it comes.
    const void* lastEnd = ::memrchr(held + from, '\n', end_ - from);
    const std::size_t unended =
        lastEnd ? static_cast<std::size_t>(static_cast<const char*>(lastEnd) - held) + 1 : from;
    if ((from - begin_) + (end_ - unended) > capacity()) {
        skipping_ = true;
        through_ += end_ - unended;
        end_ = unended;
    }
    if (size() > capacity()) {
        // Whole lines from the oldest that may go, up to the first line end that leaves no more than the
        // capacity held. There is one: all that stays past the lines is the unended one, which fits.
        const std::size_t least = from + (size() - capacity());
        const void* cutEnd = std::memchr(held + least - 1, '\n', end_ - least + 1);
        const std::size_t cut = static_cast<std::size_t>(static_cast<const char*>(cutEnd) - held) + 1;
        through_ += cut - from;
        if (from == begin_) {
            begin_ = cut;
        } else {
            std::memmove(held + from, held + cut, end_ - cut);
            end_ -= cut - from;
        }
    }
    if (begin_ == end_)
        begin_ = end_ = 0;
}

} // namespace platform
