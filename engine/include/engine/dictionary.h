// Engine objects by text key. The dictionary retains its values; keys are
// kept in insertion order for iteration.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Dictionary : public Ref {
public:
    static Dictionary* create();
    ~Dictionary() override;

    std::size_t count() const { return values_.size(); }
    // Null when the key is absent.
    Ref* objectForKey(const std::string& key) const;
    // Replaces (and releases) an earlier value under the same key.
    void setObject(Ref* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    // Keys in insertion order (a replaced key keeps its place).
    const std::vector<std::string>& allKeys() const { return keys_; }

private:
    Dictionary() = default;
    std::unordered_map<std::string, Ref*> values_;  // retained
    std::vector<std::string> keys_;
};

}  // namespace engine
