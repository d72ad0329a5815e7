/*
 * Draws batched frames with OpenGL ES 2 and keeps the GPU copies of textures. A frame runs from
 * beginFrame through submit to endFrame; submit merely collects, and endFrame draws the lot and
 * then spends leftover time on copying queued textures. A map from texture to GL handles records
 * what this renderer made, and the same handles are stored in the texture so that the two can be
 * compared. Shaders are warmed up by tiny draws ahead of the frame's clear. A stack of render
 * targets decides where batches go. The methods that use GL need its context to be current.
 */
#include "gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

namespace {

// Fixed slots shared by the programs, so the arrays can be enabled once a frame and stay valid
// when the program changes.
enum Attribute : GLuint { APosition = 0, AColor = 1, ATexCoord = 2 };

const char* const VertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The vertex colour scales all four channels. For a premultiplied result it has to be
// premultiplied itself, like the texel.
const char* const TextureColorFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

const char* const ColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// The sprite's colour with alpha = mask alpha x sprite alpha, times the vertex
// colour. In premultiplied terms that is simply the texel scaled by the mask's alpha.
const char* const MaskedSpriteFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float maskAlpha = texture2D(u_mask, v_texCoord).a;
    gl_FragColor = texel * maskAlpha * v_color;
}
)";

// Returns 0, which is no shader in GL, when compiling fails; the compiler's message is logged, cut
// to the buffer's size.
GLuint compileShader(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log("RENDER: the %s shader does not compile: %s", name, info);
    glDeleteShader(shader);
    return 0;
}

GLuint linkProgram(const char* fragmentSource, const char* name) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, VertexShader, name);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, name);
    // One of the two may have compiled, and it has to go too.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute slots take effect at linking, so they are bound before glLinkProgram.
    glBindAttribLocation(program, APosition, "a_position");
    glBindAttribLocation(program, AColor, "a_color");
    glBindAttribLocation(program, ATexCoord, "a_texCoord");
    glLinkProgram(program);
    // GL only marks attached shaders for deletion here; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char info[512] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    log("RENDER: the %s program does not link: %s", name, info);
    glDeleteProgram(program);
    return 0;
}

// Reads from the framebuffer that is bound. A size of zero or less gives an empty image.
Image readPixels(int width, int height, bool flipRows) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    const std::size_t row = std::size_t(width) * 4;
    std::vector<uint8_t> raw(row * std::size_t(height));
    // Four bytes a pixel make a row's length a multiple of four, so this alignment adds no
    // padding: a row of 3 pixels is exactly 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (!flipRows) {
        image.pixels = std::move(raw);
        return image;
    }
    // GL rows run bottom-up; pictures run top-down.
    image.pixels.resize(raw.size());
    // With 3 rows, picture row 0 comes from GL row 2, row 1 stays and row 2 comes from row 0.
    for (int y = 0; y < height; ++y) {
        std::copy_n(raw.begin() + std::ptrdiff_t(row * std::size_t(height - 1 - y)), row,
                    image.pixels.begin() + std::ptrdiff_t(row * std::size_t(y)));
    }
    return image;
}

// Column-major orthographic projection: x' = sx*x + tx, y' = sy*y + ty.
void setOrtho(float* m, float sx, float tx, float sy, float ty) {
    for (int i = 0; i < 16; ++i) m[i] = 0;
    m[0] = sx;
    m[5] = sy;
    m[10] = 1;
    m[12] = tx;
    m[13] = ty;
    m[15] = 1;
}

