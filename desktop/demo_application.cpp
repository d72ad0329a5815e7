/*
 * Builds the demo scene and runs it on the director. At launch the application sets the design
 * size and the resource paths, then creates the layer, whose init paints the textures pixel by
 * pixel and adds the children in depth order. From then on update moves the strips and the plane
 * each frame, while touches only change the height the plane heads for. A picture or font that
 * cannot be made leaves its pointer null, and the code that uses it skips it.
 */
#include "demo_application.h"

#include <cmath>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/texture.h"

using namespace engine;

namespace {

constexpr Size Design{960, 640};

// A strip of rounded hills, `width` x `height` pixels, repeating seamlessly.
Texture2D* hillTexture(int width, int height, Color3B color, float waves, float phase, const char* name) {
    // The pixels start as zeros, fully transparent, so whatever the loop skips shows the layers
    // behind.
    Image image{width, height, std::vector<uint8_t>(std::size_t(width) * std::size_t(height) * 4, 0)};
    for (int x = 0; x < width; ++x) {
        // `waves` must be a whole number: the angle then advances by full turns over the width,
        // and the right edge meets the left one when copies stand side by side.
        const float t = float(x) / float(width) * 6.2831853f * waves + phase;
        // The two sines keep the top between 0.2 and 0.9 of the height. For the far hills' column
        // 0 both are 0, so top is 0.55 * 200 = 110 and the rows from 90 down are filled.
        const float top = float(height) * (0.55f + 0.25f * std::sin(t) + 0.1f * std::sin(t * 3));
        for (int y = 0; y < height; ++y) {
            // Rows run top-down: the hill fills from its top edge to the bottom.
            if (float(height - y) > top) continue;
            uint8_t* p = &image.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            // Runs from 0.8 at the top row to just under 1 at the bottom, so the scaled colors
            // still fit in a byte.
            const float shade = 0.8f + 0.2f * float(y) / float(height);
            p[0] = uint8_t(color.r * shade);
            p[1] = uint8_t(color.g * shade);
            p[2] = uint8_t(color.b * shade);
            p[3] = 255;
        }
    }
    return Texture2D::createWithImage(std::move(image), name);
}

// A small plane seen from the side: body, wing and tail.
Texture2D* planeTexture() {
    const int w = 96, h = 48;
    Image image{w, h, std::vector<uint8_t>(std::size_t(w) * std::size_t(h) * 4, 0)};
    // Fills x0 to x1 and y0 to y1 with the end values left out. There is no clipping, so
    // rectangles must stay within 96 x 48. Later calls paint over earlier ones: the wing covers
    // the body's rows 30 and 31.
    auto fill = [&](int x0, int y0, int x1, int y1, Color3B c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint8_t* p = &image.pixels[(std::size_t(y) * w + std::size_t(x)) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
    };
    fill(8, 20, 84, 32, {220, 60, 40});     // body
    fill(84, 22, 92, 30, {90, 90, 90});     // nose
    fill(36, 30, 60, 38, {240, 200, 60});   // wing
    fill(4, 8, 18, 22, {220, 60, 40});      // tail
    fill(56, 14, 70, 20, {150, 220, 255});  // window
    return Texture2D::createWithImage(std::move(image), "demo-plane");
}

class DemoLayer : public Layer {
public:
    static DemoLayer* create() {
        auto* layer = new DemoLayer();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    // The last argument of each add is its depth: sky -10, hills -5 and -4, plane 5, dark band 8,
    // caption 9. The caption's height of 45 is the middle of the 90-high band.
    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create({110, 180, 235, 255}, Design.width, Design.height), -10);
        addStrip(far_, hillTexture(480, 200, {70, 140, 90}, 2, 0, "demo-far-hills"), 60, -5);
        addStrip(near_, hillTexture(480, 160, {40, 100, 50}, 3, 1.3f, "demo-near-hills"), 0, -4);

        plane_ = Sprite::createWithTexture(planeTexture());
        if (plane_) {
            plane_->setPosition(Design.width * 0.3f, Design.height * 0.5f);
            addChild(plane_, 5);
        }
        addChild(LayerColor::create({0, 0, 0, 128}, Design.width, 90), 8);
        addCaption();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        scheduleUpdate();
        return true;
    }

    void update(float dt) override {
        elapsed_ += dt;
        scroll(far_, 60 * dt);
        scroll(near_, 180 * dt);
        if (plane_) {
            const float y = plane_->getPositionY();
            // Closes a share of the gap that grows with the frame time. At dt = 1/60 that is a
            // tenth: from 320 toward 420 the plane moves to 330. The cap at 1 makes a slow frame
            // land on the target instead of overshooting it.
            plane_->setPositionY(y + (targetY_ - y) * std::min(1.f, dt * 6));
            plane_->setRotation(std::sin(elapsed_ * 3) * 4);
        }
    }

    bool onTouchBegan(Touch* touch) override {
        targetY_ = touch->getLocation().y;
        return true;
    }
    void onTouchMoved(Touch* touch) override { targetY_ = touch->getLocation().y; }
    void keyBackClicked() override {
        log("DEMO: the Back key");
        if (caption_) caption_->setString("Back pressed");
    }

private:
    // Three copies of a strip side by side in one batch (enough to cover the
    // screen while one is off it), each sent to the back of the row as it scrolls out.
    void addStrip(SpriteBatchNode*& batch, Texture2D* texture, float y, int z) {
        if (!texture) return;
        batch = SpriteBatchNode::createWithTexture(texture, 4);
        if (!batch) return;
        for (int i = 0; i < 3; ++i) {
            Sprite* piece = Sprite::createWithTexture(texture);
            if (!piece) continue;
            // With the corner as anchor, a piece's x is its left edge, which the wrap test in
            // scroll relies on.
            piece->setAnchorPoint({0, 0});
            piece->setPosition(float(i) * texture->getContentSize().width, y);
            batch->addChild(piece);
        }
        addChild(batch, z);
    }

    void scroll(SpriteBatchNode* batch, float by) {
        if (!batch) return;
        for (Node* piece : batch->getChildren()) {
            float x = piece->getPositionX() - by;
            const float width = piece->getContentSize().width;
            // Adding the full row width, rather than setting a fixed x, keeps the overshoot so
            // that no gap opens. With three 480-wide pieces, one at -481 goes to 959, exactly
            // where the row now ends.
            if (x <= -width) x += width * float(batch->getChildrenCount());
            piece->setPositionX(x);
        }
    }

    // The first font that both exists and loads is used. With none, the band stays empty and
    // caption_ null, which is why keyBackClicked checks it.
    void addCaption() {
        for (const char* font : {"white-export.fnt", "yellow-text-export.fnt", "numbers-export.fnt"}) {
            if (!FileUtils::getInstance().isFileExist(font)) continue;
            caption_ = Label::createWithBMFont(font, "Vantorel engine demo");
            if (!caption_) continue;
            caption_->setPosition(Design.width * 0.5f, 45);
            caption_->setScale(0.8f);
            addChild(caption_, 9);
            return;
        }
    }

    SpriteBatchNode* far_ = nullptr;  // children of this layer
    SpriteBatchNode* near_ = nullptr;
    Sprite* plane_ = nullptr;
    Label* caption_ = nullptr;
    // Equal to the plane's starting height, so it holds still until the first touch.
    float targetY_ = Design.height * 0.5f;
    float elapsed_ = 0;
};

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(Design);
    // Has to come before DemoLayer::create, whose caption looks its font up through these paths.
    FileUtils::getInstance().setSearchPaths({"UI", "UI/customFonts", "fonts"});
    Scene* scene = Scene::create();
    DemoLayer* layer = DemoLayer::create();
    if (!scene || !layer) return false;
    scene->addChild(layer);
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    log("DEMO: in the background");
    Director::getInstance()->pause();
}

void DemoApplication::applicationWillEnterForeground() {
    log("DEMO: back in the foreground");
    Director::getInstance()->resume();
}
