#pragma once

#include <map>
#include <string>
#include <string_view>

namespace audio {

/// A sound by name; components and content refer to clips by name only.
struct AudioClip {
    std::string name;
    float length = 0.0f;  ///< seconds
};

/// The clips a back end can play, by name. The front end fills it from its sound files; tests and
/// the headless runner fill it with names and lengths.
class AudioClipLibrary {
public:
    /// Adds a clip or replaces the one of the same name; a negative length counts as 0.
    void Add(AudioClip clip);
    /// The clip of that name, or null.
    const AudioClip* Find(std::string_view name) const;

private:
    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace audio