// Null pixels reserve the storage without filling it. The texture stays bound on the active unit.
// ES 2 samples textures whose sides are not powers of two only with edge clamping and without
// mipmaps, so these parameters are needed for the picture to show at all.
void makeTexture(GLuint* handle, int width, int height, const void* pixels) {
    glGenTextures(1, handle);
    glBindTexture(GL_TEXTURE_2D, *handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// The shader and blend pairs the warm-up draws: those that pictures, colour
// layers, masked sprites and additive particles draw with, the most used
// first. Any other pair is built at its first draw.
struct WarmUp {
    ShaderKind shader;
    BlendMode blend;
};
constexpr WarmUp WarmUps[] = {
    {ShaderKind::TextureColor, BlendMode::Premultiplied},
    {ShaderKind::Color, BlendMode::Premultiplied},
    {ShaderKind::MaskedSprite, BlendMode::Premultiplied},
    {ShaderKind::TextureColor, BlendMode::Additive},
};

// A prepared texture is copied in bands of about this many bytes.
constexpr std::size_t PrepareBandBytes = 512 * 1024;

// The steady clock does not jump when the wall clock is set, so time limits hold.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Returns null when a program cannot be built; the destructor then removes those that were. The
// output size starts as the context's current viewport, and setOutput replaces it.
std::unique_ptr<GLRenderer> GLRenderer::create(bool install) {
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->buildPrograms()) return nullptr;
    glGenBuffers(1, &renderer->vertexBuffer_);
    glGenBuffers(1, &renderer->indexBuffer_);
    // The driver builds separate code for sides that are powers of two; the pictures' sides mostly are not.
    const std::vector<uint8_t> white(3 * 3 * 4, 255);
    makeTexture(&renderer->warmUpTexture_, 3, 3, white.data());
    renderer->warmUpsLeft_ = int(std::size(WarmUps));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    renderer->outputWidth_ = viewport[2];
    renderer->outputHeight_ = viewport[3];
    if (install) renderer->install();
    return renderer;
}

// The flag records that the textures were told of this renderer, so that the destructor
// unregisters it just in that case.
void GLRenderer::install() {
    Texture2D::setRenderer(this);
    installed_ = true;
}

GLRenderer::~GLRenderer() {
    if (installed_) Texture2D::setRenderer(nullptr);
    // The textures themselves are not touched: some may be gone without word
    // (while another renderer was the one told). Their stale handles are
    // ignored by any later renderer, which keeps its own record.
    for (auto& [texture, copy] : uploaded_) deleteCopy(copy);
    for (Program& program : programs_) {
        if (program.id) glDeleteProgram(program.id);
    }
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (warmUpTexture_) glDeleteTextures(1, &warmUpTexture_);
}

// Plain textures have 0 as their framebuffer and skip the second deletion.
void GLRenderer::deleteCopy(const GpuCopy& copy) {
    if (copy.texture) glDeleteTextures(1, &copy.texture);
    if (copy.framebuffer) glDeleteFramebuffers(1, &copy.framebuffer);
}

// The map goes by address, and a new texture can get the address of an old one, so the handles in
// the texture must match the record too. On a mismatch the old GL objects are deleted and null is
// returned, which makes the callers that need a copy upload again. The texture is read, so it must
// be alive.
GLRenderer::GpuCopy* GLRenderer::findCopy(const Texture2D* texture) {
    auto it = uploaded_.find(texture);
    if (it == uploaded_.end()) return nullptr;
    // A texture made where a forgotten one used to live: its handle is not ours.
    if (texture->rendererHandle != it->second.texture || texture->rendererAux != it->second.framebuffer) {
        deleteCopy(it->second);
        uploaded_.erase(it);
        return nullptr;
    }
    return &it->second;
}

bool GLRenderer::buildPrograms() {
    struct Source {
        ShaderKind kind;
        const char* fragment;
        const char* name;
    };
    const Source sources[] = {
        {ShaderKind::TextureColor, TextureColorFragment, "texture-colour"},
        {ShaderKind::Color, ColorFragment, "colour"},
        {ShaderKind::MaskedSprite, MaskedSpriteFragment, "masked-sprite"},
    };
    for (const Source& source : sources) {
        // The kind's number is the index in programs_, so a new shader kind needs a slot there and
        // an entry in the list above.
        Program& program = programs_[static_cast<int>(source.kind)];
        program.id = linkProgram(source.fragment, source.name);
        if (!program.id) return false;
        program.projection = glGetUniformLocation(program.id, "u_projection");
        program.texture = glGetUniformLocation(program.id, "u_texture");
        program.mask = glGetUniformLocation(program.id, "u_mask");
        glUseProgram(program.id);
        // The picture is read from unit 0 and the mask from unit 1. A program keeps these values,
        // so setting them once is enough. A location of -1 means that the shader has no such
        // uniform. The program must be in use while they are set.
        if (program.texture >= 0) glUniform1i(program.texture, 0);
        if (program.mask >= 0) glUniform1i(program.mask, 1);
    }
    return true;
}

// Merely stores the values; they reach GL at the next bindScreen.
void GLRenderer::setOutput(uint32_t framebuffer, int width, int height) {
    outputFramebuffer_ = framebuffer;
    outputWidth_ = width;
    outputHeight_ = height;
}

// From here until endFrame the batches may name textures, which is why textureReleased looks at
// inFrame_.
void GLRenderer::beginFrame(Size designSize) {
    designSize_ = designSize;
    batcher_.clear();
    stats_ = {};
    inFrame_ = true;
}

// Nothing is drawn yet. The count is taken before the batcher's checks, so it includes triangle
// commands that the batcher drops.
void GLRenderer::submit(DrawCommand&& command) {
    if (command.kind == DrawCommand::Kind::Triangles) ++stats_.commands;
    batcher_.add(std::move(command));
}

// With a limit of 4 ms and 3 ms spent on drawing, 1 ms remains for preparing. When drawing used up
// the limit the rest is negative, and prepareAhead still does one step.
void GLRenderer::endFrame() {
    const auto start = std::chrono::steady_clock::now();
    execute();
    // What the frame's drawing took counts against the time for work ahead of need.
    prepareAhead(prepareSeconds_ - secondsSince(start));
    lastStats_ = stats_;
    inFrame_ = false;
}

void GLRenderer::prepareTexture(Texture2D* texture) {
    if (!texture || texture->isRenderTarget()) return;
    // The pending test comes first because getImage would decode the picture. A pending texture
    // may queue without pixels: its storage can be made already.
    if (!texture->isPending() && texture->getImage().empty()) return;
    // A copy that is there in part does not return here and is queued for its remaining rows.
    if (const GpuCopy* copy = findCopy(texture); copy && copy->rowsCopied >= texture->getPixelsHigh()) return;
    if (std::find(toPrepare_.begin(), toPrepare_.end(), texture) == toPrepare_.end())
        toPrepare_.push_back(texture);
}

void GLRenderer::prepareAhead(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    // A turn does one step: drop a texture, make its storage or copy one band. The first turn runs
    // whatever the time, so a queue moves on even in slow frames. The time is checked between
    // steps, so a step can overrun it.
    for (bool first = true; !toPrepare_.empty() && (first || secondsSince(start) < seconds); first = false) {
        Texture2D* texture = toPrepare_.front();
        // Asking a pending texture for its pixels would decode them here.
        if (!texture->isPending() && texture->getImage().empty()) {
            toPrepare_.pop_front();
            continue;
        }
        GpuCopy* copy = findCopy(texture);
        if (!copy) {
            // Storage first; the rows follow band by band.
            GLuint handle = 0;
            makeTexture(&handle, texture->getPixelsWide(), texture->getPixelsHigh(), nullptr);
            texture->rendererHandle = handle;
            texture->rendererAux = 0;
            // Zero rows copied: the storage exists but holds no picture yet. The entry stays at
            // the front, and a later turn fills it.
            copy = &(uploaded_[texture] = {handle, 0, 0});
            continue;
        }
        // Its pixels have not come: it is prepared again when they do.
        if (texture->isPending()) {
            toPrepare_.pop_front();
            continue;
        }
        const std::size_t rowBytes = std::size_t(texture->getPixelsWide()) * 4;
        // A row of 1024 pixels takes 4096 bytes, so a band has 128 rows. A row larger than the
        // band still gives 1, or the copy would never advance.
        const int band = int(std::max<std::size_t>(1, PrepareBandBytes / rowBytes));
        if (copyRows(texture, *copy, band)) toPrepare_.pop_front();
    }
}

// With no time given, a call does one step. The loop ends because a step copies rows, makes
// storage or removes an entry, and pending textures are dropped rather than waited for.
void GLRenderer::prepareAll() {
    while (!toPrepare_.empty()) prepareAhead(0);
}

// Does all the remaining warm-up draws at once. It sets up the buffers, attributes and output
// itself, since execute has not done so at this point. The specks stay in the output until the
// next clear.
void GLRenderer::warmUp() {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(APosition);
    glEnableVertexAttribArray(AColor);
    glEnableVertexAttribArray(ATexCoord);
    glDisable(GL_SCISSOR_TEST);
    scissor_ = false;
    bindScreen();
    while (warmUpsLeft_ > 0) warmUpOne();
}

void GLRenderer::warmUpOne() {
    // The count runs down while the table runs up: with four pairs, four left gives entry 0 and
    // one left gives entry 3. The count must be above zero.
    const WarmUp& warmUp = WarmUps[std::size(WarmUps) - std::size_t(warmUpsLeft_)];
    --warmUpsLeft_;
    // A speck in the output's corner, with the frame's vertex layout; the clear that follows wipes it.
    const Vertex vertices[3] = {
        {{-1, -1}, {255, 255, 255, 255}, {0, 0}},
        {{-0.9f, -1}, {255, 255, 255, 255}, {1, 0}},
        {{-1, -0.9f}, {255, 255, 255, 255}, {0, 1}},
    };
    const uint16_t indices[3] = {0, 1, 2};
    // Replaces the contents of the buffers that the frame uses too, so execute does its warm-ups
    // before it uploads the frame's data.
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
    // Both units get a texture, so the masked shader has something to sample in each. Unit 0 comes
    // last and stays active, as texture uploads bind on the active unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, warmUpTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, warmUpTexture_);
    const Program& program = programs_[static_cast<int>(warmUp.shader)];
    glUseProgram(program.id);
    float identity[16];
    // The vertices are already in GL's -1 to 1 range. The speck's sides of 0.1 are a twentieth of
    // the output's width and height.
    setOrtho(identity, 1, 0, 1, 0);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, identity);
    applyBlend(warmUp.blend);
    glVertexAttribPointer(APosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(AColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(ATexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
}

// Copies up to `rows` more rows and returns true once the whole picture is there. Asking for the
// pixels can decode a pending texture, so prepareAhead checks for that first.
bool GLRenderer::copyRows(Texture2D* texture, GpuCopy& copy, int rows) {
    const int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    const Image& image = texture->getImage();
    if (image.empty()) {
        logLevel(LogLevel::Error, "RENDER: texture \"%s\" has no pixels", texture->getName().c_str());
        return false;
    }
    // A picture of 300 rows in bands of 128 takes 128, 128 and then 44.
    const int count = std::min(rows, height - copy.rowsCopied);
    if (count > 0) {
        glBindTexture(GL_TEXTURE_2D, copy.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, copy.rowsCopied, width, count, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.pixels.data() + std::size_t(copy.rowsCopied) * std::size_t(width) * 4);
        copy.rowsCopied += count;
    }
    return copy.rowsCopied >= height;
}

// The texture's address must not outlive it here: it is taken out of the frame's batches, the
// queue and the map. Outside a frame the batches can be left alone, because beginFrame clears them
// before they are used again. The handles are zeroed only when the map has an entry, that is, when
// this renderer made a copy.
void GLRenderer::textureReleased(Texture2D* texture) {
    if (inFrame_) batcher_.forgetTexture(texture);
    toPrepare_.erase(std::remove(toPrepare_.begin(), toPrepare_.end(), texture), toPrepare_.end());
    auto it = uploaded_.find(texture);
    if (it == uploaded_.end()) return;
    deleteCopy(it->second);
    uploaded_.erase(it);
    texture->rendererHandle = 0;
    texture->rendererAux = 0;
}

// Maps an area of world units onto the bound framebuffer: with a width of 960, x = 0 goes to -1
// and x = 960 to 1. The bound values are kept for applyClip, which has to make the same mapping in
// pixels. An empty area counts as 1 to avoid dividing by zero.
void GLRenderer::bindOutput(uint32_t framebuffer, int width, int height, bool flipY, Size area) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    const float w = area.width > 0 ? area.width : 1;
    const float h = area.height > 0 ? area.height : 1;
    boundWidth_ = width;
    boundHeight_ = height;
    boundArea_ = {w, h};
    boundFlipY_ = flipY;
    if (flipY) {
        // Flipped, the top of the area lands in GL's row 0. A target's rows are then stored
        // top-down like those of an uploaded picture, and both are sampled with the same texture
        // coordinates.
        setOrtho(projection_, 2 / w, -1, -2 / h, 1);
    } else {
        setOrtho(projection_, 2 / w, -1, 2 / h, -1);
    }
}

void GLRenderer::bindScreen() {
    bindOutput(outputFramebuffer_, outputWidth_, outputHeight_, false, designSize_);
}

// Needs ensureRenderTarget to have succeeded: until then rendererAux holds no framebuffer of this
// renderer.
void GLRenderer::bindTarget(const Texture2D& target) {
    bindOutput(target.rendererAux, target.getPixelsWide(), target.getPixelsHigh(), true,
               target.getContentSize());
}

// Skips the GL calls when the mode is already set. That holds as long as blending is changed
// nowhere else during a frame; execute starts from -1, which matches no mode.
void GLRenderer::applyBlend(BlendMode mode) {
    if (currentBlend_ == static_cast<int>(mode)) return;
    currentBlend_ = static_cast<int>(mode);
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            // The source colour already contains its alpha, so it is added unscaled.
            // Half-transparent red, stored as (0.5, 0, 0, 0.5), over white gives (1, 0.5, 0.5).
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void GLRenderer::applyClip(const DrawBatch& batch) {
    if (!batch.clip) {
        if (scissor_) glDisable(GL_SCISSOR_TEST);
        scissor_ = false;
        return;
    }
    // World coordinates to the pixels of what is bound (rows counted from the bottom).
    const float sx = float(boundWidth_) / boundArea_.width;
    const float sy = float(boundHeight_) / boundArea_.height;
    const Rect& r = batch.clipRect;
    // Edges are rounded to the nearest pixel, not sizes, so two rectangles that share an edge meet
    // without a gap or an overlap. With 1920 pixels for 960 units, x from 10 to 20 becomes 20 to
    // 40.
    int x0 = int(std::floor(r.getMinX() * sx + 0.5f)), x1 = int(std::floor(r.getMaxX() * sx + 0.5f));
    int y0 = int(std::floor(r.getMinY() * sy + 0.5f)), y1 = int(std::floor(r.getMaxY() * sy + 0.5f));
    // Mirrors the range to match the flipped projection and swaps its ends, so that y0 stays the
    // lower one. In a target 100 pixels high, rows 10 to 30 become 70 to 90.
    if (boundFlipY_) {
        const int top = boundHeight_ - y1, bottom = boundHeight_ - y0;
        y0 = top;
        y1 = bottom;
    }
    if (!scissor_) glEnable(GL_SCISSOR_TEST);
    scissor_ = true;
    // GL refuses a negative width or height, so a reversed rectangle becomes an empty one, which
    // draws nothing.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Draws the collected frame. The GL state it relies on is set anew, because other code may have
// used the context since the last frame. The order matters: warm-ups overwrite the shared buffers
// and mark the output, so they come before the upload and the clear, and the batches come last.
void GLRenderer::execute() {
    const auto start = std::chrono::steady_clock::now();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(APosition);
    glEnableVertexAttribArray(AColor);
    glEnableVertexAttribArray(ATexCoord);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    scissor_ = false;
    currentBlend_ = -1;

    bindScreen();
    // The driver builds each shader and blend pair's code at its first draw:
    // a few a frame are drawn here, before the clear, until all have been.
    for (bool first = true; warmUpsLeft_ > 0 && (first || secondsSince(start) < prepareSeconds_);
         first = false)
        warmUpOne();
    const auto& vertices = batcher_.vertices();
    const auto& indices = batcher_.indices();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STREAM_DRAW);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);

    targetStack_.clear();
    for (const DrawBatch& batch : batcher_.batches()) {
        switch (batch.kind) {
            case DrawBatch::Kind::BeginTarget:
                beginTarget(batch);
                break;
            case DrawBatch::Kind::EndTarget:
                endTarget();
                break;
            case DrawBatch::Kind::Draw:
                drawBatch(batch);
                break;
        }
    }
    // The stack is emptied and the output bound again, so unbalanced commands do not carry over to
    // what follows the frame.
    if (!targetStack_.empty()) {
        log("RENDER: %zu render target(s) were begun and not ended", targetStack_.size());
        targetStack_.clear();
        bindScreen();
    }
}

void GLRenderer::beginTarget(const DrawBatch& batch) {
    Texture2D* target = batch.target;
    if (target && !ensureRenderTarget(target)) target = nullptr;
    // A null is pushed for a target that could not be made. Its end command then pops its own
    // entry and not that of an enclosing target, and drawBatch skips the draws in between.
    targetStack_.push_back(target);
    if (!target) return;
    ++stats_.targetPasses;
    bindTarget(*target);
    // The clear covers the whole target: no clipping left over from the last draw.
    if (scissor_) glDisable(GL_SCISSOR_TEST);
    scissor_ = false;
    const Color4B c = batch.clearColor;
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::endTarget() {
    if (targetStack_.empty()) {
        log("RENDER: a render target was ended that was not begun");
        return;
    }
    // With A, a failed target and B open, ending B binds A again, but the draws are still skipped
    // because the failed one is now on top. Rebinding does not clear, so A keeps what was drawn so
    // far.
    targetStack_.pop_back();
    // Go back to the innermost target still open, or to the output.
    for (auto it = targetStack_.rbegin(); it != targetStack_.rend(); ++it) {
        if (*it) {
            bindTarget(**it);
            return;
        }
    }
    bindScreen();
}

void GLRenderer::drawBatch(const DrawBatch& batch) {
    if (batch.indexCount == 0) return;
    // Draws into a target that could not be made (or has gone) are skipped.
    if (!targetStack_.empty() && !targetStack_.back()) return;
    ShaderKind shader = batch.shader;
    // The order of these two lines matters: a masked sprite without a texture becomes plain
    // colour, and one with a texture but no mask becomes an ordinary picture.
    if (shader != ShaderKind::Color && !batch.texture) shader = ShaderKind::Color;
    if (shader == ShaderKind::MaskedSprite && !batch.mask) shader = ShaderKind::TextureColor;
    // Uploads bind on the active unit, so resolve both handles before binding either.
    GLuint textureId = 0, maskId = 0;
    // A handle of 0 means that the texture has no usable copy, and the batch is left out.
    if (shader != ShaderKind::Color && !(textureId = textureHandle(batch.texture))) return;
    if (shader == ShaderKind::MaskedSprite && !(maskId = textureHandle(batch.mask))) return;
    if (maskId) {
        // Unit 1 is bound first so that unit 0 is the active one afterwards, where the next
        // batch's uploads expect it.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, maskId);
    }
    glActiveTexture(GL_TEXTURE0);
    if (textureId) glBindTexture(GL_TEXTURE_2D, textureId);
    const Program& program = programs_[static_cast<int>(shader)];
    applyClip(batch);
    glUseProgram(program.id);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, projection_);
    applyBlend(batch.blend);

    // ES 2 draw calls take no base vertex, so the attribute pointers are moved to the batch's
    // first vertex instead. This is what lets 16-bit indices serve a frame with more than 65536
    // vertices.
    const std::size_t base = std::size_t(batch.firstVertex) * sizeof(Vertex);
    auto at = [base](std::size_t field) { return reinterpret_cast<const void*>(base + field); };
    glVertexAttribPointer(APosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glVertexAttribPointer(AColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glVertexAttribPointer(ATexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, texCoord)));
    // With an index buffer bound, the last argument is an offset in bytes: first index 6 starts at
    // byte 12.
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(std::size_t(batch.firstIndex) * sizeof(uint16_t)));
    ++stats_.drawCalls;
    stats_.vertices += int(batch.vertexCount);
}

// Finds or makes the GPU copy that a draw needs and returns 0 when there is none to be had. A
// texture that was not prepared is uploaded whole here, within the frame, and a render target
// sampled before its first pass is created transparent.
uint32_t GLRenderer::textureHandle(Texture2D* texture) {
    if (texture->isRenderTarget()) return ensureRenderTarget(texture) ? texture->rendererHandle : 0;
    // A handle this renderer did not make belongs to an earlier context.
    if (GpuCopy* copy = findCopy(texture)) {
        // Prepared in part: the rest comes now.
        if (copy->rowsCopied < texture->getPixelsHigh() && !copyRows(texture, *copy, INT_MAX)) return 0;
        return copy->texture;
    }
    const Image& image = texture->getImage();
    if (image.empty()) {
        logLevel(LogLevel::Error, "RENDER: texture \"%s\" has no pixels", texture->getName().c_str());
        return 0;
    }
    GLuint handle = 0;
    makeTexture(&handle, image.width, image.height, image.pixels.data());
    texture->rendererHandle = handle;
    texture->rendererAux = 0;
    // All rows count as copied, so neither prepareTexture nor a later draw copies them again.
    uploaded_[texture] = {handle, 0, image.height};
    return handle;
}

// Makes the target's texture and framebuffer at first use and finds them in the map afterwards. On
// failure nothing is recorded, so the next use tries again and logs again.
bool GLRenderer::ensureRenderTarget(Texture2D* target) {
    if (findCopy(target)) return true;
    const int w = target->getPixelsWide();
    const int h = target->getPixelsHigh();
    // A new target starts transparent, so it can be sampled before anything was drawn into it.
    std::vector<uint8_t> clear(std::size_t(w) * std::size_t(h) * 4, 0);
    GLuint handle = 0;
    makeTexture(&handle, w, h, clear.data());
    // This can run in the middle of a pass, when a batch samples a target that has not been made
    // yet. Without restoring the binding, the draws after it would go into the new framebuffer.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logLevel(LogLevel::Error, "RENDER: render target \"%s\" (%dx%d) is not usable (status 0x%x)",
                 target->getName().c_str(), w, h, status);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &handle);
        return false;
    }
    target->rendererHandle = handle;
    target->rendererAux = framebuffer;
    uploaded_[target] = {handle, framebuffer, h};
    return true;
}

Image GLRenderer::readOutput() const {
    glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer_);
    Image image = readFramebuffer(outputWidth_, outputHeight_);
    // Blending can leave alpha below 255 in the output, which would make a saved picture partly
    // transparent. Alpha is the fourth byte of a pixel, hence the start at 3.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

// Gives an empty image for null, for a texture that is no render target and for a target that has
// not been made here. Afterwards the output is bound, not whatever was bound before.
Image GLRenderer::readRenderTarget(Texture2D* target) {
    if (!target || !target->isRenderTarget() || !findCopy(target)) return {};
    glBindFramebuffer(GL_FRAMEBUFFER, target->rendererAux);
    // A target's rows are stored top-down already.
    Image image = readPixels(target->getPixelsWide(), target->getPixelsHigh(), false);
    glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer_);
    return image;
}

// Reads whichever framebuffer is bound and returns its rows top-down.
Image readFramebuffer(int width, int height) { return readPixels(width, height, true); }

}  // namespace engine
