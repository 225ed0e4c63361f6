#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/flowchart/FlowchartCommand.h"

namespace flowchart {

/// Looks up a text-table entry; the game installs its table at start. Without one, entries read empty.
using TextLookup = std::string (*)(int index);
void SetTextLookup(TextLookup lookup);

/// Sets the text label on `target`: text-table entry `textIndex` when it is 0 or more, else `text`.
class SetTextCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "SetText";
    static void Describe(engine::TypeBuilder<SetTextCommand>& type);

    engine::Ref<engine::GameObject> target;
    std::string text;
    int textIndex = -1;

    bool Begin(CommandContext& context) override;
    std::optional<std::string> Validate() const;
};

/// Tints the image on `target`.
class SetImageColorCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "SetImageColor";
    static void Describe(engine::TypeBuilder<SetImageColorCommand>& type);

    engine::Ref<engine::GameObject> target;
    engine::Color color;

    bool Begin(CommandContext& context) override;
    std::optional<std::string> Validate() const;
};

/// Shows `sprite` in the image on `target`.
class SetImageSpriteCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "SetImageSprite";
    static void Describe(engine::TypeBuilder<SetImageSpriteCommand>& type);

    engine::Ref<engine::GameObject> target;
    std::string sprite;

    bool Begin(CommandContext& context) override;
    std::optional<std::string> Validate() const;
};

/// Plays the audio source on `target`, with `clip` when set, else the source's own clip.
class PlaySoundCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "PlaySound";
    static void Describe(engine::TypeBuilder<PlaySoundCommand>& type);

    engine::Ref<engine::GameObject> target;
    std::string clip;

    bool Begin(CommandContext& context) override;
    std::optional<std::string> Validate() const;
};

/// A line of dialog: shows `panel`, puts the line into the text label on `label` and holds the
/// block until the player taps (presses and releases after the line appeared) or `Next` is called, say by a
/// button, or, when `duration` is above 0, that many seconds of game time have passed; then hides the
/// panel. The line is text-table entry `textIndex` when 0 or more, else `text`.
class SayCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "Say";
    static void Describe(engine::TypeBuilder<SayCommand>& type);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> label;
    std::string text;
    int textIndex = -1;
    float duration = 0.0f;

    bool Begin(CommandContext& context) override;
    bool Continue(CommandContext& context) override;
    /// Ends the line being shown.
    void Next();
    std::optional<std::string> Validate() const;

private:
    std::int64_t shownInFrame_ = 0;
    double shownAt_ = 0.0;
    bool waiting_ = false;
    bool next_ = false;
    bool pressedSinceShown_ = false;
};

void RegisterWidgetCommandTypes();

}  // namespace flowchart
