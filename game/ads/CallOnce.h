#pragma once

#include <memory>
#include <utility>

namespace game {

/// Wraps an SDK callback so that a second delivery of it does nothing: each step of a flow
/// answers one callback once, however often the SDK repeats it.
template <class Callback>
auto CallOnce(Callback callback) {
    return [called = std::make_shared<bool>(false), callback = std::move(callback)](auto&&... args) mutable {
        if (*called) return;
        *called = true;
        callback(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace game
