#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace prefs {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// The values of a store, kept in memory; subclasses decide how Write makes them durable. A save
/// writes only when a value changed since the last write (a value set to what it holds is no
/// change), and while saves are held it waits for the last hold to end, so the changes of one
/// frame make one write.
class MapPreferenceStore : public PreferenceStore {
public:
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    /// Writes now unless saves are held or nothing changed since the last write; true then.
    bool Save() final;
    /// Saves asked for from now on wait for the matching ReleaseSaves; holds nest.
    void HoldSaves();
    /// Ends a hold; the last one writes if a save was asked for meanwhile. False when that write failed.
    bool ReleaseSaves();

    const PreferenceMap& Values() const { return values_; }
    /// Writes so far (for the file store, each is one disk flush), so tests can count them.
    int SaveCount() const { return writes_; }

protected:
    explicit MapPreferenceStore(PreferenceMap values = {}) : values_(std::move(values)) {}
    /// Makes the values durable; false when they could not be written.
    virtual bool Write() = 0;
    /// The next save writes even if no value changes first (what is on disk is not what was loaded).
    void MarkChanged() { changed_ = true; }

private:
    void Put(std::string_view key, PreferenceValue value);
    bool WriteIfChanged();

    PreferenceMap values_;
    bool changed_ = false;    // values differ from the last write
    bool saveAsked_ = false;  // a save was asked for while held
    int holds_ = 0;
    int writes_ = 0;
};

/// A store that lives only as long as the process; a write does nothing but count.
class MemoryPreferenceStore final : public MapPreferenceStore {
public:
    MemoryPreferenceStore() = default;

private:
    bool Write() override { return true; }
};

}  // namespace prefs
