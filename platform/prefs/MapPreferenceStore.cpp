/*
 * Keeps typed values in one ordered map, which the setters fill through Put and the getters query
 * through Find. The variant alternative a value is held in serves as its kind, so no separate type
 * tag has to be kept in step. The Save defined here touches no disk: it counts the call and
 * reports success.
 */
#include "platform/prefs/MapPreferenceStore.h"

namespace prefs {

namespace {

// T must be exactly one of the variant's alternatives. There is no conversion: 5 stored as an
// integer and read as a float gives the default, not 5.0.
template <class T>
T Find(const PreferenceMap& values, std::string_view key, T defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

}  // namespace

// A new value may change the kind of an existing key. The key is copied into a std::string only
// when it is new.
void MapPreferenceStore::Put(std::string_view key, PreferenceValue value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void MapPreferenceStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void MapPreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void MapPreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

std::int32_t MapPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Find(values_, key, defaultValue);
}

float MapPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Find(values_, key, defaultValue);
}

std::string MapPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Find(values_, key, std::string(defaultValue));
}

bool MapPreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MapPreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void MapPreferenceStore::DeleteAll() { values_.clear(); }

bool MemoryPreferenceStore::Save() {
    ++saves_;
    return true;
}

}  // namespace prefs
