// Small value objects for engine containers: text, integer, float, boolean.
#pragma once

#include <string>

#include "engine/ref.h"

namespace engine {

// A text value (the settings store hands values out as these).
class StringValue : public Ref {
public:
    static StringValue* create(const std::string& text);
    static StringValue* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }
    // Leading decimal number as with atoi/atof; 0 when there is none.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0", "false" (any case); true otherwise.
    bool boolValue() const;
    bool isEqual(const StringValue* other) const { return other && other->text_ == text_; }

private:
    explicit StringValue(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

class Integer : public Ref {
public:
    static Integer* create(int value);
    int getValue() const { return value_; }

private:
    explicit Integer(int value) : value_(value) {}
    int value_ = 0;
};

class Float : public Ref {
public:
    static Float* create(float value);
    float getValue() const { return value_; }

private:
    explicit Float(float value) : value_(value) {}
    float value_ = 0;
};

class Bool : public Ref {
public:
    static Bool* create(bool value);
    bool getValue() const { return value_; }

private:
    explicit Bool(bool value) : value_(value) {}
    bool value_ = false;
};

}  // namespace engine
