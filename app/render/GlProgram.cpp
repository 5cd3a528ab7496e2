#include "app/render/GlProgram.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

GLuint compile(GLenum stage, const char* defines, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const char* const parts[] = {kShaderVersionLine, defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

// Why a program did not link: the message of a stage that did not compile, else the link's own.
std::string failureOf(GLuint program, GLuint vertex, GLuint fragment) {
    char message[1024] = {};
    for (const GLuint shader : {vertex, fragment}) {
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled == GL_TRUE) continue;
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        return std::string("a shader did not compile: ") + message;
    }
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    return std::string("a shader program did not link: ") + message;
}

// Soft sun from the upper left behind the home side, a sky-and-ground ambient, and a haze that fades the far
// stands into the sky so the court stays the brightest thing on screen. Defined FLAT, the colour is taken
// as it is, hazed the same way (the figures' outlines).
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uColor;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = uColor;
    gl_Position = uViewProjection * world;
}
)";

// The same lighting for many copies of one mesh in one draw: each copy's placement and colour come from
// the instance buffer instead of uniforms.
const char* const kInstancedLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Serves both lit vertex shaders, so its inputs must keep the names and types they write. Ambient
// goes from the ground colour for a normal pointing down to the sky colour for one pointing up.
// Haze starts 45 units from the eye: at 105 it is (105 - 45) / 120 = 0.5, and from 117 on it stays
// at 0.6, so far things keep some of their own colour. FLAT skips the light but not the haze.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
#ifdef FLAT
    vec3 lit = vColor.rgb;
#else
    vec3 n = normalize(vNormal);
    vec3 toSun = normalize(vec3(-0.35, 0.85, -0.4));
    float sun = max(dot(n, toSun), 0.0);
    vec3 ambient = mix(vec3(0.42, 0.40, 0.45), vec3(0.72, 0.78, 0.88), n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uEye - vWorld);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
    float shine = pow(max(dot(reflect(-toSun, n), toEye), 0.0), 24.0) * 0.18;
    // A soft light from the viewer keeps faces turned to the camera readable from any angle.
    float fill = max(dot(n, toEye), 0.0) * 0.28;
    vec3 lit = vColor.rgb * (ambient * 0.55 + sun * 0.5 + fill) + vec3(rim + shine);
#endif
    float haze = clamp((length(uEye - vWorld) - 45.0) / 120.0, 0.0, 0.6);
    fragColor = vec4(mix(lit, uFog, haze), vColor.a);
}
)";

// Positions arrive in world space, so there is no model matrix. Locations 0 and 1 match the
// attributes ColorBatch sets up.
const char* const kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha passes through unchanged; what it does on screen depends on the blending in force at the
// draw.
const char* const kColorFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* defines) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, defines, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, defines, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // The link's status is the one answer waited for: each question to the driver waits for the compile
    // and link before it (in a browser, a round trip to the GPU process), and a stage that did not compile
    // fails the link too. Its own message is asked for only then.
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string why = failureOf(id_, vertex, fragment);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        glDeleteProgram(id_);
        throw std::runtime_error(why);
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// The locations are asked of a linked program, and members are initialised in the order they are
// declared, so program_ must stay declared ahead of them.
LitProgram::LitProgram()
    : program_(kLitVertex, kLitFragment), model_(program_.uniform("uModel")),
      normal_(program_.uniform("uNormalMatrix")), viewProjection_(program_.uniform("uViewProjection")),
      color_(program_.uniform("uColor")), eye_(program_.uniform("uEye")), fog_(program_.uniform("uFog")) {}

void LitProgram::begin(const platform::Mat4& viewProjection, platform::Vec3 eye,
                       platform::Vec3 fogColor) const {
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(eye_, 1, glm::value_ptr(eye));
    glUniform3fv(fog_, 1, glm::value_ptr(fogColor));
}

// Call after begin: glUniform writes to the program in use, and another program bound in between
// would receive these values instead.
void LitProgram::prepare(const platform::Mat4& model, platform::Color color) const {
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly: a
    // model scale of (2, 1, 1) multiplies normals by (0.5, 1, 1). The shader normalises the length
    // afterwards. The model's upper 3 by 3 part must be invertible, so no axis may be scaled to
    // zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normal_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(color_, color.r, color.g, color.b, color.a);
}

// Flat and lit shading are two builds of the same sources, told apart by the define. The instance
// buffer has to follow the shader's locations: a mat4 takes four, 2 to 5, a mat3 three, 6 to 8,
// and the colour is at 9.
InstancedProgram::InstancedProgram(Shading shading)
    : program_(kInstancedLitVertex, kLitFragment, shading == Shading::Flat ? "#define FLAT\n" : ""),
      viewProjection_(program_.uniform("uViewProjection")), eye_(program_.uniform("uEye")),
      fog_(program_.uniform("uFog")) {}

void InstancedProgram::begin(const platform::Mat4& viewProjection, platform::Vec3 eye,
                             platform::Vec3 fogColor) const {
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(eye_, 1, glm::value_ptr(eye));
    glUniform3fv(fog_, 1, glm::value_ptr(fogColor));
}

ColorProgram::ColorProgram()
    : program_(kColorVertex, kColorFragment), viewProjection_(program_.uniform("uViewProjection")) {}

void ColorProgram::begin(const platform::Mat4& viewProjection) const {
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

} // namespace render
