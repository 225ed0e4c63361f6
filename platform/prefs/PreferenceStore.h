#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace prefs {

/// Values that outlive the app: 32-bit integers, 32-bit floats and strings by key. A value keeps
/// its kind; a get of another kind than stored, or of an absent key, returns the default.
/// Changes stay in memory until Save.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    /// Makes the current values durable, or, while a frame holds saves, at the end of that frame;
    /// false (and a log line) when they could not be written.
    virtual bool Save() = 0;
};

}  // namespace prefs
