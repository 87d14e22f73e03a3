// Typed callbacks that end with their owner.
#pragma once

#include "engine/Handle.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A call to be made later: `{this, &Door::open}`, `{this, &Door::turn, "left"}` or `{this, lambda}`.
/// Calling an empty notice, or one whose owner is gone, does nothing.
template <class... Args>
class Notice {
public:
    Notice() = default;

    template <class Owner, class Function, class... Bound>
    Notice(Owner* owner, Function function, Bound... bound) : owner_(owner) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            method_ = function;
            call_ = [=](Args... args) { (owner->*function)(bound..., args...); };
        } else {
            call_ = std::move(function);
        }
    }

    void operator()(Args... args) const {
        // The copy lets the callee replace this very notice.
        if (owner_)
            std::function<void(Args...)>{call_}(args...);
    }

    template <class Method>
    bool calls(const Tracked* owner, Method method) const {
        const auto* own = std::any_cast<Method>(&method_);
        return owner_ == owner && own && *own == method;
    }

private:
    Handle<const Tracked> owner_;
    std::any method_;
    std::function<void(Args...)> call_;
};

/// The listeners of one event. They may come and go while it is being raised: one that was removed is
/// not called any more, one that was added waits for the next time.
template <class... Args>
class Event {
public:
    /// Adds a listener that belongs to the scene and stays for good.
    void bind(Notice<Args...> notice) { listeners_.push_back(std::make_shared<Listener>(notice, true)); }

    /// Adds a listener that can be removed again.
    void add(Notice<Args...> notice) { listeners_.push_back(std::make_shared<Listener>(notice, false)); }

    template <class Method>
    void remove(const Tracked* owner, Method method) {
        std::erase_if(listeners_, [&](const auto& l) { return !l->bound && l->notice.calls(owner, method); });
    }

    void removeAdded() {
        std::erase_if(listeners_, [](const auto& listener) { return !listener->bound; });
    }

    void raise(Args... args) const {
        const std::vector<std::weak_ptr<Listener>> due(listeners_.begin(), listeners_.end());
        for (const auto& entry : due)
            if (const auto listener = entry.lock())
                listener->notice(args...);
    }

private:
    struct Listener {
        Listener(Notice<Args...> call, bool forGood) : notice(std::move(call)), bound(forGood) {}

        Notice<Args...> notice;
        bool bound;
    };

    std::vector<std::shared_ptr<Listener>> listeners_;
};

} // namespace engine
