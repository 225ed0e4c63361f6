#pragma once

namespace engine {

/// The picture's way through black when the scene changes: a requested load waits while the old
/// scene darkens over the first half of the time, and the new one brightens over the second. It
/// runs on real time, so the speed button does not shorten it. With no time set (headless runs) a
/// load happens at once and the picture never darkens.
class SceneFade {
public:
    /// Seconds from the old scene through black to the new; 0 or less cuts at once.
    void SetDuration(float seconds);
    float Duration() const { return duration_; }

    /// Moves on by real seconds: towards black while a load waits, else back to clear.
    void Advance(float realSeconds, bool loadWaiting);
    /// A waiting load may happen now.
    bool Black() const;
    /// 0 clear to 1 black.
    float Darkness() const { return darkness_; }

private:
    float duration_ = 0.0f;
    float darkness_ = 0.0f;
};

}  // namespace engine
