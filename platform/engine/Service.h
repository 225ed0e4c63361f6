#pragma once

namespace engine {

class Clock;
class Log;
class MainThreadQueue;
class RandomSource;

template <class T>
class ScopedService;

/// The real default of a service that has one; a specialisation's Get() answers while none is installed.
template <class T>
struct ServiceDefault {};

/// The process's one place to reach a service of interface T: the debug log, randomness, the clock,
/// the main-thread queue, the ad SDK, the preference store, the screen capture, the link opener.
/// What answers is the innermost live ScopedService<T>, else the one Install gave, else T's default.
/// Install and Reset belong to a process's start and end; front ends and tests use ScopedService.
/// Installs happen on the main thread while no other thread reaches T.
template <class T>
class Service {
public:
    Service() = delete;

    /// Makes service the answer under any live scopes until Reset; the caller keeps it alive.
    static void Install(T& service) { TheSlot().installed = &service; }
    /// Takes back what Install gave; scopes are left as they are.
    static void Reset() { TheSlot().installed = nullptr; }
    /// What answers now, or null when nothing is installed.
    static T* Installed();
    /// What answers now, else fallback (for a service whose default the caller owns).
    static T& GetOr(T& fallback);
    /// What answers now, else T's real default; only for the services that have one.
    static T& Get();

private:
    friend class ScopedService<T>;

    struct Slot {
        T* installed = nullptr;
        ScopedService<T>* innermost = nullptr;
    };

    static Slot& TheSlot() {
        static Slot slot;
        return slot;
    }
};

/// Installs a service for its lifetime (a front end's, a runtime's, a test's double). Scopes need
/// not end in reverse order: one ending early just leaves the chain, and the innermost live one answers.
template <class T>
class ScopedService {
public:
    explicit ScopedService(T& service) : service_(service), outer_(Service<T>::TheSlot().innermost) {
        Service<T>::TheSlot().innermost = this;
    }
    ~ScopedService();
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    friend class Service<T>;

    T& service_;
    ScopedService* outer_;
};

template <>
struct ServiceDefault<Log> {
    /// Echoes to standard error.
    static Log& Get();
};
template <>
struct ServiceDefault<RandomSource> {
    /// Seeded from the machine's entropy.
    static RandomSource& Get();
};
template <>
struct ServiceDefault<const Clock> {
    /// The machine's clock and time zone.
    static const Clock& Get();
};
template <>
struct ServiceDefault<MainThreadQueue> {
    /// Drained at the start of every frame.
    static MainThreadQueue& Get();
};

template <class T>
T* Service<T>::Installed() {
    const Slot& slot = TheSlot();
    return slot.innermost != nullptr ? &slot.innermost->service_ : slot.installed;
}

template <class T>
T& Service<T>::GetOr(T& fallback) {
    T* current = Installed();
    return current != nullptr ? *current : fallback;
}

template <class T>
T& Service<T>::Get() {
    static_assert(
        requires { ServiceDefault<T>::Get(); }, "this service has no default: use GetOr or Installed");
    T* current = Installed();
    return current != nullptr ? *current : ServiceDefault<T>::Get();
}

template <class T>
ScopedService<T>::~ScopedService() {
    ScopedService** link = &Service<T>::TheSlot().innermost;
    while (*link != this) link = &(*link)->outer_;
    *link = outer_;
}

}  // namespace engine
