// The OpenGL ES 2 renderer: draws a frame's commands into a framebuffer (the
// window's, or the offscreen context's), merging consecutive commands of the
// same state into one draw call.
//
// Coordinates: the design rectangle (0,0)-(w,h) of beginFrame is stretched
// over the whole output (exact fit). Between BeginRenderTarget and
// EndRenderTarget, positions are in the target's pixels, origin bottom left;
// the target's rows are kept top-down like a decoded picture, so a render
// target is sampled exactly as any other texture (v = 0 is its top row).
//
// Alpha is premultiplied everywhere, one convention from the files to the screen:
// - the asset generator writes ordinary straight-alpha PNGs (as every PNG is),
//   and JPEGs are opaque;
// - decoding multiplies colour by alpha (engine/src/image.cpp), so every
//   texture holds premultiplied texels, and render targets are drawn into the
//   same way, so they hold premultiplied pixels too;
// - vertex colours carry the node's opacity premultiplied (colour x opacity, opacity);
// - the shaders multiply texel by vertex colour, which keeps the result
//   premultiplied; the masked-sprite shader scales the texel by the mask's alpha;
// - blending is (ONE, ONE_MINUS_SRC_ALPHA), and additive particles (ONE, ONE);
// - screenshots and goldens are turned back to straight alpha when written (writePng).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "draw_batcher.h"
#include "engine/image.h"
#include "engine/renderer.h"

namespace engine {

struct RenderStats {
    int commands = 0;   // triangle commands submitted
    int drawCalls = 0;  // glDrawElements calls
    int vertices = 0;
    int targetPasses = 0;  // render-target passes
};

class GLRenderer final : public Renderer {
public:
    // Needs a current OpenGL ES 2 context. Null and one log line when the
    // shaders do not build. Installs itself as the renderer told about dying
    // textures, unless `install` is false: a renderer made off the frame
    // thread is installed there, by install(), once its context is current.
    static std::unique_ptr<GLRenderer> create(bool install = true);
    void install();
    // The context must still be current: frees every GL object it made.
    ~GLRenderer() override;

    // Where frames are drawn: a framebuffer object (0: the window's) and its size in pixels.
    void setOutput(uint32_t framebuffer, int width, int height);
    int getOutputWidth() const { return outputWidth_; }
    int getOutputHeight() const { return outputHeight_; }

    void beginFrame(Size designSize) override;
    void submit(DrawCommand&& command) override;
    void endFrame() override;
    void textureReleased(Texture2D* texture) override;
    // Queued: each frame's end copies prepared textures to the GPU, a band of
    // rows at a time, for a bounded time (see setPrepareSeconds). A texture
    // still waiting for its pixels gets its storage, and waits.
    void prepareTexture(Texture2D* texture) override;

    // How long a frame may spend on work done ahead of need: the first draw
    // of each shader and blend (the driver builds its code then), then copies
    // of prepared textures. A frame with such work left does at least one
    // step of each kind, and a step may run past the time. The frame's own
    // drawing comes on top (in software, 5-15 ms for the loading scene).
    static constexpr double DefaultPrepareSeconds = 0.003;
    void setPrepareSeconds(double seconds) { prepareSeconds_ = seconds; }
    // Draws every shader and blend pair not drawn yet, now (into the output, which the next frame clears).
    void warmUp();
    // Does all the preparing queued, now, without a time limit.
    void prepareAll();
    // Prepared textures not yet wholly on the GPU.
    std::size_t preparedTexturesWaiting() const { return toPrepare_.size(); }
    // Shader and blend pairs not drawn yet.
    int warmUpsLeft() const { return warmUpsLeft_; }

    const RenderStats& getLastFrameStats() const { return lastStats_; }

    // The output's pixels, rows top to bottom, alpha forced opaque (a screenshot).
    Image readOutput() const;
    // A render target's pixels (premultiplied, rows top to bottom); empty if
    // it has never been drawn into.
    Image readRenderTarget(Texture2D* target);

private:
    struct Program {
        uint32_t id = 0;
        int projection = -1;
        int texture = -1;
        int mask = -1;
    };
    GLRenderer() = default;
    bool buildPrograms();
    void execute();
    void drawBatch(const DrawBatch& batch);
    void beginTarget(const DrawBatch& batch);
    void endTarget();
    void bindOutput(uint32_t framebuffer, int width, int height, bool flipY, Size area);
    // The game's output in design points, or a render target in its own points.
    void bindScreen();
    void bindTarget(const Texture2D& target);
    uint32_t textureHandle(Texture2D* texture);
    // Copies prepared textures for at most `seconds`.
    void prepareAhead(double seconds);
    // One tiny draw of the next shader and blend pair not drawn yet, before the frame clears it away.
    void warmUpOne();
    bool ensureRenderTarget(Texture2D* target);
    void applyBlend(BlendMode mode);
    void applyClip(const DrawBatch& batch);

    Program programs_[3];
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    uint32_t outputFramebuffer_ = 0;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    Size designSize_{960, 640};
    float projection_[16] = {};
    // What is bound now: its size in pixels, the area it shows and whether rows are flipped.
    int boundWidth_ = 0;
    int boundHeight_ = 0;
    Size boundArea_;
    bool boundFlipY_ = false;
    bool scissor_ = false;
    bool inFrame_ = false;
    int currentBlend_ = -1;
    DrawBatcher batcher_;
    RenderStats stats_;
    RenderStats lastStats_;
    std::vector<Texture2D*> targetStack_;
    // The GL copies this renderer made, by texture. A texture's own
    // rendererHandle/rendererAux must match for the copy to count as its.
    struct GpuCopy {
        uint32_t texture = 0;
        uint32_t framebuffer = 0;
        int rowsCopied = 0;  // a texture's rows copied so far, from the top; all once it is whole
    };
    GpuCopy* findCopy(const Texture2D* texture);
    void deleteCopy(const GpuCopy& copy);
    // Copies up to `rows` more rows of a texture's pixels; true once it is whole.
    bool copyRows(Texture2D* texture, GpuCopy& copy, int rows);
    std::unordered_map<const Texture2D*, GpuCopy> uploaded_;
    std::deque<Texture2D*> toPrepare_;  // not retained: a dying texture leaves the queue
    int warmUpsLeft_ = 0;
    double prepareSeconds_ = DefaultPrepareSeconds;
    uint32_t warmUpTexture_ = 0;  // 3x3 white, sampled by the warm-up draws
    bool installed_ = false;
};

// Reads the framebuffer bound now into a top-down image.
Image readFramebuffer(int width, int height);

}  // namespace engine
