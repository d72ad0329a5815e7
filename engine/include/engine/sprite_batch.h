// A sprite batch: sprites of one texture drawn in one command.
//
// Children must be sprites of the batch's texture (others are refused with a
// log line); their sprite children join too. The batch draws every sprite of
// its subtree in z order (as a plain node would visit them) as the quads of a
// single draw command. The capacity is a hint for storage; the batch grows
// past it.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Sprite;
class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr int DefaultCapacity = 29;

    // The texture through the texture cache; null and one log line when missing.
    static SpriteBatchNode* create(const std::string& filename, int capacity = DefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = DefaultCapacity);
    ~SpriteBatchNode() override;
    bool initWithTexture(Texture2D* texture, int capacity);

    Texture2D* getTexture() const { return texture_; }
    int getCapacity() const { return capacity_; }
    BlendMode getBlendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }

    // Whether `node` and every node under it are sprites of this batch's texture.
    bool accepts(Node* node) const;
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    SpriteBatchNode() = default;

    Texture2D* texture_ = nullptr;  // retained
    int capacity_ = DefaultCapacity;
    BlendMode blend_ = BlendMode::Premultiplied;
};

}  // namespace engine
