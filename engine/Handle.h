// References that may outlive what they refer to.
#pragma once

#include <memory>

namespace engine {

/// The base of everything that a `Handle` can refer to. Identity is not part of an object's value, so
/// assignment leaves the handles of both sides as they were.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing.
    Tracked& operator=(const Tracked&) { return *this; }

protected:
    ~Tracked() = default;

    /// From now on every handle finds this object gone, although its memory is still there.
    void expire() { life_.reset(); }

private:
    template <class>
    friend class Handle;

    std::shared_ptr<const bool> life_ = std::make_shared<const bool>();
};

/// A pointer that turns null when its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : target_(target) {
        if (target)
            life_ = static_cast<const Tracked*>(target)->life_;
    }

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !life_.expired(); }

    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

} // namespace engine
