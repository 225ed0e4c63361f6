// Checks every shader source of the desktop renderer with the reference GLSL compiler, after each
// header the renderer may put before it: desktop OpenGL 3.3 now, OpenGL ES 3.0 for the browser build.
// A shader is a raw string constant whose name ends in Vertex or Fragment; each is compiled once
// plainly and once with every name it tests by #ifdef defined.
// Usage: shader-check GLSLANG WORK_FOLDER SOURCE...

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/GlProgram.h"

namespace {

// One shader cut out of a C++ source. The flag picks the file extension it is compiled under, and
// the text is the raw string's body without its delimiters.
struct Shader {
    std::string name;
    bool vertex = false;
    std::string text;
};

// Finds each declaration by pattern, then takes everything from just after R"( to the next )"; as
// the body. For example, const char* const kSkyVertex = R"(...)"; gives the name kSkyVertex with
// vertex true. A raw string with its own delimiter, or a name not starting with k, does not match.
std::vector<Shader> ShadersIn(const std::string& source) {
    static const std::regex start(R"re(const char\* const (k\w*(Vertex|Fragment)) = R"\()re");
    std::vector<Shader> found;
    for (auto at = std::sregex_iterator(source.begin(), source.end(), start); at != std::sregex_iterator(); ++at) {
        const auto begin = static_cast<std::size_t>(at->position() + at->length());
        const std::size_t end = source.find(")\";", begin);
        if (end == std::string::npos) {
            continue;
        }
        found.push_back({(*at)[1].str(), (*at)[2].str() == "Vertex", source.substr(begin, end - begin)});
    }
    return found;
}

// Builds the #define lines for the second variant. The set keeps a name tested twice from being
// defined twice: two #ifdef FOG give one "#define FOG". Only #ifdef is looked for, so names tested
// by #ifndef or #if defined are not collected. The result is empty when there are none.
std::string DefinesOf(const std::string& text) {
    static const std::regex ifdef(R"re(#ifdef (\w+))re");
    std::set<std::string> names;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), ifdef); at != std::sregex_iterator(); ++at) {
        names.insert((*at)[1].str());
    }
    std::string defines;
    for (const std::string& name : names) {
        defines += "#define " + name + "\n";
    }
    return defines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: shader-check GLSLANG WORK_FOLDER SOURCE...\n");
        return 2;
    }
    const std::string compiler = argv[1];
    const std::filesystem::path work = argv[2];
    std::filesystem::create_directories(work);
    int shaders = 0;
    int failures = 0;
    for (int arg = 3; arg < argc; ++arg) {
        std::ifstream in(argv[arg]);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string stem = std::filesystem::path(argv[arg]).stem().string();
        for (const Shader& shader : ShadersIn(source)) {
            ++shaders;
            // Variant 0 has no defines and variant 1 has them all at once, not each combination.
            // With two dialects a shader is compiled two or four times.
            std::vector<std::string> variants{""};
            if (const std::string defines = DefinesOf(shader.text); !defines.empty()) {
                variants.push_back(defines);
            }
            for (const auto dialect : {desktop::ShaderDialect::Desktop, desktop::ShaderDialect::Es}) {
                for (std::size_t variant = 0; variant < variants.size(); ++variant) {
                    // The dialect and variant in the name keep the outputs of one shader apart:
                    // kSkyVertex from Sky.cpp, for ES with its defines, becomes
                    // Sky-kSkyVertex-es1.vert. The extension matters, as glslang takes the shader
                    // stage from it.
                    const std::string file =
                        (work / (stem + "-" + shader.name + (dialect == desktop::ShaderDialect::Es ? "-es" : "-gl") +
                                 std::to_string(variant) + (shader.vertex ? ".vert" : ".frag")))
                            .string();
                    // The order is fixed: GLSL wants #version before anything else, and the
                    // defines must come before the text that tests them. The stream is a
                    // temporary, so the file is closed and complete before the compiler reads it.
                    std::ofstream(file) << desktop::ShaderHeader(dialect) << variants[variant] << shader.text;
                    // Both output streams go to a log beside the shader, which is read back only
                    // when the compiler fails.
                    const std::string command = "\"" + compiler + "\" \"" + file + "\" > \"" + file + ".log\" 2>&1";
                    if (std::system(command.c_str()) != 0) {
                        std::ifstream log(file + ".log");
                        std::stringstream text;
                        text << log.rdbuf();
                        std::fprintf(stderr, "%s: %s does not compile:\n%s\n", argv[arg], file.c_str(),
                                     text.str().c_str());
                        // This counts failed compilations, so one shader can add up to four.
                        ++failures;
                    }
                }
            }
        }
    }
    // Finding nothing counts as a failure; otherwise a change in how shaders are declared would
    // let the check pass without compiling any.
    if (shaders == 0) {
        std::fprintf(stderr, "shader-check: no shader found in the sources given\n");
        return 1;
    }
    std::printf("%d shaders checked, %d failed\n", shaders, failures);
    return failures == 0 ? 0 : 1;
}
