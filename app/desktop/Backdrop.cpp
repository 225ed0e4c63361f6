/*
 * Paints the area around the portrait frame with one draw call, all of the picture being computed
 * in the fragment shader. Init has to succeed before Draw, which uses the program and vertex array
 * made there.
 */
#include "app/desktop/Backdrop.h"

namespace desktop {

namespace {

// One triangle larger than the screen, its corners made from the vertex number.
const char* const kVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// A faint noise breaks the gradient's bands on a wide screen.
const char* const kFragment = R"(
uniform vec2 uWindow;
uniform vec4 uFrame;
out vec4 fragColor;
void main() {
    vec2 at = gl_FragCoord.xy;
    vec3 top = vec3(0.20, 0.16, 0.26);
    vec3 bottom = vec3(0.07, 0.055, 0.10);
    vec3 colour = mix(bottom, top, smoothstep(0.0, 1.0, at.y / uWindow.y));
    vec2 outside = max(max(uFrame.xy - at, at - (uFrame.xy + uFrame.zw)), vec2(0.0));
    float shadow = 0.55 * exp(-length(outside) / (0.035 * uWindow.y));
    colour *= 1.0 - shadow;
    float noise = fract(sin(dot(at, vec2(12.9898, 78.233))) * 43758.5453);
    fragColor = vec4(colour + (noise - 0.5) / 255.0, 1.0);
}
)";

}  // namespace

Backdrop::~Backdrop() {
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

engine::Problem Backdrop::Init() {
    if (auto problem = program_.Build("backdrop", kVertex, kFragment)) {
        return problem;
    }
    // Made only once the shader is built, so after a failed Init the destructor finds 0 and
    // deletes nothing.
    glGenVertexArrays(1, &vertexArray_);
    return std::nullopt;
}

void Backdrop::Draw(int width, int height, const PortraitFrame& frame) {
    glViewport(0, 0, width, height);
    program_.Use();
    glUniform2f(program_.Uniform("uWindow"), static_cast<float>(width), static_cast<float>(height));
    // Window pixels from the bottom left, as gl_FragCoord counts. In a window 1000 high the shadow
    // takes 55% of the colour at the frame's edge and about 20% at 35 pixels from it.
    glUniform4f(program_.Uniform("uFrame"), static_cast<float>(frame.x), static_cast<float>(frame.y),
                static_cast<float>(frame.width), static_cast<float>(frame.height));
    glBindVertexArray(vertexArray_);
    // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), which covers the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace desktop
