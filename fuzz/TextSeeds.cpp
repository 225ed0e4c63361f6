// Writes the text fuzzer's seeds: every entry of the text table, and every text a label or a dialog
// line of the shipped scenes and templates is given, one file each.
// Usage: fuzz_text_seeds CONTENT_DIR OUT_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "game/text/Language.h"
#include "platform/content/JsonDocument.h"

namespace {

/// Every string under a "text" key, at any depth.
void CollectTexts(const nlohmann::json& value, std::set<std::string>& texts) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (key == "text" && member.is_string()) texts.insert(member.get<std::string>());
            CollectTexts(member, texts);
        }
    } else if (value.is_array()) {
        for (const nlohmann::json& element : value) CollectTexts(element, texts);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_text_seeds CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path out = argv[2];
    std::set<std::string> texts;
    game::Language::LoadLanguage();
    for (const std::string& entry : *game::Language::Strings()) texts.insert(entry);
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& file : std::filesystem::directory_iterator(content / folder)) {
            std::ifstream in(file.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            auto parsed = content::ParseJson(text.str());
            if (const auto* problem = std::get_if<std::string>(&parsed)) {
                std::fprintf(stderr, "%s: %s\n", file.path().c_str(), problem->c_str());
                return 1;
            }
            CollectTexts(std::get<nlohmann::json>(parsed), texts);
        }
    }
    int number = 0;
    for (const std::string& text : texts) {
        std::ofstream(out / ("text-" + std::to_string(number++) + ".txt"), std::ios::binary) << text;
    }
    return 0;
}
