#pragma once

namespace engine {

/// The process's slot for one service of interface T (the ad SDK, the preference store, the screen
/// capture, the link opener): the one installed last by a live ScopedInstall<T>, or null, in which
/// case each service answers with a default of its own.
template <class T>
T*& InstalledService() {
    static T* installed = nullptr;
    return installed;
}

/// The installed service, else fallback.
template <class T>
T& InstalledOr(T& fallback) {
    T* installed = InstalledService<T>();
    return installed != nullptr ? *installed : fallback;
}

/// Installs a service for its lifetime (a front end's, a runtime's, a test's double), then puts the
/// previous one back.
template <class T>
class ScopedInstall {
public:
    explicit ScopedInstall(T& service) : previous_(InstalledService<T>()) { InstalledService<T>() = &service; }
    ~ScopedInstall() { InstalledService<T>() = previous_; }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    T* previous_;
};

}  // namespace engine
