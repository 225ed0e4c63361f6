#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/flowchart/FlowchartCommand.h"
#include "platform/flowchart/Glide.h"
#include "platform/flowchart/Speaker.h"
#include "platform/ui/Text.h"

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
    engine::Problem Validate() const;
};

/// Tints the image on `target`.
class SetImageColorCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "SetImageColor";
    static void Describe(engine::TypeBuilder<SetImageColorCommand>& type);

    engine::Ref<engine::GameObject> target;
    engine::Color color;

    bool Begin(CommandContext& context) override;
    engine::Problem Validate() const;
};

/// Shows `sprite` in the image on `target`.
class SetImageSpriteCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "SetImageSprite";
    static void Describe(engine::TypeBuilder<SetImageSpriteCommand>& type);

    engine::Ref<engine::GameObject> target;
    std::string sprite;

    bool Begin(CommandContext& context) override;
    engine::Problem Validate() const;
};

/// Plays the audio source on `target`, with `clip` when set, else the source's own clip.
class PlaySoundCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "PlaySound";
    static void Describe(engine::TypeBuilder<PlaySoundCommand>& type);

    engine::Ref<engine::GameObject> target;
    std::string clip;

    bool Begin(CommandContext& context) override;
    engine::Problem Validate() const;
};

/// A line of dialog: shows `panel`, puts the line into the text label on `label` and holds the
/// block until the player taps (presses and releases after the line appeared) or `Next` is called, say by a
/// button, or, when `duration` is above 0, that many seconds of game time have passed; then hides the
/// panel. The line is text-table entry `textIndex` when 0 or more, else `text`. With
/// `charactersPerSecond` above 0 the line is written out at that pace, and a tap while it is being
/// written finishes writing it instead. With a `speaker`, the camera goes to the speaker's shot
/// (arriving at the latest when the line ends) and the speaker counts as speaking while the line is
/// being written out.
class SayCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "Say";
    static void Describe(engine::TypeBuilder<SayCommand>& type);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> label;
    std::string text;
    int textIndex = -1;
    float duration = 0.0f;
    float charactersPerSecond = 0.0f;
    engine::Ref<Speaker> speaker;

    bool Begin(CommandContext& context) override;
    bool Continue(CommandContext& context) override;
    /// Ends the line being shown.
    void Next();
    engine::Problem Validate() const;

private:
    /// Writes out as much of the line as its time allows, or all of it.
    void Write(double now, bool all);
    /// Moves the camera on towards the speaker's shot, or all the way.
    void Frame(double now, bool arrive);

    std::int64_t shownInFrame_ = 0;
    double shownAt_ = 0.0;
    bool waiting_ = false;
    bool next_ = false;
    bool pressedSinceShown_ = false;
    engine::Ref<ui::Text> line_;
    std::size_t length_ = 0;
    bool writing_ = false;
    Glide cameraGlide_{true};
    bool framing_ = false;
};

void RegisterWidgetCommandTypes();

}  // namespace flowchart
