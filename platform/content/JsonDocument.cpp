/*
 * Turns JSON text into a document through the parser's event interface, so nesting costs entries
 * on a heap stack and not call frames. ParseJson runs a DocumentBuilder over the text; the builder
 * hangs each value on the innermost open container and stops the parse by returning false. A
 * message stored in the builder, not the parser's return value, decides which result comes back.
 * ParseSettingsObject adds the file name to such a message and insists on an object at the top.
 */
#include "platform/content/JsonDocument.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/engine/Problem.h"

namespace content {

using Json = nlohmann::json;

namespace {

/// "line L, column C" of a byte offset, both counted from 1.
std::string PlaceOf(std::string_view text, std::size_t offset) {
    // An offset past the end counts as the end of the text.
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n');
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t column = lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column + 1);
}

/// The parser's message without its "[json.exception.<kind>.<id>] " prefix.
std::string PlainMessage(const Json::exception& error) {
    std::string what = error.what();
    // A message without the prefix passes through unchanged; the 2 skips the bracket and the space
    // after it.
    if (const auto bracket = what.find("] "); what.starts_with("[json.exception") && bracket != std::string::npos) {
        what = what.substr(bracket + 2);
    }
    return what;
}

/// Builds the document from the parser's events, keeping the open containers on its own stack.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Keeps only a view, needed to place errors, so the text must outlive the builder.
    DocumentBuilder(std::string_view text, std::size_t maxDepth) : text_(text), maxDepth_(maxDepth) {}

    bool null() { return Add(nullptr) != nullptr; }
    bool boolean(bool value) { return Add(value) != nullptr; }
    bool number_integer(number_integer_t value) { return Add(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return Add(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) { return Add(value) != nullptr; }
    bool string(string_t& value) { return Add(std::move(value)) != nullptr; }
    bool binary(binary_t& value) { return Add(Json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(string_t& name) {
        // Held for the value that follows; Add uses it before a nested object can overwrite it.
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // The position lies just after the token, so "1e999" ending at 9 starts at 4; the min keeps
    // the unsigned subtraction from wrapping. Returning false ends the parse.
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error) {
        // Syntax errors say where they are; the others (a number out of range) do not, so this
        // names where their token starts.
        error_ = dynamic_cast<const Json::parse_error*>(&error) != nullptr
                     ? PlainMessage(error)
                     : PlaceOf(text_, position - std::min(position, token.size())) + ": " + PlainMessage(error);
        return false;
    }

    Json& Document() { return document_; }
    const engine::Problem& Error() const { return error_; }

private:
    // Stores the value at the top, at the end of an array or under the pending key, and returns
    // its address inside the document, which is never null.
    Json* Add(Json value) {
        if (open_.empty()) {
            document_ = std::move(value);
            return &document_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[key_];  // a repeated key keeps its last value
        slot = std::move(value);
        return &slot;
    }

    bool Open(Json container) {
        // Checked before adding: with a limit of 2, "[[" opens and a third "[" finds two entries
        // and is refused. The parser stops on false without calling parse_error, so this message
        // stands.
        if (open_.size() >= maxDepth_) {
            error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        // The pointer stays valid while the container is open, because new values go only into the
        // innermost one and its parents do not grow.
        open_.push_back(Add(std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    std::size_t maxDepth_;
    Json document_;
    std::vector<Json*> open_;  // an array's earlier elements may move, but never an open container
    string_t key_;
    engine::Problem error_;
};

}  // namespace

std::variant<Json, std::string> ParseJson(std::string_view text, std::size_t maxDepth) {
    DocumentBuilder builder(text, maxDepth);
    // The result can be ignored, since both ways of returning false leave a message in the
    // builder.
    Json::sax_parse(text, &builder);
    if (builder.Error()) {
        return *builder.Error();
    }
    return std::move(builder.Document());
}

std::variant<nlohmann::json, std::string> ParseSettingsObject(std::string_view text, std::string_view fileName,
                                                              std::string_view what) {
    auto parsed = ParseJson(text);
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        return std::string(fileName) + ": " + *problem;
    }
    // Valid JSON such as "[1]" gets this far and is turned down here.
    if (!std::get<nlohmann::json>(parsed).is_object()) {
        return std::string(fileName) + ": must hold one object of " + std::string(what);
    }
    return parsed;
}

std::optional<std::string> ReadSettingsText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields an empty string; nullopt is only for a file that did not open.
    text << in.rdbuf();
    return text.str();
}

}  // namespace content
