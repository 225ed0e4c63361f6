/*
 * Lets blocks change labels, images, sounds and dialog lines on other objects. Each Begin fetches
 * its widget through WidgetOn, where a miss is logged and the block carries on, and label text is
 * picked by LineOf. The dialog command is the one that holds its block: Begin shows the line and
 * records when, and Continue checks each frame for a tap, a Next call or the time limit. The text
 * lookup is shared by all commands here, so it must be installed before the first indexed line is
 * shown.
 */
#include "platform/flowchart/WidgetCommands.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Services.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace flowchart {

namespace {

TextLookup textLookup = nullptr;

// Index 0 is a valid entry, so -1 gives the text itself while 0 asks the lookup. The index is
// passed on without an upper limit, which leaves out-of-range values to the lookup. With an index
// set but no lookup installed the result is empty, not the text.
std::string LineOf(const std::string& text, int textIndex) {
    if (textIndex < 0) {
        return text;
    }
    return textLookup != nullptr ? textLookup(textIndex) : std::string();
}

/// The widget of type T on a command's target, or null with a log line saying what is missing.
template <class T>
T* WidgetOn(const engine::Ref<engine::GameObject>& target, const FlowchartCommand& command) {
    engine::GameObject* object = target.Get();
    // An object already marked destroyed counts as missing, so nothing is written to a widget on
    // its way out.
    T* widget = object != nullptr && !object->IsDestroyed() ? object->GetComponent<T>() : nullptr;
    if (widget == nullptr) {
        engine::Services::DebugLog().Write(command.Type().Name() + " on \"" + command.Object().Path() +
                                           "\": its target has no " + std::string(T::TypeName));
    }
    return widget;
}

}  // namespace

void SetTextLookup(TextLookup lookup) { textLookup = lookup; }

void SetTextCommand::Describe(engine::TypeBuilder<SetTextCommand>& type) {
    type.Field("target", &SetTextCommand::target)
        .Field("text", &SetTextCommand::text)
        .Field("textIndex", &SetTextCommand::textIndex)
        .Validation(&SetTextCommand::Validate);
}

std::optional<std::string> SetTextCommand::Validate() const { return engine::checks::RequireObject(target, "target"); }

// The line is resolved once, when the command begins; a lookup installed later does not change a
// label already set. Returning true without a label keeps the block moving.
bool SetTextCommand::Begin(CommandContext&) {
    if (auto* label = WidgetOn<ui::Text>(target, *this)) {
        label->text = LineOf(text, textIndex);
    }
    return true;
}

void SetImageColorCommand::Describe(engine::TypeBuilder<SetImageColorCommand>& type) {
    type.Field("target", &SetImageColorCommand::target)
        .Field("color", &SetImageColorCommand::color)
        .Validation(&SetImageColorCommand::Validate);
}

std::optional<std::string> SetImageColorCommand::Validate() const {
    return engine::checks::RequireObject(target, "target");
}

bool SetImageColorCommand::Begin(CommandContext&) {
    if (auto* image = WidgetOn<ui::Image>(target, *this)) {
        image->color = color;
    }
    return true;
}

void SetImageSpriteCommand::Describe(engine::TypeBuilder<SetImageSpriteCommand>& type) {
    type.Field("target", &SetImageSpriteCommand::target)
        .Field("sprite", &SetImageSpriteCommand::sprite)
        .Validation(&SetImageSpriteCommand::Validate);
}

std::optional<std::string> SetImageSpriteCommand::Validate() const {
    return engine::checks::RequireObject(target, "target");
}

bool SetImageSpriteCommand::Begin(CommandContext&) {
    if (auto* image = WidgetOn<ui::Image>(target, *this)) {
        // An empty sprite is written as well, unlike the empty clip in PlaySoundCommand.
        image->sprite = sprite;
    }
    return true;
}

void PlaySoundCommand::Describe(engine::TypeBuilder<PlaySoundCommand>& type) {
    type.Field("target", &PlaySoundCommand::target)
        .Field("clip", &PlaySoundCommand::clip)
        .Validation(&PlaySoundCommand::Validate);
}

std::optional<std::string> PlaySoundCommand::Validate() const {
    return engine::checks::RequireObject(target, "target");
}

bool PlaySoundCommand::Begin(CommandContext&) {
    if (auto* source = WidgetOn<audio::AudioSource>(target, *this)) {
        // A set clip overwrites the source's own and stays there, so a later command without a
        // clip plays it again on the same source.
        if (!clip.empty()) {
            source->clip = clip;
        }
        source->Play();
    }
    // Done at once: the block does not wait for the sound to end.
    return true;
}

void SayCommand::Describe(engine::TypeBuilder<SayCommand>& type) {
    type.Field("panel", &SayCommand::panel)
        .Field("label", &SayCommand::label)
        .Field("text", &SayCommand::text)
        .Field("textIndex", &SayCommand::textIndex)
        .Field("duration", &SayCommand::duration)
        .Operation("Next", &SayCommand::Next)
        .Validation(&SayCommand::Validate);
}

std::optional<std::string> SayCommand::Validate() const {
    if (auto problem = engine::checks::RequireObject(panel, "panel")) return problem;
    if (auto problem = engine::checks::RequireObject(label, "label")) return problem;
    return RequireNotNegative(duration, "duration");
}

// The same command object serves each run of its block, so the state of the last line is reset
// here; a leftover press or Next request could otherwise close the new line early.
bool SayCommand::Begin(CommandContext& context) {
    if (panel) {
        panel->SetActive(true);
    }
    if (auto* line = WidgetOn<ui::Text>(label, *this)) {
        line->text = LineOf(text, textIndex);
    }
    shownInFrame_ = context.world.Time().frameCount;
    shownAt_ = context.world.Time().time;
    waiting_ = true;
    next_ = false;
    pressedSinceShown_ = false;
    // Holds even with a duration of 0, which means no time limit rather than no wait.
    return false;
}

bool SayCommand::Continue(CommandContext& context) {
    // A tap is a press and a release after the line appeared, so the release that led to this line
    // (or a press already held) does not dismiss it.
    const auto* input = context.world.FindSystem<input::InputSystem>();
    if (input != nullptr && context.world.Time().frameCount > shownInFrame_) {
        // The press is remembered because PointerWentDown lasts one frame. For a line shown in
        // frame 10, a press in frame 10 is ignored, while one in frame 12 with its release in
        // frame 15 dismisses it. Press and release within frame 12 count too, as the release is
        // tested afterwards.
        pressedSinceShown_ = pressedSinceShown_ || input->PointerWentDown();
    }
    const bool tapped = input != nullptr && pressedSinceShown_ && input->PointerWentUp();
    // With a duration of 2 and a line shown at 10.0, time is up in the first frame at or past
    // 11.99999.
    const bool timeUp = duration > 0.0f && context.world.Time().time - shownAt_ >= duration - kTimeTolerance;
    if (!tapped && !next_ && !timeUp) {
        return false;
    }
    waiting_ = false;
    next_ = false;
    if (panel) {
        panel->SetActive(false);
    }
    return true;
}

// Records the request only; the next Continue hides the panel and releases the block. Calls while
// no line is waiting are dropped, so they cannot skip a later one.
void SayCommand::Next() {
    if (waiting_) {
        next_ = true;
    }
}

void RegisterWidgetCommandTypes() {
    auto& registry = engine::Registry::Global();
    registry.Register<SetTextCommand>();
    registry.Register<SetImageColorCommand>();
    registry.Register<SetImageSpriteCommand>();
    registry.Register<PlaySoundCommand>();
    registry.Register<SayCommand>();
}

}  // namespace flowchart
