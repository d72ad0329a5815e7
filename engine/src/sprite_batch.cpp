#include "engine/sprite_batch.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "quad_util.h"

namespace engine {

namespace {

// The quads of a sprite's subtree in drawing order: children below it, the
// sprite, children above it. Hidden subtrees are skipped.
void collectQuads(Sprite* sprite, std::vector<Vertex>& vertices) {
    if (!sprite->isVisible()) return;
    const std::vector<Node*>& children = sprite->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectQuads(static_cast<Sprite*>(children[i]), vertices);
    }
    const std::array<Vertex, 4> quad = sprite->computeQuad(sprite->getWorldTransformFromLastVisit());
    vertices.insert(vertices.end(), quad.begin(), quad.end());
    for (; i < children.size(); ++i) collectQuads(static_cast<Sprite*>(children[i]), vertices);
}

}  // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, int capacity) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) return nullptr;  // the texture cache has logged why
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

SpriteBatchNode::~SpriteBatchNode() {
    // Children that outlive the batch (retained elsewhere) must not point at it.
    for (Node* child : children_) static_cast<Sprite*>(child)->setBatchNode(nullptr);
    if (texture_) texture_->release();
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture) {
        logLevel(LogLevel::Error, "SPRITEBATCH: cannot create a batch without a texture");
        return false;
    }
    if (!Node::init()) return false;
    texture->retain();
    texture_ = texture;
    capacity_ = std::max(1, capacity);
    return true;
}

bool SpriteBatchNode::accepts(Node* node) const {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite || sprite->getTexture() != texture_) return false;
    for (Node* child : node->getChildren()) {
        if (!accepts(child)) return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        logLevel(LogLevel::Error, "SPRITEBATCH: cannot add a null child");
        return;
    }
    if (!accepts(child)) {
        log("SPRITEBATCH: only sprites of \"%s\" can join this batch", texture_->getName().c_str());
        return;
    }
    Node::addChild(child, zOrder, tag);
    if (child->getParent() != this) return;
    static_cast<Sprite*>(child)->setBatchNode(this);
    // The capacity is a storage hint: grow by a third when the batch outgrows it.
    while (int(children_.size()) > capacity_) capacity_ += capacity_ / 3 + 1;
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == this) static_cast<Sprite*>(child)->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : children_) static_cast<Sprite*>(child)->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteBatchNode::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) {
    if (!isVisible()) return;
    // The plain walk brings every world transform of the subtree up to date;
    // then the batch draws the whole subtree itself.
    Node::visit(nullptr, parentToWorld, parentMoved);
    if (renderer) draw(*renderer, getWorldTransformFromLastVisit());
}

void SpriteBatchNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    (void)nodeToWorld;  // the sprites carry their own world transforms
    std::vector<Vertex> vertices;
    vertices.reserve(std::size_t(capacity_) * 4);
    for (Node* child : children_) collectQuads(static_cast<Sprite*>(child), vertices);
    const int quads = int(vertices.size() / 4);
    for (int first = 0; first < quads; first += detail::MaxQuadsPerCommand) {
        const int count = std::min(detail::MaxQuadsPerCommand, quads - first);
        DrawCommand command = detail::nodeCommand(*this, texture_, blend_);
        if (count == quads)
            command.vertices = std::move(vertices);
        else
            command.vertices.assign(vertices.begin() + first * 4, vertices.begin() + (first + count) * 4);
        detail::appendQuadIndices(command.indices, 0, count);
        renderer.submit(std::move(command));
    }
}

}  // namespace engine
