/*
 * Steps coroutines from a list. A routine runs to its first wait when started, and resume then
 * counts down each wait and continues those that are due. Stopping empties an entry's owner, and
 * the entry with its coroutine goes at the end of resume, so a routine can stop itself while it
 * runs.
 */
#include "engine/Routine.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

Routines::Id Routines::start(Node& owner, Routine routine) {
    if (!owner.isActive())
        return 0;
    const Id id = ++lastId_;
    entries_.push_back({id, &owner, std::move(routine), clock().frame});
    entries_.back().routine.frame_.resume();
    return id;
}

// Stopping only marks an entry, because the routine in question may be the caller.
void Routines::stop(Id id) {
    for (Entry& entry : entries_)
        if (entry.id == id)
            entry.owner = nullptr;
}

void Routines::stopInactive() {
    for (Entry& entry : entries_)
        if (entry.owner && !entry.owner->isActive())
            entry.owner = nullptr;
}

bool Routines::resume() {
    const auto ended = [](const Entry& entry) { return !entry.owner || entry.routine.frame_.done(); };

    bool resumed = false;
    for (Entry& entry : entries_) {
        // A routine started during this loop joins the end of the list and is still reached, so
        // the frame number holds it back until the next frame.
        if (ended(entry) || entry.startedInFrame == clock().frame)
            continue;
        double& secondsLeft = entry.routine.frame_.promise().secondsLeft;
        secondsLeft -= clock().delta();
        // Resuming sets a fresh wait at the next co_await, so time overshot is not carried over.
        if (secondsLeft <= Clock::TOLERANCE) {
            resumed = true;
            entry.routine.frame_.resume();
        }
    }
    entries_.remove_if(ended);
    return resumed;
}

NextStep Routines::next() const {
    NextStep next;
    for (const Entry& entry : entries_) {
        if (!entry.owner || entry.routine.frame_.done())
            continue;
        const auto seconds = static_cast<float>(std::max(0., entry.routine.frame_.promise().secondsLeft));
        if (seconds < next.seconds)
            next = {seconds, entry.owner.get()};
    }
    return next;
}

} // namespace engine
