// Told when the game starts and stops handling one input: a touch's begin,
// move, end or cancel, or a key press. A frame timer counts the time between
// as the game's own work; the dispatchers call it, nested calls included.
#pragma once

namespace engine {

class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void inputBegins() = 0;
    virtual void inputEnds() = 0;
};

// Brackets one dispatch; a null observer is not told.
class ObservedInput {
public:
    explicit ObservedInput(InputObserver* observer) : observer_(observer) {
        if (observer_) observer_->inputBegins();
    }
    ~ObservedInput() {
        if (observer_) observer_->inputEnds();
    }
    ObservedInput(const ObservedInput&) = delete;
    ObservedInput& operator=(const ObservedInput&) = delete;

private:
    InputObserver* observer_;
};

}  // namespace engine
