// State that a class keeps for the whole process, and the one call that puts all of it back.
#pragma once

#include <functional>

namespace engine {

/// Puts every `ProcessState`, and whatever was handed to `resetWithProcessState`, back to how a new process
/// finds it. A game runs once in its process and never needs this; tests call it before each game.
void resetProcessState();

/// Adds a reset for state that cannot be a `ProcessState`, such as fields that a table points into.
void resetWithProcessState(std::function<void()> reset);

/// The statics of a class, gathered in a struct whose default member initialisers are their starting
/// values, so that the values stand in one place and a field added there is reset with the rest. A class
/// declares one, and names each field as before:
///
///     struct Statics { int s_iCoins = 0; };
///     static inline engine::ProcessState<Statics> s_oStatics;
///     static inline int& s_iCoins = s_oStatics.s_iCoins;
///
/// A `Handle` empties itself when its object goes, and so needs none.
template <class Fields>
struct ProcessState : Fields {
    ProcessState() {
        resetWithProcessState([this] { static_cast<Fields&>(*this) = Fields(); });
    }
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;
};

} // namespace engine
