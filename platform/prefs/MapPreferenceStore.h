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

/// The values of a store, kept in memory; subclasses decide what Save does.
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

    const PreferenceMap& Values() const { return values_; }

protected:
    explicit MapPreferenceStore(PreferenceMap values = {}) : values_(std::move(values)) {}

private:
    void Put(std::string_view key, PreferenceValue value);

    PreferenceMap values_;
};

/// A store that lives only as long as the process; Save just counts, so tests can check it.
class MemoryPreferenceStore final : public MapPreferenceStore {
public:
    MemoryPreferenceStore() = default;

    bool Save() override;
    int SaveCount() const { return saves_; }

private:
    int saves_ = 0;
};

}  // namespace prefs
