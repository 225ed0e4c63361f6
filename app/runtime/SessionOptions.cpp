#include "app/runtime/SessionOptions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "platform/ads/AdPolicy.h"
#include "platform/engine/NumberText.h"

namespace app {

namespace {

/// The whole text as a whole number; false if it is not exactly one, or out of its range.
bool ParseExactly(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

/// The whole text as the float the option becomes: nothing past a float's range, and a value too
/// small for one reads as the zero it becomes.
std::optional<float> ParseFloat(const std::string& text) {
    const std::optional<double> value = engine::ParseDecimal(text);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

/// The text broken into lines of at most width characters, at spaces.
std::string Wrapped(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t lineLength = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
    }
    return wrapped;
}

/// Help with the descriptions wrapped beside the option names. It leaves out the parser's notes on
/// which options exclude or need others, which would push a description off its column; the
/// descriptions say so themselves.
class HelpFormatter final : public CLI::Formatter {
public:
    static constexpr std::size_t kNameWidth = 24;
    static constexpr std::size_t kDescriptionWidth = 72;

    HelpFormatter() { column_width(kNameWidth); }

    std::string make_option_opts(const CLI::Option* option) const override {
        // A type size of 0 marks a flag, which takes no value, so nothing is shown after its name.
        return option->get_type_size() != 0 && !option->get_type_name().empty() ? " " + option->get_type_name()
                                                                                : std::string();
    }

    std::string make_option_desc(const CLI::Option* option) const override {
        return Wrapped(option->get_description(), kDescriptionWidth);
    }
};

/// The keys of --ads as help lists them, laid out like the options above them.
std::string AdPolicyKeysHelp() {
    std::string help = "Keys of --ads POLICY, as comma-separated KEY=VALUE:\n";
    const std::string indent(HelpFormatter::kNameWidth, ' ');
    for (const ads::AdPolicyKey& key : ads::AdPolicyKeys()) {
        std::string row = "  " + key.name;
        row += row.size() < indent.size() ? std::string(indent.size() - row.size(), ' ') : "\n" + indent;
        std::string text = Wrapped(key.sets + " (" + key.value + ")", HelpFormatter::kDescriptionWidth);
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
            text.insert(at + 1, indent);
        }
        help += row + text + "\n";
    }
    return help;
}

/// Refuses what is no whole number from minimum to maximum, saying it needs one in range.
CLI::Validator WholeNumberChecked(long long minimum, long long maximum, const std::string& range) {
    return CLI::Validator(
        [minimum, maximum, range](std::string& text) -> std::string {
            long long value = 0;
            if (!ParseExactly(text, value) || value < minimum || value > maximum) {
                return "needs a whole number " + range + ", got " + Quoted(text);
            }
            text = std::to_string(value);
            return {};
        },
        "");
}

}  // namespace

// Counted in long long: a long is 32 bits on some targets, too short for the seed's range.
CLI::Validator WholeNumber(long long minimum, long long maximum) {
    return WholeNumberChecked(minimum, maximum, "from " + std::to_string(minimum) + " to " + std::to_string(maximum));
}

CLI::Validator WholeNumberOfAtLeast(long long minimum) {
    return WholeNumberChecked(minimum, std::numeric_limits<long>::max(), "of at least " + std::to_string(minimum));
}

CLI::Validator PositiveNumber(float maximum) {
    std::ostringstream mostText;
    mostText << maximum;
    return CLI::Validator(
        [maximum, most = mostText.str()](std::string& text) -> std::string {
            const std::optional<float> value = ParseFloat(text);
            if (!value || !(*value > 0.0f && *value <= maximum)) {
                return "needs a positive number up to " + most + ", got " + Quoted(text);
            }
            return {};
        },
        "");
}

CLI::Validator NumberFrom(float minimum, float maximum) {
    return CLI::Validator(
        [minimum, maximum](std::string& text) -> std::string {
            const std::optional<float> value = ParseFloat(text);
            if (!value || !(*value >= minimum && *value <= maximum)) {
                std::ostringstream range;
                range << minimum << " to " << maximum;
                return "needs a number from " + range.str() + ", got " + Quoted(text);
            }
            return {};
        },
        "");
}

CLI::Validator FileName() {
    return CLI::Validator(
        [](const std::string& file) { return file.empty() ? std::string("needs a file name") : std::string(); }, "");
}

void ConfigureCommandLine(CLI::App& cli) {
    // Options copy these defaults when they are added, so one added earlier would not get the
    // policy.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.formatter(std::make_shared<HelpFormatter>());
}

void AddSessionOptions(CLI::App& cli, SessionSettings& settings) {
    cli.add_option_function<std::uint32_t>(
           "--seed", [&settings](std::uint32_t seed) { settings.seed = seed; },
           "seed of the random source, for repeatable runs")
        ->type_name("N")
        ->transform(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()));
    cli.add_option("--content", settings.contentDir,
                   "content folder (default: $MICROWAVE_CONTENT_DIR, else the installed or build folder's)")
        ->type_name("DIR");
    cli.add_option("--prefs", settings.prefsFile,
                   "preferences file (default: $MICROWAVE_PREFS_FILE, else the data folder's)")
        ->type_name("FILE")
        ->check(FileName());
    cli.add_option_function<std::string>(
           "--ads",
           [&settings](const std::string& policyText) {
               // The check below has refused a policy that does not parse before this runs.
               static_cast<void>(ads::ParseAdPolicy(policyText, settings.adPolicy));
           },
           "how the offline ad network answers, e.g. fill=0.8,latency=0.4,viewer=complete (keys below)")
        ->type_name("POLICY")
        ->check(CLI::Validator(
            [](const std::string& policyText) {
                ads::AdPolicy trial;
                return ads::ParseAdPolicy(policyText, trial).Message();
            },
            ""));
    // Every executable with --ads ends its help with the keys, so the help pages check them too.
    cli.footer(AdPolicyKeysHelp());
}

// Without the option, scene keeps the value it came with, so the caller sets the default
// beforehand.
void AddSceneOption(CLI::App& cli, std::string& scene, const std::string& description) {
    cli.add_option("--scene", scene, description)->type_name("NAME");
}

void AddFramesOption(CLI::App& cli, std::optional<long>& frames, long minimum, const std::string& description) {
    cli.add_option_function<long>(
           "--frames", [&frames](long count) { frames = count; }, description)
        ->type_name("N")
        ->transform(WholeNumberOfAtLeast(minimum));
}

void AddFrameTimeOption(CLI::App& cli, std::optional<float>& seconds, const std::string& description) {
    cli.add_option_function<float>(
           "--frame-time", [&seconds](float value) { seconds = value; }, description)
        ->type_name("SEC")
        ->check(PositiveNumber(kLongestFrameTime));
}

std::optional<int> ParseCommandLine(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err) {
    try {
        cli.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a kind of ParseError, so it has to be caught first; otherwise
        // asking for help would end as an error with code 2.
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        err << cli.get_name() << ": " << error.what() << "\nRun with --help to see the options.\n";
        return 2;
    }
}

}  // namespace app
