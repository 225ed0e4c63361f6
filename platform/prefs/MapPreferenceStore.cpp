/*
 * Keeps typed values in a map and decides when a save reaches the subclass's Write. Setters go
 * through Put, which raises changed_ only for a real difference. Save, or the ReleaseSaves that
 * ends the last hold, goes through WriteIfChanged, which lowers the flag once Write succeeds.
 */
#include "platform/prefs/MapPreferenceStore.h"

#include "platform/engine/FloatBits.h"

namespace prefs {

namespace {

template <class T>
T Find(const PreferenceMap& values, std::string_view key, T defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    // A value stored under another type reads as absent: GetFloat on a stored int 3 gives the
    // default, not 3.0.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

// Floats by their bits: -0 is not 0, and a NaN is the NaN it was.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x != nullptr && y != nullptr) return engine::FloatBits(*x) == engine::FloatBits(*y);
    // Different types never compare equal, so int 1 set over float 1.0 is a change and replaces
    // the type.
    return a == b;
}

}  // namespace

void MapPreferenceStore::Put(std::string_view key, PreferenceValue value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (SameValue(found->second, value)) return;
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    changed_ = true;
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
        changed_ = true;
    }
}

void MapPreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    changed_ = true;
}

bool MapPreferenceStore::Save() {
    if (holds_ > 0) {
        saveAsked_ = true;
        // True means only that the save is pending; a failed write shows in the last ReleaseSaves.
        return true;
    }
    return WriteIfChanged();
}

void MapPreferenceStore::HoldSaves() { ++holds_; }

bool MapPreferenceStore::ReleaseSaves() {
    // Zero is tested before the decrement, so an unmatched release cannot drive the count
    // negative. With two holds, the first release leaves 1 and writes nothing.
    if (holds_ == 0 || --holds_ > 0 || !saveAsked_) return true;
    // Cleared even if the write then fails: a retry needs another Save call.
    saveAsked_ = false;
    return WriteIfChanged();
}

bool MapPreferenceStore::WriteIfChanged() {
    if (!changed_) return true;
    // Counts attempts, so failed writes are included.
    ++writes_;
    // A failed write leaves the change pending, so the next save tries again.
    if (!Write()) return false;
    changed_ = false;
    return true;
}

}  // namespace prefs
