#include "platform/flowchart/WidgetCommands.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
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
    T* widget = object != nullptr && !object->IsDestroyed() ? object->GetComponent<T>() : nullptr;
    if (widget == nullptr) {
        engine::Service<engine::Log>::Get().Write(command.Type().Name() + " on \"" + command.Object().Path() +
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

engine::Problem SetTextCommand::Validate() const { return engine::checks::RequireObject(target, "target"); }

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

engine::Problem SetImageColorCommand::Validate() const { return engine::checks::RequireObject(target, "target"); }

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

engine::Problem SetImageSpriteCommand::Validate() const { return engine::checks::RequireObject(target, "target"); }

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

engine::Problem PlaySoundCommand::Validate() const { return engine::checks::RequireObject(target, "target"); }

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
        .Field("charactersPerSecond", &SayCommand::charactersPerSecond)
        .Field("speaker", &SayCommand::speaker)
        .Operation("Next", &SayCommand::Next)
        .Validation(&SayCommand::Validate);
}

engine::Problem SayCommand::Validate() const {
    if (auto problem = engine::checks::RequireObject(panel, "panel")) return problem;
    if (auto problem = engine::checks::RequireObject(label, "label")) return problem;
    if (auto problem = RequireNotNegative(charactersPerSecond, "charactersPerSecond")) return problem;
    return RequireNotNegative(duration, "duration");
}

bool SayCommand::Begin(CommandContext& context) {
    if (panel) {
        panel->SetActive(true);
    }
    line_ = WidgetOn<ui::Text>(label, *this);
    const double now = context.world.Time().time;
    if (line_) {
        line_->text = LineOf(text, textIndex);
        length_ = ui::VisibleLength(line_->text);
    }
    writing_ = line_ && charactersPerSecond > 0.0f;
    framing_ = speaker && speaker->camera && speaker->shot;
    if (framing_) {
        cameraGlide_.Start(*speaker->camera, now);
    }
    shownInFrame_ = context.world.Time().frameCount;
    shownAt_ = now;
    waiting_ = true;
    next_ = false;
    pressedSinceShown_ = false;
    Write(now, false);
    return false;
}

bool SayCommand::Continue(CommandContext& context) {
    const double now = context.world.Time().time;
    Frame(now, false);
    // A tap is a press and a release after the line appeared, so the release that led to this line
    // (or a press already held) does not dismiss it.
    const auto* input = context.world.FindSystem<input::InputSystem>();
    if (input != nullptr && context.world.Time().frameCount > shownInFrame_) {
        pressedSinceShown_ = pressedSinceShown_ || input->PointerWentDown();
    }
    const bool tapped = input != nullptr && pressedSinceShown_ && input->PointerWentUp();
    const bool timeUp = duration > 0.0f && now - shownAt_ >= duration - kTimeTolerance;
    if (tapped && writing_ && !timeUp && !next_) {
        // The first tap finishes writing the line; the next one moves on.
        Write(now, true);
        pressedSinceShown_ = false;
        return false;
    }
    if (!tapped && !next_ && !timeUp) {
        Write(now, false);
        return false;
    }
    Write(now, true);
    Frame(now, true);
    waiting_ = false;
    next_ = false;
    if (panel) {
        panel->SetActive(false);
    }
    return true;
}

void SayCommand::Write(double now, bool all) {
    if (!writing_ || !line_) {
        writing_ = false;
    } else {
        const double written = (now - shownAt_) * static_cast<double>(charactersPerSecond);
        if (all || written + kTimeTolerance >= static_cast<double>(length_)) {
            line_->visibleCharacters = -1;
            writing_ = false;
        } else {
            line_->visibleCharacters = static_cast<int>(written + kTimeTolerance);
        }
    }
    if (speaker) {
        speaker->SetSpeaking(writing_);
    }
}

void SayCommand::Frame(double now, bool arrive) {
    if (!framing_ || !speaker || !speaker->camera || !speaker->shot) {
        framing_ = false;
        return;
    }
    const float moveDuration = arrive ? 0.0f : speaker->moveDuration;
    framing_ = !cameraGlide_.Place(*speaker->camera, *speaker->shot, moveDuration, now);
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
